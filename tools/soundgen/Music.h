#pragma once

#include "tools/soundgen/Dsp.h"

namespace soundgen {

struct Stereo {
    Mono left, right;
};

// The music loop: 16 bars at 100 beats a minute (38.4 s) in C major, keys, pad, bass, a mallet
// melody, bells and soft drums. Notes that ring past the last bar are written over the first,
// and the reverb runs until its tail has wrapped round too, so the end flows into the start.
Stereo MakeMusic();

// The loop's length in seconds.
double MusicSeconds();

}  // namespace soundgen
