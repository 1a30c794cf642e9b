#include "engine/audio/AudioSystem.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {
constexpr float kMaxPitch = 3.f;
// Positions within half a frame of the end count as the end, so that a clip of 0.1 s is over
// after six frames of 1/60 s despite float steps.
constexpr double kEndSlack = 0.5;
}  // namespace

// Holds the device's lock, so the mixer thread never sees a voice half changed.
class AudioSystem::Lock {
public:
    explicit Lock(const AudioSystem& s) : _device(s._device) {
        if (_device) SDL_LockAudioDevice(_device);
    }
    ~Lock() {
        if (_device) SDL_UnlockAudioDevice(_device);
    }
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

private:
    SDL_AudioDeviceID _device;
};

AudioSystem::AudioSystem(bool openDevice) {
    _voices.reserve(32);
    _free.reserve(32);
    if (!openDevice) return;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("audio: no audio (") + SDL_GetError() + "); sound is silent");
        return;
    }
    SDL_AudioSpec want{};
    want.freq = AudioClip::kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = AudioClip::kChannels;
    want.samples = 1024;
    want.callback = &AudioSystem::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts the mix to whatever the hardware wants.
    _device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (_device == 0) {
        Log::Warning(std::string("audio: the output device did not open (") + SDL_GetError() +
                     "); sound is silent");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Log::Info(std::string("audio: playing through ") + SDL_GetCurrentAudioDriver());
    SDL_PauseAudioDevice(_device, 0);
}

