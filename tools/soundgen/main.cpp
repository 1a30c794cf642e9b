// soundgen: makes the game's sound set. `soundgen DIR` writes every clip, the music loop and the
// table of sound ids (sounds.json) into DIR, then reads the files back and prints their length,
// peak and RMS level, by clip and by group. `soundgen --fuzz-seeds DIR` writes the audio fuzz
// target's small seeds instead. The same program always writes the same bytes.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tools/soundgen/Clips.h"
#include "tools/soundgen/Encode.h"
#include "tools/soundgen/Music.h"

namespace fs = std::filesystem;
using namespace soundgen;

namespace {

// Used for the written file, its measurement and the "music" entry of the table, so the three
// can't disagree.
constexpr const char* kMusicFile = "music_loop.ogg";
// Kept as text because it is pasted into the JSON unquoted; it must itself be a valid JSON number.
constexpr const char* kMusicVolume = "0.6";

// Replaces an existing file whole. A failed open leaves the stream in a failed state, so the write
// does nothing and the result is false without a check of its own.
bool WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(f);
}

// False only when the file can't be opened, and `bytes` is then left as it was. An empty file
// counts as read and gives an empty string.
bool ReadFile(const fs::path& path, std::string& bytes) {
    std::ifstream f(path, std::ios::binary);
    if (!f) return false;
    std::ostringstream s;
    s << f.rdbuf();
    bytes = s.str();
    return true;
}

// Ids in the order the clips were made, each with its files.
std::string SoundTable(const std::vector<Clip>& clips) {
    std::vector<std::pair<std::string, std::vector<std::string>>> ids;
    for (const Clip& c : clips) {
        // Only neighbours are joined: clips in the order A, A, B give two entries, but A, B, A
        // would list A twice. Clips of one id must therefore stay together in the list.
        if (ids.empty() || ids.back().first != c.id) ids.push_back({c.id, {}});
        ids.back().second.push_back(c.file);
    }
    std::string j = "{\n  \"music\": \"" + std::string(kMusicFile) +
                    "\",\n  \"musicVolume\": " + kMusicVolume + ",\n  \"sounds\": [\n";
    for (std::size_t i = 0; i < ids.size(); ++i) {
        // Ids and file names go in without escaping, so they must hold no quotes, backslashes or
        // control characters.
        j += "    {\"id\": \"" + ids[i].first +
             "\", \"voices\": " + std::to_string(VoiceCap(ids[i].first)) + ", \"clips\": [";
        for (std::size_t k = 0; k < ids[i].second.size(); ++k)
            j += (k ? ", \"" : "\"") + ids[i].second[k] + "\"";
        // JSON allows no comma after the last element, so the final entry closes without one.
        j += i + 1 < ids.size() ? "]},\n" : "]}\n";
    }
    return j + "  ]\n}\n";
}

struct Measure {
    std::string file, group;
    double seconds = 0, peakDb = 0, rmsDb = 0;
};

Measure MeasureFile(const fs::path& path, const std::string& group) {
    Measure m{path.filename().string(), group};
    std::string bytes;
    Decoded d;
    // The extension alone picks the decoder; whatever isn't .ogg is read as WAV.
    const bool ogg = path.extension() == ".ogg";
    if (!ReadFile(path, bytes) || !(ogg ? DecodeOgg(bytes, d) : DecodeWav(bytes, d))) {
        std::fprintf(stderr, "soundgen: cannot read back %s\n", path.string().c_str());
        return m;
    }
    double peak = 0, sum = 0;
    for (float v : d.samples) {
        peak = std::max(peak, static_cast<double>(std::abs(v)));
        sum += static_cast<double>(v) * v;
    }
    // The samples are interleaved, so the count is divided by the channels first: 3,686,400 floats
    // in stereo at 48000 Hz are 38.4 s.
    m.seconds = static_cast<double>(d.samples.size()) / d.channels / d.rate;
    m.peakDb = GainToDb(peak);
    // The mean runs over the samples of both channels together, giving one level for a stereo
    // file.
    m.rmsDb = GainToDb(std::sqrt(sum / static_cast<double>(d.samples.size())));
    return m;
}

// Labels for the printed report; sounds.json doesn't carry them. The tests run from narrow to
// wide: "SOUND_CUBE_MERGE_" also begins with "SOUND_CUBE_MERGE", and the two window ids also begin
// with "SOUND_UI_", so swapping either pair would make the narrower group unreachable.
std::string GroupOf(const std::string& id) {
    if (id.rfind("SOUND_CUBE_MERGE_", 0) == 0) return "merges by size";
    if (id.rfind("SOUND_CUBE_MERGE", 0) == 0) return "merges by number";
    if (id == "SOUND_UI_END_GAME_WINDOW" || id == "SOUND_UI_NEW_LEVEL_WINDOW") return "stingers";
    if (id.rfind("SOUND_UI_", 0) == 0) return "buttons";
    if (id.find("BOMB") != std::string::npos || id.find("HEART") != std::string::npos)
        return "boosters";
    return "cube hits";
}

