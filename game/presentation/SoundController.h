#pragma once

#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Core.h"

namespace game {

class AudioData;
class GameController;

// Plays the game's sounds and its music. Nobody calls it for a single sound: gameplay, windows
// and buttons raise the bus's playSound with a sound id, and the controller plays a random clip
// of that id on a free source of its pool. The pool grows when every source is busy; a cap per
// id keeps a burst of one sound (many collisions in one frame) from stacking up.
class SoundController : public engine::Component {
public:
    // One of the game's few services: the settings switches turn it on and off from anywhere.
    static SoundController* instance;

    static constexpr const char* SOUND_MUSIC = "SOUND_MUSIC";
    static constexpr const char* SOUND_CUBE_SHOT = "SOUND_CUBE_SHOT";
    static constexpr const char* SOUND_CUBE_COLLIDE = "SOUND_CUBE_COLLIDE";
    static constexpr const char* SOUND_CUBE_DROP = "SOUND_CUBE_DROP";
    // A prefix: the merge of two cubes of n is "SOUND_CUBE_MERGE" followed by n.
    static constexpr const char* SOUND_CUBE_MERGE = "SOUND_CUBE_MERGE";
    static constexpr const char* SOUND_CUBE_MERGE_SMALL = "SOUND_CUBE_MERGE_SMALL";
    static constexpr const char* SOUND_CUBE_MERGE_MEDIUM = "SOUND_CUBE_MERGE_MEDIUM";
    static constexpr const char* SOUND_CUBE_MERGE_LARGE = "SOUND_CUBE_MERGE_LARGE";
    static constexpr const char* SOUND_CUBE_MERGE_MAXIMUM = "SOUND_CUBE_MERGE_MAXIMUM";
    static constexpr const char* SOUND_HEART_SHOT = "SOUND_HEART_SHOT";
    static constexpr const char* SOUND_HEART_EXPLOSION = "SOUND_HEART_EXPLOSION";
    static constexpr const char* SOUND_BOMB_SHOT = "SOUND_BOMB_SHOT";
    static constexpr const char* SOUND_BOMB_EXPLOSION = "SOUND_BOMB_EXPLOSION";
    static constexpr const char* SOUND_UI_BUTTON = "SOUND_UI_BUTTON";
    static constexpr const char* SOUND_UI_BOOSTER_CLICK = "SOUND_UI_BOOSTER_CLICK";
    static constexpr const char* SOUND_UI_END_GAME_WINDOW = "SOUND_UI_END_GAME_WINDOW";
    static constexpr const char* SOUND_UI_NEW_LEVEL_WINDOW = "SOUND_UI_NEW_LEVEL_WINDOW";

    engine::Handle<AudioData> audioData;                            // on the same object
    std::vector<engine::Handle<engine::AudioSource>> audioSources;  // the effects' pool
    engine::Handle<engine::AudioSource> musicSource;
    // Scene-set: the game whose bus asks for sounds and whose record holds the switches.
    GameController* game = nullptr;

    SoundController() { instance = this; }
    ~SoundController() override {
        if (instance == this) instance = nullptr;
    }

    bool soundEnabled() const { return _soundEnabled; }
    // Off cuts every sound that is playing.
    void SetSoundEnabled(bool enabled);
    bool musicEnabled() const { return _musicEnabled; }
    // On starts the music from its beginning; off stops it.
    void SetMusicEnabled(bool enabled);

    // Takes the sound and music switches from the game record and starts the music.
    void Init();
    // While an advertisement plays the music goes silent, and comes back at the volume it had.
    void MuteMusic(bool mute);

    void OnPlaySound(const std::string& soundId);
    void OnPlayMusic(const std::string& musicId);
    void StopMusic();
    void StopAllSounds();

protected:
    void Awake() override;
    void Start() override;

private:
    engine::AudioSource* FreeSource();

    bool _soundEnabled = true;
    bool _musicEnabled = true;
    float _musicVolume = 0;
    std::vector<std::string> _sourceIds;  // what each source of the pool last played
};

}  // namespace game