AudioSystem::~AudioSystem() {
    if (_device) {
        SDL_CloseAudioDevice(_device);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void AudioSystem::SetMasterVolume(float volume) {
    Lock lock(*this);
    _masterVolume = std::clamp(volume, 0.f, 1.f);
}

AudioSystem::VoiceId AudioSystem::CreateVoice() {
    Lock lock(*this);
    VoiceId id;
    if (!_free.empty()) {
        id = _free.back();
        _free.pop_back();
    } else {
        id = static_cast<VoiceId>(_voices.size());
        _voices.emplace_back();
    }
    _voices[static_cast<std::size_t>(id)] = Voice{};
    _voices[static_cast<std::size_t>(id)].used = true;
    return id;
}

void AudioSystem::ReleaseVoice(VoiceId id) {
    if (id < 0 || static_cast<std::size_t>(id) >= _voices.size()) return;
    std::shared_ptr<const AudioClip> drop;  // freed after the lock, on this thread
    {
        Lock lock(*this);
        Voice& v = _voices[static_cast<std::size_t>(id)];
        if (!v.used) return;
        drop = std::move(v.clip);
        v = Voice{};
        _free.push_back(id);
    }
}

void AudioSystem::Play(VoiceId id, std::shared_ptr<const AudioClip> clip, float volume, float pitch,
                       bool loop) {
    if (id < 0 || static_cast<std::size_t>(id) >= _voices.size()) return;
    // A compressed clip decodes on a thread of its own, never in the device's callback; the
    // voice waits for its first frames.
    if (_device && clip) clip->StartDecoding();
    Lock lock(*this);
    Voice& v = _voices[static_cast<std::size_t>(id)];
    v.clip.swap(clip);  // the old clip is released with `clip`, after the lock
    v.position = 0;
    v.volume = std::clamp(volume, 0.f, 1.f);
    v.pitch = std::clamp(pitch, 0.f, kMaxPitch);
    v.loop = loop;
    v.playing = v.clip != nullptr;
}

void AudioSystem::Stop(VoiceId id) {
    if (id < 0 || static_cast<std::size_t>(id) >= _voices.size()) return;
    Lock lock(*this);
    _voices[static_cast<std::size_t>(id)].playing = false;
}

bool AudioSystem::IsPlaying(VoiceId id) const {
    if (id < 0 || static_cast<std::size_t>(id) >= _voices.size()) return false;
    Lock lock(*this);
    return _voices[static_cast<std::size_t>(id)].playing;
}

void AudioSystem::SetVolume(VoiceId id, float volume) {
    if (id < 0 || static_cast<std::size_t>(id) >= _voices.size()) return;
    Lock lock(*this);
    _voices[static_cast<std::size_t>(id)].volume = std::clamp(volume, 0.f, 1.f);
}

void AudioSystem::SetPitch(VoiceId id, float pitch) {
    if (id < 0 || static_cast<std::size_t>(id) >= _voices.size()) return;
    Lock lock(*this);
    _voices[static_cast<std::size_t>(id)].pitch = std::clamp(pitch, 0.f, kMaxPitch);
}

void AudioSystem::SetLoop(VoiceId id, bool loop) {
    if (id < 0 || static_cast<std::size_t>(id) >= _voices.size()) return;
    Lock lock(*this);
    _voices[static_cast<std::size_t>(id)].loop = loop;
}

int AudioSystem::PlayingVoices() const {
    Lock lock(*this);
    return static_cast<int>(
        std::count_if(_voices.begin(), _voices.end(), [](const Voice& v) { return v.playing; }));
}

void AudioSystem::Advance(Voice& v, double frames) {
    const double length = v.clip->frames();
    v.position += frames;
    if (v.position + kEndSlack < length) return;
    if (v.loop && length > 0) {
        v.position = std::fmod(v.position, length);
    } else {
        v.playing = false;
    }
}

void AudioSystem::Mix(float* out, int frames) {
    for (Voice& v : _voices) {
        if (!v.playing) continue;
        const AudioClip& clip = *v.clip;
        const int n = clip.frames();
        // Play started it where there is a device; a mix asked for without one starts it here.
        clip.StartDecoding();
        // Still decoding this far: the voice holds its place rather than play silence.
        if (const int ready = clip.readyFrames();
            ready < n && v.position + frames * v.pitch + 2 >= ready)
            continue;
        const float* s = clip.data();
        const float gain = v.volume * _masterVolume;
        for (int f = 0; f < frames && v.playing; ++f) {
            if (n > 0) {
                // Linear interpolation between neighbouring frames for pitched playback.
                int i = static_cast<int>(v.position);
                if (i >= n) i = n - 1;
                float t = static_cast<float>(v.position - i);
                int j = i + 1 < n ? i + 1 : (v.loop ? 0 : i);
                for (int c = 0; c < AudioClip::kChannels; ++c) {
                    float a = s[i * AudioClip::kChannels + c], b = s[j * AudioClip::kChannels + c];
                    out[f * AudioClip::kChannels + c] += (a + (b - a) * t) * gain;
                }
            }
            Advance(v, v.pitch);
        }
    }
}

void AudioSystem::Render(float* out, int frames) {
    std::fill(out, out + static_cast<std::ptrdiff_t>(frames) * AudioClip::kChannels, 0.f);
    Mix(out, frames);
    // Gain comes back over about 150 ms, slow enough not to pump on every beat of the music.
    static const float kRelease = std::exp(-1.f / (0.15f * AudioClip::kSampleRate));
    for (int f = 0; f < frames; ++f) {
        float* frame = out + static_cast<std::ptrdiff_t>(f) * AudioClip::kChannels;
        float peak = 0;
        for (int c = 0; c < AudioClip::kChannels; ++c)
            peak = std::max(peak, std::abs(frame[c]));
        _limiterLevel = std::max(peak, _limiterLevel * kRelease);
        if (_limiterLevel <= kCeiling) continue;
        const float gain = kCeiling / _limiterLevel;
        for (int c = 0; c < AudioClip::kChannels; ++c)
            frame[c] *= gain;
    }
}

void AudioSystem::Callback(void* self, std::uint8_t* stream, int len) {
    auto* sys = static_cast<AudioSystem*>(self);
    auto* out = reinterpret_cast<float*>(stream);
    const int frames = len / static_cast<int>(sizeof(float) * AudioClip::kChannels);
    sys->Render(out, frames);
}

void AudioSystem::SetPaused(bool paused) {
    if (paused == _devicePaused) return;
    _devicePaused = paused;
    if (_device) SDL_PauseAudioDevice(_device, paused ? 1 : 0);
}

void AudioSystem::OnInput(Scene& scene) {
    SetPaused(scene.applicationPaused());
    if (_device) return;
    const double frames =
        static_cast<double>(scene.clock().unscaledDeltaTime) * AudioClip::kSampleRate;
    for (Voice& v : _voices)
        if (v.playing) Advance(v, frames * v.pitch);
}

}  // namespace engine