void Report(const std::vector<Measure>& all, std::uintmax_t totalBytes) {
    std::printf("%-28s %-18s %8s %9s %9s\n", "file", "group", "seconds", "peak dB", "rms dB");
    for (const Measure& m : all)
        std::printf("%-28s %-18s %8.3f %9.2f %9.2f\n", m.file.c_str(), m.group.c_str(), m.seconds,
                    m.peakDb, m.rmsDb);
    // The pointers lead into `all`, which must not change while they are in use. The map also
    // sorts the groups by name.
    std::map<std::string, std::vector<const Measure*>> groups;
    for (const Measure& m : all)
        groups[m.group].push_back(&m);
    std::printf("\n%-18s %5s %15s %9s %17s\n", "group", "clips", "seconds", "peak dB", "rms dB");
    for (const auto& [name, ms] : groups) {
        // A group exists only once a measure has been put in it, so both iterators can be
        // dereferenced.
        auto [lo, hi] = std::minmax_element(ms.begin(), ms.end(),
                                            [](auto a, auto b) { return a->seconds < b->seconds; });
        // Each start value gives way to the first real level: with RMS levels of -18 and -12,
        // rmsLo goes from 0 to -18 and rmsHi from -200 to -12.
        double peak = -200, rmsLo = 0, rmsHi = -200;
        for (const Measure* m : ms) {
            peak = std::max(peak, m->peakDb);
            rmsLo = std::min(rmsLo, m->rmsDb);
            rmsHi = std::max(rmsHi, m->rmsDb);
        }
        std::printf("%-18s %5zu %6.2f .. %5.2f %9.2f %7.2f .. %6.2f\n", name.c_str(), ms.size(),
                    (*lo)->seconds, (*hi)->seconds, peak, rmsLo, rmsHi);
    }
    std::printf("\ntotal %.1f KiB\n", static_cast<double>(totalBytes) / 1024);
}

// Seeds for the audio fuzz target, a few KiB each: the head of a shot and a merge as WAV,
// and a fifth of a second of the music as Ogg Vorbis (most of it the stream's headers).
int WriteFuzzSeeds(const fs::path& dir) {
    const std::vector<Clip> clips = MakeEffectClips();
    // Cuts to a length in seconds, or keeps the whole clip if it is shorter: 0.03 s at kRate is
    // 1440 samples.
    const auto head = [](const Mono& m, double seconds) {
        return Mono(m.begin(), m.begin() + std::min<std::ptrdiff_t>(
                                               static_cast<std::ptrdiff_t>(m.size()),
                                               static_cast<std::ptrdiff_t>(seconds * kRate)));
    };
    const Stereo music = MakeMusic();
    const Stereo part{head(music.left, 0.2), head(music.right, 0.2)};
    const std::string ogg = EncodeOgg(part, 0.25f);
    // The size test must come first, since front() and back() need a clip to exist. The chain
    // stops at the first failure, leaving later seeds unwritten.
    if (clips.size() < 2 || ogg.empty() ||
        !WriteFile(dir / "shot_head.wav", EncodeWav(head(clips.front().samples, 0.03))) ||
        !WriteFile(dir / "merge_head.wav", EncodeWav(head(clips.back().samples, 0.02))) ||
        !WriteFile(dir / "music_head.ogg", ogg)) {
        std::fprintf(stderr, "soundgen: cannot write the fuzz seeds\n");
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // The count is checked before argv[1] is read.
    const bool seeds = argc == 3 && std::string(argv[1]) == "--fuzz-seeds";
    if (argc != 2 && !seeds) {
        std::fprintf(stderr, "usage: soundgen OUTPUT_DIR | soundgen --fuzz-seeds DIR\n");
        return 2;
    }
    const fs::path dir = argv[seeds ? 2 : 1];
    std::error_code ec;
    // The error code keeps this from throwing on a file system error; a directory that couldn't be
    // made shows up as the first failed write.
    fs::create_directories(dir, ec);
    if (seeds) return WriteFuzzSeeds(dir);

    const std::vector<Clip> clips = MakeEffectClips();
    for (const Clip& c : clips)
        if (!WriteFile(dir / c.file, EncodeWav(c.samples))) {
            std::fprintf(stderr, "soundgen: cannot write %s\n", (dir / c.file).string().c_str());
            return 1;
        }
    const std::string ogg = EncodeOgg(MakeMusic(), 0.25f);
    // The table goes last, so it is written only after the clips and music it names.
    if (ogg.empty() || !WriteFile(dir / kMusicFile, ogg) ||
        !WriteFile(dir / "sounds.json", SoundTable(clips))) {
        std::fprintf(stderr, "soundgen: cannot write the music or the table\n");
        return 1;
    }

    std::vector<Measure> measures;
    // Sizes are taken from the files on disk, and the total includes the table, which has no row
    // of its own in the report.
    std::uintmax_t total = fs::file_size(dir / "sounds.json");
    for (const Clip& c : clips) {
        measures.push_back(MeasureFile(dir / c.file, GroupOf(c.id)));
        total += fs::file_size(dir / c.file);
    }
    measures.push_back(MeasureFile(dir / kMusicFile, "music"));
    total += fs::file_size(dir / kMusicFile);
    Report(measures, total);
    return 0;
}
