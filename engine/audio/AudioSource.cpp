/*
 * Passes a component's playback settings to one voice slot in the scene's audio system. The slot
 * is claimed by the first Play that has a clip and kept through Stop and disabling until OnDestroy
 * gives it back; a negative _voice means none is held. Settings are stored here for the next Play,
 * and also sent to a held voice at once.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

AudioSource::~AudioSource() = default;

AudioSystem* AudioSource::System(bool create) {
    if (create) return &scene().GetOrAddSystem<AudioSystem>();
    return scene().GetSystem<AudioSystem>();
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    Stop();
    _clip = std::move(clip);
}

void AudioSource::SetLoop(bool loop) {
    _loop = loop;
    if (_voice >= 0)
        if (AudioSystem* s = System(false)) s->SetLoop(_voice, loop);
}

void AudioSource::SetPitch(float pitch) {
    _pitch = std::clamp(pitch, 0.f, 3.f);
    if (_voice >= 0)
        if (AudioSystem* s = System(false)) s->SetPitch(_voice, _pitch);
}

void AudioSource::SetVolume(float volume) {
    _volume = std::clamp(volume, 0.f, 1.f);
    if (_voice >= 0)
        if (AudioSystem* s = System(false)) s->SetVolume(_voice, _volume);
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        Log::Warning("audio: a disabled audio source cannot play (" + gameObject().name() + ")");
        return;
    }
    if (!_clip) return;
    AudioSystem* s = System(true);
    // Later plays reuse the slot, so playing again restarts it instead of layering a second sound.
    if (_voice < 0) _voice = s->CreateVoice();
    s->Play(_voice, _clip, _volume, _pitch, _loop);
}

void AudioSource::Stop() {
    if (_voice < 0) return;
    if (AudioSystem* s = System(false)) s->Stop(_voice);
}

bool AudioSource::isPlaying() const {
    if (_voice < 0) return false;
    AudioSystem* s = scene().GetSystem<AudioSystem>();
    return s && s->IsPlaying(_voice);
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    if (_voice < 0) return;
    if (AudioSystem* s = System(false)) s->ReleaseVoice(_voice);
    // Once released, the slot can go to another source, which a stale id here would then control.
    _voice = -1;
}

}  // namespace engine
