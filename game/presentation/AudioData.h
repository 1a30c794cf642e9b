#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Core.h"

namespace game {

// The clips of one sound id and how many of them may sound at once.
struct SoundClips {
    static constexpr int kDefaultVoices = 4;
    std::vector<std::shared_ptr<const engine::AudioClip>> clips;
    int maxVoices = kDefaultVoices;
};

// The clip table of the sound controller, filled by the scene from content/audio/sounds.json.
// Every list exists (empty) from the start.
class AudioData : public engine::Component {
public:
    static constexpr const char* MUSIC_ID = "SOUND_MUSIC";

    std::shared_ptr<const engine::AudioClip> music;
    float musicVolume = 0.6f;

    SoundClips cubeShot, cubeCollide, cubeDrop;
    SoundClips cubeMerge2, cubeMerge4, cubeMerge8, cubeMerge16, cubeMerge32, cubeMerge64,
        cubeMerge128, cubeMerge256, cubeMerge512, cubeMerge1024, cubeMerge2048;
    SoundClips cubeMergeSmall, cubeMergeMedium, cubeMergeLarge, cubeMergeMaximum;
    SoundClips heartShot, heartExplosion, bombShot, bombExplosion;
    SoundClips buttonClick, boosterClick, endGameWindow, newLevelWindow;

    // The music for "SOUND_MUSIC"; for the other ids of the table a random clip of the id's
    // list; null for an empty id, an empty list or any other id (matched whole and
    // case-sensitively).
    std::shared_ptr<const engine::AudioClip> GetAudioClip(std::string_view type) const;

    // The list of an id of the table other than the music; null for any other id.
    SoundClips* Clips(std::string_view id);
    const SoundClips* Clips(std::string_view id) const;
    // Whether an id has a list; every such id, in the table's order.
    static bool IsSoundId(std::string_view id);
    static const std::vector<std::string_view>& SoundIds();
};

}  // namespace game
