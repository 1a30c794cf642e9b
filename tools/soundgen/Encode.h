#pragma once

#include <string>
#include <vector>

#include "tools/soundgen/Dsp.h"
#include "tools/soundgen/Music.h"

namespace soundgen {

// 16-bit mono PCM WAV at kRate, rounded (no dither, so reruns give the same bytes).
std::string EncodeWav(const Mono& samples);

// Ogg Vorbis, variable bit rate at `quality` (-0.1 .. 1), with a fixed stream serial so reruns
// give the same bytes. Empty on failure.
std::string EncodeOgg(const Stereo& music, float quality);

// What a player hears of a file: decoded back, as interleaved floats.
struct Decoded {
    int channels = 0;
    int rate = 0;
    std::vector<float> samples;
};
bool DecodeWav(const std::string& bytes, Decoded& out);
bool DecodeOgg(const std::string& bytes, Decoded& out);

}  // namespace soundgen
