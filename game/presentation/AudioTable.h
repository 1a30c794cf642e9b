#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/presentation/AudioData.h"

namespace game {

// The sound set as read from content: the music, its volume and the clips of each sound id.
// Loaded once and shared by every game scene made from the same content.
struct AudioTable {
    std::shared_ptr<const engine::AudioClip> music;
    float musicVolume = 0.6f;
    std::vector<std::pair<std::string, SoundClips>> sounds;

    // Puts the clips into a scene's clip table.
    void FillAudioData(AudioData& data) const;
};

// Reads `directory`/audio/sounds.json and the clips it names (WAV, or Ogg Vorbis for names
// ending in ".ogg"). Faults are logged as "audio: sounds.json: <entry>: <what>" and the entry
// skipped: an unknown id, a clip that is missing or unreadable, a voice count below 1. Without
// a readable table the game plays no sounds.
AudioTable LoadAudioTable(const std::string& directory);

}  // namespace game
