/*
 * Raises sound ids on the game's event bus and looks at which audio sources SoundController has
 * running. Effects play through a list of sources that grows on demand, while the music has its
 * own source and its own switch. Clips end only as the harness steps time, so the waits are fitted
 * to the clip lengths and to the board's own drop sounds. The last tests cover vibration pulses
 * and the samples of a full mix.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Core.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Platform.h"
#include "game/gameplay/Cube.h"
#include "game/gameplay/GameController.h"
#include "game/presentation/AudioData.h"
#include "game/presentation/SoundController.h"
#include "game/presentation/TapticsManagerCustom.h"
#include "tests/support/GameHarness.h"

namespace game {
namespace {

// The length test has to come first: the sizes are unsigned, so for a string shorter than the tail
// the subtraction would wrap to a huge position and compare would throw.
bool EndsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// The real game scene, one frame in: the controller listens and the music runs, but the
// board's start has not dropped any cubes (nor played their sounds) yet.
struct SoundTest : ::testing::Test {
    GameHarness h;
    SoundTest() { h.Step(); }

    // Looked up on each call, so a test can go on using it after a relaunch.
    SoundController& sound() { return *SoundController::instance; }
    // Goes through the bus as gameplay does, so the controller's listening is tested along with
    // its playing.
    void Raise(const std::string& id) { h.game().events.playSound.Invoke(id); }
    // Effect sources playing a clip whose path contains `file`.
    int Playing(const std::string& file) {
        // Empty slots and sources without a clip are passed over before the name is read.
        int n = 0;
        for (auto& s : sound().audioSources)
            if (s && s->isPlaying() && s->clip() &&
                s->clip()->name().find(file) != std::string::npos)
                ++n;
        return n;
    }
    int PlayingEffects() {
        return static_cast<int>(std::count_if(sound().audioSources.begin(),
                                              sound().audioSources.end(),
                                              [](auto& s) { return s && s->isPlaying(); }));
    }
    engine::AudioSource& music() { return *sound().musicSource; }
};

TEST_F(SoundTest, OverlappingSoundsGrowThePoolAndFinishedSourcesAreReused) {
    ASSERT_TRUE(sound().audioSources.empty());
    for (int i = 0; i < 3; ++i) {
        // The earlier collisions are still sounding one frame later, so each new one needs a
        // source of its own, three in all.
        Raise("SOUND_CUBE_COLLIDE");
        h.Step();
    }
    ASSERT_EQ(sound().audioSources.size(), 3u);
    EXPECT_EQ(PlayingEffects(), 3);
    h.StepSeconds(0.25f);  // a collision lasts under 0.2 s; the board's drops come at 0.5 s
    EXPECT_EQ(PlayingEffects(), 0);
    Raise("SOUND_CUBE_COLLIDE");
    // A finished source is taken again before a new one is made: the list stays at three and its
    // first entry plays.
    EXPECT_EQ(sound().audioSources.size(), 3u);
    EXPECT_TRUE(sound().audioSources[0]->isPlaying());
}

TEST_F(SoundTest, ABurstOfOneSoundIsCappedInVoicesWhileOtherSoundsStillPlay) {
    // Read from the audio data, so the test follows the limit when it is tuned.
    const int cap = sound().audioData->cubeCollide.maxVoices;
    ASSERT_GE(cap, 1);
    for (int i = 0; i < 40; ++i)  // a pile of cubes all hitting in one frame
        Raise("SOUND_CUBE_COLLIDE");
    EXPECT_EQ(Playing("/cube_collide_"), cap);
    // Requests over the limit are dropped before a source is made for them, so 40 requests leave
    // no more sources than voices.
    EXPECT_EQ(static_cast<int>(sound().audioSources.size()), cap);
    Raise("SOUND_CUBE_SHOT");
    // The limit counts one sound's own voices, so a shot still plays on top of a full set of
    // collisions.
    EXPECT_EQ(PlayingEffects(), cap + 1);
    // Once they end, the id may sound again.
    h.StepSeconds(0.25f);
    Raise("SOUND_CUBE_COLLIDE");
    EXPECT_EQ(Playing("/cube_collide_"), 1);
}

TEST_F(SoundTest, EachMergeNumberPlaysItsOwnClipAndOthersLogTheirId) {
    for (int n = 2; n <= 2048; n *= 2) {
        Raise(SoundController::SOUND_CUBE_MERGE + std::to_string(n));
        // The ".wav" straight after the number matters: without it, 2 would also match the clip of
        // 2048.
        EXPECT_EQ(Playing("/cube_merge_" + std::to_string(n) + ".wav"), 1) << n;
    }
    const int before = static_cast<int>(sound().audioSources.size());
    for (const std::string id :
         {"SOUND_CUBE_MERGE4096", "SOUND_CUBE_MERGE", "sound_cube_shot", ""}) {
        // A new capture for each id, because the message for SOUND_CUBE_MERGE4096 also contains
        // the one expected for SOUND_CUBE_MERGE.
        engine::LogCapture log;
        Raise(id);
        EXPECT_TRUE(log.Contains("Can't find sound " + id)) << id;
    }
    // An unknown id must not leave an extra source behind.
    EXPECT_EQ(static_cast<int>(sound().audioSources.size()), before);
}

TEST_F(SoundTest, ARealMergePlaysTheMergeSoundOfItsNumber) {
    ASSERT_TRUE(h.WaitForCubeInHand());
    h.ClearBoard();
    h.StepSeconds(0.5f);  // let the start's drop sounds end
    h.PlaceCube(8, {0, 0.5f, 5});
    h.PlaceCube(8, {0, 0.5f, 6.02f});
    h.Step();
    // The other cube lies 1.02 further along z, so this push brings the two together and the merge
    // itself raises the sound, not the test.
    h.BoardCubes()[0]->rb->SetVelocity({0, 0, 2});
    ASSERT_TRUE(h.StepUntil([&] { return Playing("/cube_merge_8.wav") == 1; }, 120));
}

TEST_F(SoundTest, SoundsOffCutsWhatPlaysAndStaysOffAfterARelaunch) {
    Raise("SOUND_CUBE_SHOT");
    Raise("SOUND_BOMB_EXPLOSION");
    ASSERT_EQ(PlayingEffects(), 2);
    // The settings toggle: the record changes and the bus says so.
    h.game().gameData.settingsSounds = false;
    // The record carries the choice to the next launch; the event makes the controller cut both
    // running sounds now.
    h.game().events.settingsSoundChanged.Invoke(false);
    EXPECT_FALSE(sound().soundEnabled());
    EXPECT_EQ(PlayingEffects(), 0);
    Raise("SOUND_CUBE_SHOT");
    EXPECT_EQ(PlayingEffects(), 0);
    EXPECT_TRUE(music().isPlaying()) << "music has its own switch";

    // Saved first, so that the relaunched game has the changed setting to read.
    h.game().SaveGame();
    h.Relaunch();
    h.Step();
    EXPECT_FALSE(sound().soundEnabled());
    Raise("SOUND_CUBE_SHOT");
    EXPECT_EQ(PlayingEffects(), 0);

    sound().SetSoundEnabled(true);
    // Sounds that were cut do not resume when the switch goes back on.
    EXPECT_EQ(PlayingEffects(), 0) << "nothing plays until the next sound";
    Raise("SOUND_CUBE_SHOT");
    EXPECT_EQ(PlayingEffects(), 1);
}

TEST_F(SoundTest, MusicLoopsAtItsVolumeAndFollowsMuteAndTheMusicSwitch) {
    ASSERT_TRUE(music().isPlaying());
    EXPECT_TRUE(music().loop());
    ASSERT_TRUE(music().clip());
    EXPECT_TRUE(EndsWith(music().clip()->name(), "music_loop.ogg"));
    EXPECT_FLOAT_EQ(music().volume(), 0.6f);

    // Muting only takes the volume to zero. The source keeps running, so unmuting needs no
    // restart.
    sound().MuteMusic(true);  // an advertisement plays
    EXPECT_FLOAT_EQ(music().volume(), 0.f);
    EXPECT_TRUE(music().isPlaying());
    sound().MuteMusic(false);
    EXPECT_FLOAT_EQ(music().volume(), 0.6f);
    // A second mute saves the silence, so the unmute after it stays silent.
    sound().MuteMusic(true);
    sound().MuteMusic(true);
    sound().MuteMusic(false);
    EXPECT_FLOAT_EQ(music().volume(), 0.f);

    h.game().gameData.settingsMusic = false;
    h.game().events.settingsMusicChanged.Invoke(false);
    // Unlike muting, the switch stops the source.
    EXPECT_FALSE(music().isPlaying());
    h.game().events.playMusic.Invoke("SOUND_MUSIC");
    EXPECT_FALSE(music().isPlaying()) << "the switch holds against other requests";
    h.game().SaveGame();
    h.Relaunch();
    h.Step();
    EXPECT_FALSE(music().isPlaying());
    sound().SetMusicEnabled(true);
    EXPECT_TRUE(music().isPlaying());
    // The relaunched scene begins from its own volume, so the silence left by the double mute
    // above does not carry over.
    EXPECT_FLOAT_EQ(music().volume(), 0.6f);
}

TEST_F(SoundTest, HapticPulsesFollowTheVibrationSetting) {
    using engine::HapticPulse;
    struct Case {
        void (*call)(const GameData&);
        HapticPulse pulse;
    };
    // The game's strengths map to weaker pulses: Heavy asks for a medium one, and Medium and Light
    // both ask for a light one.
    const Case cases[] = {{TapticsManagerCustom::Heavy, HapticPulse::Medium},
                          {TapticsManagerCustom::Medium, HapticPulse::Light},
                          {TapticsManagerCustom::Light, HapticPulse::Light}};
    for (bool on : {true, false}) {
        h.game().gameData.settingsVibration = on;
        for (const Case& c : cases) {
            // The request counts run on from case to case, so only the difference made by this
            // call is compared.
            const int light = engine::Haptics::RequestedPulses(HapticPulse::Light);
            const int medium = engine::Haptics::RequestedPulses(HapticPulse::Medium);
            c.call(h.game().gameData);
            const bool isLight = c.pulse == HapticPulse::Light;
            // The flags count as 1 or 0. With vibration on, Heavy adds 0 light and 1 medium
            // pulses; with it off, both differences must be 0.
            EXPECT_EQ(engine::Haptics::RequestedPulses(HapticPulse::Light) - light, on && isLight);
            EXPECT_EQ(engine::Haptics::RequestedPulses(HapticPulse::Medium) - medium,
                      on && !isLight);
        }
    }
}

// A busy moment heard through the silent device: music, a shot, a pile of collisions, the
// biggest merge and a bomb at once. The output must be loud enough to hear and never clip.
TEST_F(SoundTest, ABusyMixIsAudibleAndNeverClips) {
    for (const char* id : {"SOUND_CUBE_SHOT", "SOUND_CUBE_COLLIDE", "SOUND_CUBE_COLLIDE",
                           "SOUND_CUBE_COLLIDE", "SOUND_CUBE_MERGE2048", "SOUND_BOMB_EXPLOSION"})
        Raise(id);
    auto* audio = h.scene().GetSystem<engine::AudioSystem>();
    ASSERT_NE(audio, nullptr);
    constexpr int kFrames = engine::AudioClip::kSampleRate;  // one second
    // Each frame holds two samples, one per channel, so one second needs twice the sample rate.
    std::vector<float> out(static_cast<std::size_t>(kFrames) * 2);
    audio->Render(out.data(), kFrames);
    float peak = 0;
    double sum = 0;
    for (float v : out) {
        peak = std::max(peak, std::abs(v));
        // Summed in double, since a float would lose small squares over this many samples.
        sum += static_cast<double>(v) * v;
    }
    // Ten times the logarithm of the mean square is the RMS level in decibels. The bound of -30 is
    // a mean square of 0.001, an RMS of about 0.032; pure silence gives minus infinity and fails.
    const double rmsDb = 10 * std::log10(sum / static_cast<double>(out.size()));
    // Float samples reach full scale at 1, so a peak at or above it would clip.
    EXPECT_LT(peak, 1.f);
    EXPECT_GT(peak, 0.5f);
    EXPECT_GT(rmsDb, -30);
}

}  // namespace
}  // namespace game
