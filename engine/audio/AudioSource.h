#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSystem;

// Plays one clip at a time through the scene's AudioSystem (a silent one is made if the
// scene has none). Disabling or destroying the source stops it.
class AudioSource : public Component {
public:
    ~AudioSource() override;

    const std::shared_ptr<const AudioClip>& clip() const { return _clip; }
    // Changing the clip stops what is playing.
    void SetClip(std::shared_ptr<const AudioClip> clip);
    bool loop() const { return _loop; }
    void SetLoop(bool loop);
    // Playback speed (and so pitch); a clip lasts its length divided by the pitch. 0 to 3.
    float pitch() const { return _pitch; }
    void SetPitch(float pitch);
    float volume() const { return _volume; }  // 0 to 1
    void SetVolume(float volume);

    // Starts the clip from its beginning (restarting it if it plays).
    void Play();
    void Stop();
    bool isPlaying() const;

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    AudioSystem* System(bool create);
    std::shared_ptr<const AudioClip> _clip;
    float _volume = 1, _pitch = 1;
    bool _loop = false;
    int _voice = -1;
};

}  // namespace engine
