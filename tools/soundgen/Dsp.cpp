/*
 * Builds sounds by adding into a caller's buffer of doubles and then shaping the result. Silence
 * sets the buffer's length, AddTone and AddNoise mix onto what is already there, and both reach it
 * through Write; AddCrackle is a run of short AddNoise calls. Saturate and Finish change the whole
 * buffer in place relative to its peak, so they belong after the last sound is added. Noise draws
 * from the caller's Rng, so the order of calls decides the samples.
 */
#include "tools/soundgen/Dsp.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

std::uint64_t Rng::Next() {
    std::uint64_t z = (_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Keeps the top 53 bits, as many as a double holds exactly, and scales by 2 to the power -53, so
// no rounding can push the result up to 1.
double Rng::Uniform() {
    return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0);
}

// Note 69 gives 440 Hz and every 12 notes double it: 81 gives 880, 57 gives 220.
double MidiToHz(double note) {
    return 440.0 * std::pow(2.0, (note - 69) / 12);
}
double DbToGain(double db) {
    return std::pow(10.0, db / 20);
}
// Zero has no logarithm, so silence reads as a floor of -200.
double GainToDb(double gain) {
    return gain > 0 ? 20 * std::log10(gain) : -200;
}

// Call once per sample, in order: the two integrator states carry over from one call to the next.
double Svf::Process(double x, double cutoffHz) {
    // The tangent below grows without bound towards half the sample rate, so the cutoff stops at
    // 21600 Hz.
    const double fc = std::clamp(cutoffHz, 10.0, kRate * 0.45);
    const double g = std::tan(kPi * fc / kRate);
    const double a1 = 1 / (1 + g * (g + _k));
    const double a2 = g * a1;
    const double a3 = g * a2;
    const double v3 = x - _ic2;
    const double v1 = a1 * _ic1 + a2 * v3;
    const double v2 = _ic2 + a2 * _ic1 + a3 * v3;
    _ic1 = 2 * v1 - _ic1;
    _ic2 = 2 * v2 - _ic2;
    switch (_mode) {
        case Mode::Low:
            return v2;
        case Mode::Band:
            return v1;
        case Mode::High:
            return x - _k * v1 - v2;
    }
    return v2;
}

namespace {

// Loudness at time t of a sound with the given attack, decay, release and length: a smooth
// rise, an exponential fall, a cosine fade to zero at the end.
double Envelope(double t, double attack, double decay, double release, double length) {
    double e;
    if (t < attack) {
        e = 0.5 - 0.5 * std::cos(kPi * t / attack);
    } else {
        e = decay > 0 ? std::exp(-(t - attack) / decay) : 1;
    }
    const double untilEnd = length - t;
    if (untilEnd < release) e *= 0.5 - 0.5 * std::cos(kPi * std::max(0.0, untilEnd) / release);
    return e;
}

// Adds rather than assigns, so sounds can overlap. Without wrap, samples outside the buffer are
// dropped; with wrap, the buffer must not be empty.
void Write(Mono& out, long index, double value, bool wrap) {
    const long n = static_cast<long>(out.size());
    if (wrap) {
        index %= n;
        // The remainder keeps the sign of index, so -1 stays -1 and becomes n - 1, the last
        // sample.
        if (index < 0) index += n;
    } else if (index < 0 || index >= n) {
        return;
    }
    out[static_cast<std::size_t>(index)] += value;
}

}  // namespace

void AddTone(Mono& out, double start, const Tone& tone, bool wrap) {
    const long first = std::lround(start * kRate);
    const long frames = std::lround(tone.length * kRate);
    // The pitch curve once for all partials; each partial then runs its own envelope, its
    // exponential fall kept as a running product.
    std::vector<double> freq(static_cast<std::size_t>(frames), tone.freq);
    if (tone.glide != 0 || tone.vibratoCents != 0)
        for (long i = 0; i < frames; ++i) {
            const double t = static_cast<double>(i) / kRate;
            double glide = 0;
            if (tone.glide != 0) {
                // Half way through glideTime u is 0.5 and three quarters of the glide is done, 9
                // of 12 semitones; past glideTime the pitch holds.
                const double u = std::min(1.0, t / tone.glideTime);
                glide = tone.glide * (1 - (1 - u) * (1 - u));
            }
            const double cents = tone.vibratoCents * std::sin(2 * kPi * tone.vibratoHz * t) *
                                 std::min(1.0, t / 0.15);
            freq[static_cast<std::size_t>(i)] =
                tone.freq * std::pow(2.0, glide / 12 + cents / 1200);
        }
    const long attack = std::lround(tone.attack * kRate);
    const long release = std::max(1L, std::lround(tone.release * kRate));
    for (const Partial& part : tone.partials) {
        const double ratio = part.ratio * std::pow(2.0, part.detune / 1200);
        const double decay = part.decay > 0 ? part.decay : tone.decay;
        // With no decay in either partial or tone the factor is 1, a held note. A decay of 0.3 s
        // is 14400 frames, after which the running product has fallen to 1/e.
        const double fall = decay > 0 ? std::exp(-1.0 / (decay * kRate)) : 1.0;
        double phase = 0, level = 1;
        for (long i = 0; i < frames; ++i) {
            const double pf = freq[static_cast<std::size_t>(i)] * ratio;
            phase += 2 * kPi * pf / kRate;
            if (phase > 2 * kPi) phase -= 2 * kPi;
            double e;
            if (i < attack) {
                e = 0.5 -
                    0.5 * std::cos(kPi * static_cast<double>(i) / static_cast<double>(attack));
            } else {
                e = level;
                level *= fall;
            }
            const long untilEnd = frames - i;
            if (untilEnd < release)
                e *= 0.5 - 0.5 * std::cos(kPi * static_cast<double>(untilEnd) /
                                          static_cast<double>(release));
            // Skipped only after phase and level have advanced, so a partial that glides back
            // below the limit resumes with the right phase and loudness.
            if (pf >= kRate * 0.45) continue;  // above what the rate can carry
            Write(out, first + i, part.gain * tone.gain * e * std::sin(phase), wrap);
        }
    }
}

void AddNoise(Mono& out, double start, const Noise& noise, Rng& rng, bool wrap) {
    const long first = std::lround(start * kRate);
    const long frames = std::lround(noise.length * kRate);
    Svf filter(noise.mode, noise.q);
    const double ratio = noise.toHz / noise.fromHz;
    for (long i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / kRate;
        // Equal times give equal ratios: from 1000 to 4000 Hz the cutoff is 2000 Hz half way. Both
        // ends must be above zero.
        const double cutoff = noise.fromHz * std::pow(ratio, t / noise.length);
        // One draw per frame, even for frames that Write drops, so a sound cut off by the buffer's
        // end leaves later noise unchanged.
        const double v = filter.Process(rng.Bipolar(), cutoff);
        Write(out, first + i,
              v * noise.gain * Envelope(t, noise.attack, noise.decay, noise.release, noise.length),
              wrap);
    }
}

void AddCrackle(Mono& out, double start, double length, double perSecond, double gain, double decay,
                Rng& rng) {
    const int count = static_cast<int>(length * perSecond);
    for (int c = 0; c < count; ++c) {
        const double at = start + rng.Uniform() * length;
        Noise pop;
        pop.mode = Svf::Mode::High;
        pop.fromHz = pop.toHz = rng.Range(2500, 7000);
        // After five decays a pop is below 1 percent of its peak. One that starts late can ring
        // past start + length.
        pop.length = decay * 5;
        pop.decay = decay;
        pop.release = decay;
        // Later crackles are quieter: the whole burst dies away.
        pop.gain = gain * rng.Range(0.3, 1.0) * (1 - 0.7 * (at - start) / length);
        AddNoise(out, at, pop, rng);
    }
}

Mono Silence(double seconds) {
    return Mono(static_cast<std::size_t>(std::lround(seconds * kRate)), 0.0);
}

// Dividing by tanh(drive) puts the peak back where it was while quieter samples rise: with drive
// 2, a sample at half the peak comes out at 0.79 of it. Drive must not be zero.
void Saturate(Mono& s, double drive) {
    const double peak = Peak(s);
    if (peak <= 0) return;
    for (double& v : s)
        v = std::tanh(drive * v / peak) / std::tanh(drive) * peak;
}

double Peak(const Mono& s) {
    double p = 0;
    for (double v : s)
        p = std::max(p, std::abs(v));
    return p;
}

void Finish(Mono& s, double peakDb, double fadeInMs, double fadeOutMs) {
    // DC blocker at about 15 Hz: partial sums and asymmetric noise leave an offset otherwise.
    double x1 = 0, y1 = 0;
    const double r = 1 - 2 * kPi * 15 / kRate;
    for (double& v : s) {
        const double y = v - x1 + r * y1;
        x1 = v;
        y1 = y;
        v = y;
    }
    const std::size_t in = static_cast<std::size_t>(fadeInMs * kRate / 1000);
    const std::size_t out = static_cast<std::size_t>(fadeOutMs * kRate / 1000);
    for (std::size_t i = 0; i < in && i < s.size(); ++i)
        s[i] *= 0.5 - 0.5 * std::cos(kPi * static_cast<double>(i) / static_cast<double>(in));
    for (std::size_t i = 0; i < out && i < s.size(); ++i)
        s[s.size() - 1 - i] *=
            0.5 - 0.5 * std::cos(kPi * static_cast<double>(i) / static_cast<double>(out));
    // Measured after the filter and the fades, since both can change the peak. A silent buffer
    // returns here and avoids a division by zero.
    const double peak = Peak(s);
    if (peak <= 0) return;
    const double scale = DbToGain(peakDb) / peak;
    for (double& v : s)
        v *= scale;
}

}  // namespace soundgen
