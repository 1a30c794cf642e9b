/*
 * Checks the sound files that ship with the game and the table that ties sound ids to them. The
 * shipped table is loaded once through the game's own loader and shared; tests that look sounds up
 * by id first copy it into an AudioData. Other tests read samples directly to judge loudness,
 * fades, pitch, length and the loop's seam. Samples are interleaved stereo floats, so frame i has
 * its left value at 2 * i and its right one at 2 * i + 1. The last test writes a faulty table into
 * a temporary directory and loads that instead.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Core.h"
#include "engine/platform/Platform.h"
#include "game/presentation/AudioData.h"
#include "game/presentation/AudioTable.h"
#include "tests/support/TestDirectory.h"

namespace game {
namespace {

namespace fs = std::filesystem;

const std::string kAudioDir = std::string(TWOFOLD_CONTENT_DIR) + "/audio";

struct Level {
    float peak = 0;
    int edgeMax = 0;  // loudest sample, in 16-bit steps, of the first and last millisecond
};

// The shipped sound set, loaded the way the game loads it.
const AudioTable& Shipped() {
    // The lambda runs on the first call only, so a warning from the loader fails whichever test
    // asks first and is not repeated in the others.
    static const AudioTable table = [] {
        engine::LogCapture log;
        AudioTable t = LoadAudioTable(TWOFOLD_CONTENT_DIR);
        // EXPECT rather than ASSERT, because a fatal assertion returns without a value and this
        // lambda has to return the table.
        EXPECT_EQ(log.CountAtLeast(engine::LogLevel::Warning), 0) << "the shipped table has faults";
        return t;
    }();
    return table;
}

float Peak(const engine::AudioClip& clip) {
    const float* s = clip.samples();
    float p = 0;
    // Runs over both channels, hence twice the frame count. A clip without frames gives 0.
    for (int i = 0; i < clip.frames() * 2; ++i)
        p = std::max(p, std::abs(s[i]));
    return p;
}

TEST(SoundSet, EveryIdHasClipsAndTheMusicIsThere) {
    const AudioTable& table = Shipped();
    ASSERT_TRUE(table.music);
    EXPECT_FLOAT_EQ(table.musicVolume, 0.6f);
    // Walks from the known ids to the table, so an id without an entry is found; an entry with an
    // unknown id is the loader's concern.
    for (std::string_view id : AudioData::SoundIds()) {
        auto it = std::find_if(table.sounds.begin(), table.sounds.end(),
                               [&](const auto& e) { return e.first == id; });
        ASSERT_NE(it, table.sounds.end()) << id;
        EXPECT_FALSE(it->second.clips.empty()) << id;
    }
}

// Every short clip: a 16-bit mono WAV whose loudest sample sits a little under full scale and
// whose ends are faded, so it starts and stops without a click.
TEST(SoundSet, ShortClipsAre16BitMonoWithHeadroomAndQuietEnds) {
    int files = 0;
    for (const auto& entry : fs::directory_iterator(kAudioDir)) {
        if (entry.path().extension() != ".wav") continue;
        ++files;
        const std::string name = entry.path().filename().string();
        std::string bytes, error;
        // Reads at most 16 MiB, given as 16 shifted left by 20.
        ASSERT_TRUE(engine::Storage::ReadFile(entry.path().string(), bytes, 16u << 20, error))
            << error;
        // 44 bytes is the size of a plain WAV header, so a longer file has room for samples and
        // the two header reads below stay in range.
        ASSERT_GT(bytes.size(), 44u) << name;
        // WAV fields are little-endian, so the low byte of the channel count is at offset 22 and
        // that of the sample width at offset 34.
        EXPECT_EQ(bytes[22], 1) << name << ": channels";
        EXPECT_EQ(bytes[34], 16) << name << ": bits per sample";
        auto clip = engine::AudioClip::LoadWav(bytes, name);
        ASSERT_TRUE(clip) << name;
        // In linear terms the limits below put the peak between about 0.50 and 0.94. A silent clip
        // gives minus infinity and fails the lower one.
        const float peakDb = 20 * std::log10(Peak(*clip));
        EXPECT_LT(peakDb, -0.5f) << name;
        EXPECT_GT(peakDb, -6.f) << name;
        // It starts from silence and its last millisecond has died away.
        const float* s = clip->samples();
        const int last = clip->frames() - 1;
        EXPECT_LT(std::abs(s[0]), 0.002f) << name << " starts with a click";
        float tail = 0;
        // The left channel is enough because the file is mono. At 48000 Hz, for example, the scan
        // would start 48 frames before the last one.
        for (int i = last - engine::AudioClip::kSampleRate / 1000; i <= last; ++i)
            tail = std::max(tail, std::abs(s[2 * i]));
        EXPECT_LT(tail, 0.03f) << name << " is cut off";
        EXPECT_LT(std::abs(s[2 * last]), 0.002f) << name << " ends with a click";
    }
    // Without this, a folder holding no WAV files would pass, since the loop above would check
    // nothing.
    EXPECT_GE(files, static_cast<int>(AudioData::SoundIds().size()));
}

// Zero crossings per second over the body of a clip: a plain measure of its pitch.
double Crossings(const engine::AudioClip& clip, float from, float to) {
    const float* s = clip.samples();
    const int a = static_cast<int>(from * engine::AudioClip::kSampleRate);
    // Only the end is cut to the clip's length, while the count is divided by the whole window, so
    // values compare fairly only between clips that last until `to`.
    const int b = std::min(clip.frames(), static_cast<int>(to * engine::AudioClip::kSampleRate));
    int n = 0;
    // Adds one whenever two neighbouring left samples differ in sign. A pure tone does that twice
    // a cycle, so 440 Hz comes out near 880; the result is good for ranking, not as a frequency.
    for (int i = a + 1; i < b; ++i)
        n += (s[2 * i - 2] < 0) != (s[2 * i] < 0);
    return n / (to - from);
}

TEST(SoundSet, MergesRiseInPitchAndGrowWithTheNumber) {
    const AudioTable& table = Shipped();
    AudioData data;
    table.FillAudioData(data);
    double lastPitch = 0;
    float lastLength = 0;
    for (int n = 2; n <= 2048; n *= 2) {
        const std::string id = "SOUND_CUBE_MERGE" + std::to_string(n);
        auto clip = data.GetAudioClip(id);
        ASSERT_TRUE(clip) << id;
        // The window leaves out the first 50 ms, so the start of the sound does not count towards
        // its pitch.
        const double pitch = Crossings(*clip, 0.05f, 0.3f);
        // Strictly greater, so two neighbouring numbers sharing one clip would fail here.
        EXPECT_GT(pitch, lastPitch) << id;
        EXPECT_GT(clip->length(), lastLength) << id;
        lastPitch = pitch;
        lastLength = clip->length();
    }
    // The generic merges grow from small to maximum too.
    lastLength = 0;
    // The length starts again from 0 for this second series; otherwise the small merge would have
    // to outlast the one for 2048.
    for (const char* id : {"SOUND_CUBE_MERGE_SMALL", "SOUND_CUBE_MERGE_MEDIUM",
                           "SOUND_CUBE_MERGE_LARGE", "SOUND_CUBE_MERGE_MAXIMUM"}) {
        auto clip = data.GetAudioClip(id);
        ASSERT_TRUE(clip) << id;
        EXPECT_GT(clip->length(), lastLength) << id;
        lastLength = clip->length();
    }
}

// The loop's last frame leads into its first like any two neighbouring frames inside it.
TEST(SoundSet, MusicLoopsWithoutASeam) {
    const engine::AudioClip& music = *Shipped().music;
    EXPECT_GE(music.length(), 30.f);
    EXPECT_LE(music.length(), 90.f);
    EXPECT_LT(Peak(music), 0.95f);
    const float* s = music.samples();
    const int frames = music.frames();
    for (int c = 0; c < 2; ++c) {
        std::vector<float> steps;
        steps.reserve(static_cast<std::size_t>(frames));
        // Collects how far this channel moves between each pair of neighbouring frames, which
        // gives the scale to judge the seam by.
        for (int i = 1; i < frames; ++i)
            steps.push_back(std::abs(s[2 * i + c] - s[2 * i - 2 + c]));
        // Puts the 99.9th percentile in its place without a full sort: of 100000 steps it picks
        // index 99900. Using the maximum would let one stray jump inside the music excuse an
        // equally large one at the seam.
        std::nth_element(steps.begin(), steps.begin() + steps.size() * 999 / 1000, steps.end());
        const float typicalLargest = steps[steps.size() * 999 / 1000];
        // The step the listener hears on looping, from the last frame back to the first.
        const float seam = std::abs(s[c] - s[2 * (frames - 1) + c]);
        EXPECT_LE(seam, typicalLargest) << "channel " << c;
    }
}

// A table with faults keeps its good entries and names each bad one.
TEST(SoundSet, FaultsInTheTableAreLoggedAndSkipped) {
    const engine::test::TestDirectory temp("sounds");
    const fs::path dir = temp.path();
    fs::create_directories(dir / "audio");
    // A real clip, so the good entries in the table below have something to load.
    fs::copy_file(kAudioDir + "/ui_button_1.wav", dir / "audio" / "click.wav");
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the loader opens the file.
    std::ofstream(dir / "audio" / "sounds.json") << R"({
      "music": "missing.ogg", "musicVolume": 7,
      "sounds": [
        {"id": "SOUND_UI_BUTTON", "voices": 2, "clips": ["click.wav", "nope.wav", "../click.wav"]},
        {"id": "SOUND_NOT_OURS", "clips": ["click.wav"]},
        {"id": "SOUND_CUBE_SHOT", "voices": 0, "clips": ["click.wav"]},
        {"clips": ["click.wav"]},
        "junk"
      ]})";
    engine::LogCapture log;
    const AudioTable table = LoadAudioTable(dir.string());

    // Entries without an id are named by their zero-based position: sounds[3] is the object that
    // lacks one and sounds[4] the bare string.
    for (const char* fault : {"sounds.json: music: \"missing.ogg\"", "sounds.json: musicVolume",
                              "SOUND_UI_BUTTON: \"nope.wav\"", "SOUND_UI_BUTTON: \"../click.wav\"",
                              "SOUND_NOT_OURS: not a sound id", "SOUND_CUBE_SHOT: voices",
                              "sounds[3]: no id", "sounds[4]: no id"})
        EXPECT_TRUE(log.Contains(fault)) << fault;
    EXPECT_FALSE(table.music);
    // The volume of 7 is refused and the default stands in for it.
    EXPECT_FLOAT_EQ(table.musicVolume, 0.6f);
    AudioData data;
    table.FillAudioData(data);
    // Three clips were listed and two were refused; the entry keeps the remaining one along with
    // its voice count.
    EXPECT_EQ(data.buttonClick.clips.size(), 1u);
    EXPECT_EQ(data.buttonClick.maxVoices, 2);
    // A voice count of 0 costs the entry only that value: its clip stays and the default number of
    // voices applies.
    EXPECT_EQ(data.cubeShot.clips.size(), 1u);
    EXPECT_EQ(data.cubeShot.maxVoices, SoundClips::kDefaultVoices);
    EXPECT_EQ(data.GetAudioClip("SOUND_NOT_OURS"), nullptr);
}

}  // namespace
}  // namespace game
