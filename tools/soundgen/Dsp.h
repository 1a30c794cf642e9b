#pragma once

#include <cstdint>
#include <functional>
#include <vector>

// The building blocks of the sound set: tones made of partials with their own decays, filtered
// noise, and the finishing steps every clip goes through. Everything is plain double arithmetic
// and a seeded generator, so the same recipe always gives the same samples.
namespace soundgen {

constexpr int kRate = 48000;
constexpr double kPi = 3.14159265358979323846;

using Mono = std::vector<double>;

// splitmix64: small, fast and the same on every machine.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : _state(seed) {}
    std::uint64_t Next();
    double Uniform();  // [0, 1)
    double Bipolar() { return Uniform() * 2 - 1; }
    double Range(double lo, double hi) { return lo + (hi - lo) * Uniform(); }

private:
    std::uint64_t _state;
};

double MidiToHz(double note);
double DbToGain(double db);
double GainToDb(double gain);

// A state-variable filter (trapezoidal form), stable while its cutoff moves.
class Svf {
public:
    enum class Mode { Low, Band, High };
    Svf(Mode mode, double q) : _mode(mode), _k(1 / q) {}
    double Process(double x, double cutoffHz);

private:
    Mode _mode;
    double _k;
    double _ic1 = 0, _ic2 = 0;
};

struct Partial {
    double ratio = 1;  // of the tone's frequency
    double gain = 1;
    double decay = 0;   // seconds to fall by 1/e; 0 = the tone's decay
    double detune = 0;  // cents
};

// One struck or blown note. Its pitch can glide (semitones, reached with an ease-out over
// glideTime) and wobble; its loudness rises over `attack`, falls exponentially with `decay`
// and is faded to silence over `release` before `length` ends.
struct Tone {
    double freq = 440;
    double length = 0.5;
    double attack = 0.004;
    double decay = 0.3;
    double release = 0.02;
    double glide = 0;
    double glideTime = 0.1;
    double vibratoCents = 0;
    double vibratoHz = 5;
    double gain = 1;
    std::vector<Partial> partials{{1, 1}};
};

// Adds a tone at `start` seconds. With wrap, samples past the end continue at the beginning
// (for loops whose notes ring over the seam).
void AddTone(Mono& out, double start, const Tone& tone, bool wrap = false);

// Noise through a filter whose cutoff moves from `fromHz` to `toHz` (exponentially) over the
// sound, shaped like a tone's loudness.
struct Noise {
    Svf::Mode mode = Svf::Mode::Band;
    double q = 1;
    double fromHz = 2000, toHz = 2000;
    double length = 0.1;
    double attack = 0.001;
    double decay = 0.05;
    double release = 0.01;
    double gain = 1;
};
void AddNoise(Mono& out, double start, const Noise& noise, Rng& rng, bool wrap = false);

// Sparse random clicks (crackle of a fuse, glitter), each a tiny decaying burst.
void AddCrackle(Mono& out, double start, double length, double perSecond, double gain, double decay,
                Rng& rng);

Mono Silence(double seconds);
void Saturate(Mono& s, double drive);  // soft clipping for weight, keeping the level
// Removes the DC offset, fades both ends (so no click starts or ends the clip) and scales the
// loudest sample to `peakDb` below full scale.
void Finish(Mono& s, double peakDb, double fadeInMs = 2, double fadeOutMs = 6);
double Peak(const Mono& s);

}  // namespace soundgen
