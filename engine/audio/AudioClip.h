#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Decoded sound in the one format the mixer plays: 32-bit float, stereo interleaved, 48 kHz.
// Immutable once made; sources share it.
class AudioClip {
public:
    static constexpr int kSampleRate = 48000;
    static constexpr int kChannels = 2;

    // A WAV file's bytes (any format SDL reads), converted to the mix format. Null, with the
    // name logged, if the bytes are not such a file.
    static std::shared_ptr<AudioClip> LoadWav(std::string_view bytes, std::string name);
    static std::shared_ptr<AudioClip> LoadWavFile(const std::string& path);
    // A WAV from the content directory (see Resources).
    static std::shared_ptr<AudioClip> LoadResource(std::string_view relativePath);
    // Samples already in the mix format.
    static std::shared_ptr<AudioClip> FromSamples(std::vector<float> interleaved, std::string name);

    const std::string& name() const { return _name; }
    int frames() const { return static_cast<int>(_samples.size() / kChannels); }
    float length() const { return static_cast<float>(frames()) / kSampleRate; }  // seconds
    const float* samples() const { return _samples.data(); }

private:
    AudioClip(std::vector<float> samples, std::string name)
        : _samples(std::move(samples)), _name(std::move(name)) {}
    std::vector<float> _samples;
    std::string _name;
};

}  // namespace engine
