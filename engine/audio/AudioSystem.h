#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/SceneSystem.h"

namespace engine {

// The scene's sound output: the voices that audio sources play, mixed into an SDL audio
// device. Without a device (headless, or when it fails to open) it is silent, and voices
// still advance by each frame's unscaled time, so sources stop when their clip has played.
class AudioSystem : public SceneSystem {
public:
    // Silent: what sources get when the app added no audio system.
    AudioSystem() = default;
    // Opens the default output device when openDevice is true; failing is logged, never fatal.
    explicit AudioSystem(bool openDevice);
    ~AudioSystem() override;

    bool silent() const { return _device == 0; }
    float masterVolume() const { return _masterVolume; }
    void SetMasterVolume(float volume);

    // Voices are slots that audio sources hold; the ids stay valid until released.
    using VoiceId = int;
    VoiceId CreateVoice();
    void ReleaseVoice(VoiceId id);
    void Play(VoiceId id, std::shared_ptr<const AudioClip> clip, float volume, float pitch,
              bool loop);
    void Stop(VoiceId id);
    bool IsPlaying(VoiceId id) const;
    void SetVolume(VoiceId id, float volume);
    void SetPitch(VoiceId id, float pitch);
    void SetLoop(VoiceId id, bool loop);
    int PlayingVoices() const;

    // Adds frames of every playing voice to out (stereo interleaved, frames * 2 floats) and
    // advances them.
    void Mix(float* out, int frames);
    // What the device plays: `frames` frames of the mix from silence, through a limiter that
    // holds the sum of many loud voices under full scale instead of clipping it.
    void Render(float* out, int frames);
    static constexpr float kCeiling = 0.891f;  // -1 dBFS

    // Stops the device while the app is in the background; sounds resume where they were.
    // Checked every frame from the scene's pause state; the shell also calls it because no
    // frames run in the background.
    void SetPaused(bool paused);

    void OnInput(Scene& scene) override;

private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        double position = 0;  // in clip frames
        float volume = 1, pitch = 1;
        bool loop = false, playing = false, used = false;
    };
    class Lock;
    static void Callback(void* self, std::uint8_t* stream, int len);
    void Advance(Voice& v, double frames);

    std::vector<Voice> _voices;
    std::vector<VoiceId> _free;
    std::uint32_t _device = 0;
    bool _devicePaused = false;
    float _masterVolume = 1;
    float _limiterLevel = 0;  // the limiter's peak follower: instant rise, slow fall
};

}  // namespace engine
