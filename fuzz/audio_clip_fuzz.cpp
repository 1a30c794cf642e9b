// Feeds arbitrary bytes to the clip loader as Ogg Vorbis (when they start as a page) or WAV and
// decodes what it takes: a clip has frames within an effect's bound and finite samples, or is
// refused. stb_vorbis is compiled here from Debian's header rather than taken from the
// packaged library, so that coverage reaches into the decoder.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/audio/Audio.h"
#include "engine/core/Core.h"

// Last: the decoder's implementation defines short macros that would break the headers above.
#include <stb_vorbis.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static engine::LogCapture quiet;
    quiet.Clear();
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto clip =
        engine::AudioClip::Load(bytes, bytes.starts_with("OggS") ? "fuzz.ogg" : "fuzz.wav",
                                engine::AudioClip::kMaxEffectSeconds);
    if (!clip) return 0;
    const long long frames = clip->frames();
    if (frames <= 0 || frames > static_cast<long long>(engine::AudioClip::kMaxEffectSeconds + 1) *
                                    engine::AudioClip::kSampleRate)
        std::abort();
    const float* samples = clip->samples();
    if (!samples) std::abort();
    for (long long i = 0; i < frames * engine::AudioClip::kChannels; ++i)
        if (!std::isfinite(samples[i])) std::abort();
    return 0;
}
