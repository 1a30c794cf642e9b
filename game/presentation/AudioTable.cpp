/*
 * Reads the sound table from the JSON file in the audio folder, loads the clips it names and
 * copies the result into an AudioData. LoadAudioTable works from the outside in: file size,
 * nesting and root are checked first, and a failure there returns the table as constructed. Later
 * faults are logged and cost only their own part: one clip, one sound, the music or the list of
 * sounds. FillAudioData then matches the collected sounds to their lists by id.
 */
#include "game/presentation/AudioTable.h"

#include <nlohmann/json.hpp>

#include "engine/core/Core.h"
#include "engine/platform/Platform.h"

namespace game {

namespace {

using nlohmann::json;

constexpr const char* kTableFile = "sounds.json";
constexpr int kMaxVoices = 32;
// The table is a few kilobytes and three levels deep; past these it is broken or hostile.
constexpr std::size_t kMaxTableBytes = 1u << 20;
constexpr int kMaxTableDepth = 32;

void Fault(const std::string& entry, const std::string& what) {
    engine::Log::Error(std::string("audio: ") + kTableFile + ": " + entry + ": " + what);
}

std::shared_ptr<const engine::AudioClip> LoadClip(const std::string& folder,
                                                  const std::string& file, const std::string& entry,
                                                  int maxSeconds) {
    // Clip names are plain file names inside the audio folder.
    if (file.empty() || file.find('/') != std::string::npos ||
        file.find('\\') != std::string::npos || file == "." || file == "..") {
        Fault(entry, "\"" + file + "\" is not a file name");
        return nullptr;
    }
    auto clip = engine::AudioClip::LoadFile(folder + "/" + file, maxSeconds);
    if (!clip) Fault(entry, "\"" + file + "\" cannot be played");
    return clip;
}

}  // namespace

void AudioTable::FillAudioData(AudioData& data) const {
    data.music = music;
    data.musicVolume = musicVolume;
    // Each entry replaces the whole list, voices included, so of two entries with the same id the
    // later one wins, even with no clips. Lists whose id is absent stay as they were.
    for (const auto& [id, clips] : sounds)
        if (SoundClips* list = data.Clips(id)) *list = clips;
}

AudioTable LoadAudioTable(const std::string& directory) {
    AudioTable table;
    const std::string folder = directory + "/audio";
    std::string text, error;
    if (!engine::Storage::ReadFile(folder + "/" + kTableFile, text, kMaxTableBytes, error)) {
        Fault("table", error + "; the game plays no sounds");
        return table;
    }
    if (!engine::IsJsonNestingWithin(text, kMaxTableDepth)) {
        Fault("table", "nests deeper than " + std::to_string(kMaxTableDepth) +
                           " levels; the game plays no sounds");
        return table;
    }
    // With exceptions off, bad JSON comes back as a discarded value, which the next check turns
    // into a logged fault.
    const json root = json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        Fault("table", "not a JSON object; the game plays no sounds");
        return table;
    }

    if (auto it = root.find("musicVolume"); it != root.end()) {
        if (it->is_number() && it->get<double>() >= 0 && it->get<double>() <= 1)
            table.musicVolume = it->get<float>();
        else
            Fault("musicVolume", "not a number from 0 to 1; 0.6 is used");
    }
    if (auto it = root.find("music"); it != root.end() && it->is_string())
        table.music =
            LoadClip(folder, it->get<std::string>(), "music", engine::AudioClip::kMaxMusicSeconds);
    else
        Fault("music", "no clip named");

    auto sounds = root.find("sounds");
    if (sounds == root.end() || !sounds->is_array()) {
        Fault("sounds", "not a list");
        return table;
    }
    for (std::size_t i = 0; i < sounds->size(); ++i) {
        const json& s = (*sounds)[i];
        std::string entry = "sounds[" + std::to_string(i) + "]";
        // The lookup is made only on an object; for anything else the end iterator stands for a
        // missing id, so both cases share the fault below.
        auto id = s.is_object() ? s.find("id") : s.end();
        if (id == s.end() || !id->is_string()) {
            Fault(entry, "no id");
            continue;
        }
        const std::string name = id->get<std::string>();
        // From here faults name the sound id instead of its position.
        entry = name;
        if (!AudioData::IsSoundId(name)) {
            Fault(entry, "not a sound id of the game");
            continue;
        }
        SoundClips clips;
        if (auto v = s.find("voices"); v != s.end()) {
            // The range is checked as long long before narrowing to int: 32 passes, while 33, 0
            // and 2.0 leave the default of 4 voices.
            if (v->is_number_integer() && v->get<long long>() >= 1 &&
                v->get<long long>() <= kMaxVoices)
                clips.maxVoices = v->get<int>();
            else
                Fault(entry, "voices is not a whole number from 1 to " +
                                 std::to_string(kMaxVoices) + "; " +
                                 std::to_string(SoundClips::kDefaultVoices) + " are used");
        }
        auto files = s.find("clips");
        if (files == s.end() || !files->is_array()) {
            Fault(entry, "no list of clips");
            continue;
        }
        for (const json& f : *files) {
            if (!f.is_string()) {
                Fault(entry, "a clip name is not a string");
                continue;
            }
            // A clip that fails to load is left out, so no null pointer enters the list
            // GetAudioClip draws from.
            if (auto clip = LoadClip(folder, f.get<std::string>(), entry,
                                     engine::AudioClip::kMaxEffectSeconds))
                clips.clips.push_back(std::move(clip));
        }
        // Added even when no clip loaded; GetAudioClip then finds an empty list and gives null.
        table.sounds.emplace_back(name, std::move(clips));
    }
    return table;
}

}  // namespace game
