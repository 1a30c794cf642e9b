#pragma once

#include <string>
#include <vector>

#include "tools/soundgen/Dsp.h"

namespace soundgen {

// One clip of the set and the sound id it serves.
struct Clip {
    std::string id;
    std::string file;  // relative to content/audio
    Mono samples;      // mono, finished
};

// The short clips of every sound id: shots, collisions, drops, merges, explosions, clicks and
// the two window stingers.
std::vector<Clip> MakeEffectClips();

// How many voices of one id may sound at once; a burst of collisions in one frame then stays a
// clatter instead of a roar.
int VoiceCap(const std::string& id);

}  // namespace soundgen
