/*
 * Turns the sound and music ids raised on the game's bus into playback on audio sources added to
 * its own object. Awake makes the music source, Start subscribes to the bus, and Init copies the
 * switches from the game record before it starts the music. Effects share a growing pool of
 * sources, while the music keeps one of its own.
 */
#include "game/presentation/SoundController.h"

#include "game/gameplay/GameController.h"
#include "game/gameplay/Wired.h"
#include "game/presentation/AudioData.h"

namespace game {

SoundController* SoundController::instance = nullptr;

void SoundController::Awake() {
    audioData = gameObject().GetComponent<AudioData>();
    if (!audioData) audioData = &gameObject().AddComponent<AudioData>();
    musicSource = &gameObject().AddComponent<engine::AudioSource>();
}

void SoundController::Start() {
    GameController* gc = &Wired(game, "SoundController", "game controller");
    gc->events.playSound.AddListener(this, [this](const std::string& id) { OnPlaySound(id); });
    gc->events.playMusic.AddListener(this, [this](const std::string& id) { OnPlayMusic(id); });
    // The settings toggles take effect as soon as they change; a window that also sets the
    // switch itself finds it already in place.
    gc->events.settingsSoundChanged.AddListener(this, [this](bool on) {
        if (on != _soundEnabled) SetSoundEnabled(on);
    });
    gc->events.settingsMusicChanged.AddListener(this, [this](bool on) {
        // Setting the music on restarts the track, so a value that is already in place is ignored.
        if (on != _musicEnabled) SetMusicEnabled(on);
    });
}

void SoundController::SetSoundEnabled(bool enabled) {
    _soundEnabled = enabled;
    if (!enabled) StopAllSounds();
}

void SoundController::SetMusicEnabled(bool enabled) {
    _musicEnabled = enabled;
    if (enabled)
        OnPlayMusic(SOUND_MUSIC);
    else
        StopMusic();
}

// Both switches are written directly, without their setters. They must be set before OnPlayMusic,
// which checks _musicEnabled itself and so stays silent when the record has music off.
void SoundController::Init() {
    _musicEnabled = game->gameData.settingsMusic;
    _soundEnabled = game->gameData.settingsSounds;
    OnPlayMusic(SOUND_MUSIC);
}

void SoundController::MuteMusic(bool mute) {
    if (!musicSource) return;
    if (mute) {
        // Saved before the volume is zeroed, because unmuting puts this value back.
        _musicVolume = musicSource->volume();
        musicSource->SetVolume(0);
    } else {
        musicSource->SetVolume(_musicVolume);
    }
}

engine::AudioSource* SoundController::FreeSource() {
    for (std::size_t i = 0; i < audioSources.size(); ++i)
        if (engine::AudioSource* s = audioSources[i].Get(); s && !s->isPlaying()) return s;
    engine::AudioSource& added = gameObject().AddComponent<engine::AudioSource>();
    // The source and its id slot are added together, so index i means the same source in
    // audioSources and _sourceIds.
    audioSources.emplace_back(&added);
    // Room for the longest sound id, so that playing never grows it.
    _sourceIds.emplace_back().reserve(32);
    return &added;
}

void SoundController::OnPlaySound(const std::string& soundId) {
    if (!_soundEnabled) return;
    std::shared_ptr<const engine::AudioClip> clip =
        audioData ? audioData->GetAudioClip(soundId) : nullptr;
    if (!clip) {
        engine::Log::Warning("Can't find sound " + soundId);
        return;
    }
    const SoundClips* list = audioData->Clips(soundId);
    // An id without a clip list gets the default number of voices.
    const int cap = list ? list->maxVoices : SoundClips::kDefaultVoices;
    int playing = 0;
    // A source keeps its last id after the clip ends, so only those still playing count as voices.
    // With a cap of 3, a fourth request during three playing voices is dropped, not queued.
    for (std::size_t i = 0; i < audioSources.size(); ++i)
        if (_sourceIds[i] == soundId && audioSources[i] && audioSources[i]->isPlaying()) ++playing;
    if (playing >= cap) return;

    engine::AudioSource* source = FreeSource();
    // FreeSource returns a pointer, so its index is looked up here. Recording the id lets the next
    // request count this voice.
    for (std::size_t i = 0; i < audioSources.size(); ++i)
        if (audioSources[i] == source) _sourceIds[i] = soundId;
    source->SetClip(std::move(clip));
    source->SetLoop(false);
    source->SetPitch(1.f);
    source->Play();
}

void SoundController::OnPlayMusic(const std::string& musicId) {
    if (!_musicEnabled || !musicSource) return;
    musicSource->Stop();
    musicSource->SetVolume(audioData ? audioData->musicVolume : 0.6f);
    musicSource->SetClip(audioData ? audioData->GetAudioClip(musicId) : nullptr);
    musicSource->SetLoop(true);
    musicSource->Play();
}

void SoundController::StopMusic() {
    if (musicSource) musicSource->Stop();
}

void SoundController::StopAllSounds() {
    // Reaches only the effects' sources; the music plays on.
    for (auto& source : audioSources)
        if (source) source->Stop();
}

}  // namespace game
