#pragma once

#include "tools/soundgen/Dsp.h"

// Struck and plucked sounds shared by the effects and the music.
namespace soundgen {

// A small wooden or plastic block struck: the modes of a bar, a click of noise.
void Knock(Mono& out, double start, double freq, double gain, double decayScale, Rng& rng);
// A falling sine, the body of landings, launches and booms.
void Thump(Mono& out, double start, double fromHz, double toHz, double decay, double gain,
           bool wrap = false);
// A soft bell: harmonic partials with a faint inharmonic shimmer, pitched up into place.
void Bell(Mono& out, double start, double freq, double length, double gain, bool wrap = false);
// A mallet on a wooden bar (partials 1 : 4 : 10).
void Mallet(Mono& out, double start, double freq, double length, double gain, bool wrap = false);
// The bubble of a merge: a sine that leaps an octave up in a few milliseconds.
void Pop(Mono& out, double start, double freq, double gain);

}  // namespace soundgen
