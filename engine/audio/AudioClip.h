#pragma once

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace engine {

// Decoded sound in the one format the mixer plays: 32-bit float, stereo interleaved, 48 kHz.
// Immutable once made (a compressed one decodes itself once); sources share it.
class AudioClip {
public:
    static constexpr int kSampleRate = 48000;
    static constexpr int kChannels = 2;

    // The longest clips taken, in seconds: a sound effect, and the music. Longer ones (and
    // ones holding no samples) are refused before decoding, as they would take hundreds of
    // megabytes decoded.
    static constexpr int kMaxEffectSeconds = 30;
    static constexpr int kMaxMusicSeconds = 600;

    // A WAV file's bytes (any format SDL reads), converted to the mix format (16-bit samples at
    // the mix rate when first played). Null, with the name logged, if the bytes are not such a
    // file or it is empty or longer than maxSeconds.
    static std::shared_ptr<AudioClip> LoadWav(std::string_view bytes, std::string name,
                                              int maxSeconds = kMaxMusicSeconds);
    // An Ogg Vorbis stream. Only its headers are read (and checked) here; the sound is decoded
    // when first played (or asked for its samples), so a clip that is never heard costs no
    // decoding.
    static std::shared_ptr<AudioClip> LoadOgg(std::string_view bytes, std::string name,
                                              int maxSeconds = kMaxMusicSeconds);
    // Ogg Vorbis when the name ends in ".ogg", else WAV.
    static std::shared_ptr<AudioClip> Load(std::string_view bytes, std::string name,
                                           int maxSeconds = kMaxMusicSeconds);
    static std::shared_ptr<AudioClip> LoadFile(const std::string& path,
                                               int maxSeconds = kMaxMusicSeconds);
    // A clip from the content directory (see Resources).
    static std::shared_ptr<AudioClip> LoadResource(std::string_view relativePath,
                                                   int maxSeconds = kMaxMusicSeconds);
    // Samples already in the mix format.
    static std::shared_ptr<AudioClip> FromSamples(std::vector<float> interleaved, std::string name);

    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return _name; }
    int frames() const { return _frames; }
    float length() const { return static_cast<float>(frames()) / kSampleRate; }  // seconds
    // frames() * kChannels samples, all of them: waits for a compressed clip's decoding (and
    // starts it if need be).
    const float* samples() const {
        StartDecoding();
        WaitDecoded();
        return _samples.data();
    }
    // Starts decoding a compressed clip, on a thread of its own where there are threads, and
    // returns: the music's decoding would otherwise hold up the frame that starts it. 16-bit
    // samples are widened here and then; a clip made from samples is ready already.
    void StartDecoding() const;
    // Frames from the start that are decoded: what may be played from data() without waiting.
    int readyFrames() const { return _ready.load(std::memory_order_acquire); }
    // The samples without waiting, valid up to readyFrames().
    const float* data() const { return _samples.data(); }

private:
    AudioClip(std::vector<float> samples, std::string name)
        : _samples(std::move(samples)),
          _name(std::move(name)),
          _frames(static_cast<int>(_samples.size() / kChannels)),
          _ready(_frames) {}
    // Load and LoadWav on bytes the clip may keep.
    static std::shared_ptr<AudioClip> LoadOwned(std::string bytes, std::string name,
                                                int maxSeconds);
    static std::shared_ptr<AudioClip> LoadOwnedWav(std::string bytes, std::string name,
                                                   int maxSeconds);
    void Decode() const;
    void Widen() const;
    void WaitDecoded() const;

    mutable std::vector<float> _samples;
    // An Ogg stream, or 16-bit samples at the mix rate (_pcmChannels > 0), until decoded.
    mutable std::string _encoded;
    int _pcmChannels = 0;
    std::size_t _pcmOffset = 0;  // where the 16-bit samples start in _encoded
    mutable std::once_flag _decodeOnce;
    std::string _name;
    int _frames = 0;
    mutable std::atomic<int> _ready{0};
    mutable std::atomic<bool> _cancel{false};
    mutable std::mutex _doneMutex;
    mutable std::condition_variable _doneChanged;
    mutable bool _done = false;
    mutable std::thread _decoder;
};

}  // namespace engine
