#include "tools/soundgen/Music.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "tools/soundgen/Instruments.h"

namespace soundgen {

namespace {

constexpr double kBeat = 0.6;  // 100 beats a minute
constexpr double kBar = 4 * kBeat;
constexpr int kBars = 16;

struct Chord {
    int root;                 // bass note (MIDI)
    std::array<int, 3> keys;  // voicing around middle C
};

// C G Am F | C G F G | Am F C G | Am F Dm G: the last bar's G leads back into the first C.
const Chord kChords[kBars] = {
    {36, {60, 64, 67}}, {43, {59, 62, 67}}, {45, {57, 60, 64}}, {41, {57, 60, 65}},
    {36, {60, 64, 67}}, {43, {59, 62, 67}}, {41, {57, 60, 65}}, {43, {59, 62, 67}},
    {45, {57, 60, 64}}, {41, {57, 60, 65}}, {36, {60, 64, 67}}, {43, {59, 62, 67}},
    {45, {57, 60, 64}}, {41, {57, 60, 65}}, {38, {57, 62, 65}}, {43, {59, 62, 67}},
};

struct Note {
    int bar;
    double beat, beats;
    int pitch;
};

// The tune: an eight-bar statement, then an answer that sits lower and turns home.
const std::vector<Note> kMelody = {
    {0, 0, 1, 76},      {0, 1, 0.5, 79},    {0, 1.5, 0.5, 81}, {0, 2, 1, 79},
    {0, 3, 0.5, 76},    {0, 3.5, 0.5, 74},  {1, 0, 1.5, 74},   {1, 1.5, 0.5, 71},
    {1, 2, 1, 74},      {1, 3, 1, 79},      {2, 0, 1, 76},     {2, 1, 0.5, 72},
    {2, 1.5, 0.5, 76},  {2, 2, 1.5, 81},    {2, 3.5, 0.5, 79}, {3, 0, 1, 77},
    {3, 1, 1, 76},      {3, 2, 1, 72},      {3, 3, 1, 74},     {4, 0, 1, 76},
    {4, 1, 0.5, 79},    {4, 1.5, 0.5, 81},  {4, 2, 1, 84},     {4, 3, 1, 79},
    {5, 0, 1, 83},      {5, 1, 0.5, 81},    {5, 1.5, 0.5, 79}, {5, 2, 2, 74},
    {6, 0, 1, 72},      {6, 1, 0.5, 74},    {6, 1.5, 0.5, 77}, {6, 2, 1, 81},
    {6, 3, 1, 79},      {7, 0, 1, 74},      {7, 1, 1, 71},     {7, 2, 2, 67},
    {8, 0, 1.5, 72},    {8, 1.5, 0.5, 71},  {8, 2, 1, 69},     {8, 3, 1, 72},
    {9, 0, 1.5, 77},    {9, 1.5, 0.5, 76},  {9, 2, 2, 72},     {10, 0, 1, 67},
    {10, 1, 1, 72},     {10, 2, 1, 76},     {10, 3, 1, 79},    {11, 0, 1.5, 79},
    {11, 1.5, 0.5, 77}, {11, 2, 2, 74},     {12, 0, 1, 76},    {12, 1, 0.5, 77},
    {12, 1.5, 0.5, 76}, {12, 2, 1, 72},     {12, 3, 1, 69},    {13, 0, 1, 72},
    {13, 1, 1, 69},     {13, 2, 1, 65},     {13, 3, 1, 69},    {14, 0, 1, 74},
    {14, 1, 0.5, 77},   {14, 1.5, 0.5, 81}, {14, 2, 2, 77},    {15, 0, 1, 79},
    {15, 1, 1, 74},     {15, 2, 1, 71},     {15, 3, 1, 74},
};

double At(int bar, double beat) {
    return bar * kBar + beat * kBeat;
}

void Keys(Mono& out, double start, int pitch, double beats, double gain) {
    Tone t;
    t.freq = MidiToHz(pitch);
    t.length = beats * kBeat + 0.35;
    t.attack = 0.004;
    t.decay = 0.9;
    t.release = 0.3;
    t.gain = gain;
    t.partials = {{1, 1}, {2, 0.35, 0.35}, {3, 0.1, 0.2}, {7.1, 0.03, 0.03}, {1, 0.3, 1.2, 4}};
    AddTone(out, start, t, true);
}

void Pad(Mono& out, double start, int pitch, double seconds, double gain, double detune) {
    Tone t;
    t.freq = MidiToHz(pitch);
    t.length = seconds + 0.4;
    t.attack = 0.35;
    t.decay = 0;  // held
    t.release = 0.6;
    t.vibratoCents = 4;
    t.vibratoHz = 0.7;
    t.gain = gain;
    t.partials = {{1, 1, 0, detune}, {2, 0.2, 0, -detune}, {3, 0.05, 0, detune}};
    AddTone(out, start, t, true);
}

void Bass(Mono& out, double start, int pitch, double beats, double gain) {
    Tone t;
    t.freq = MidiToHz(pitch);
    t.length = beats * kBeat;
    t.attack = 0.006;
    t.decay = 0.45;
    t.release = 0.06;
    t.gain = gain;
    // Strong second and third harmonics carry the line on small speakers.
    t.partials = {{1, 1}, {2, 0.55, 0.3}, {3, 0.22, 0.15}, {4, 0.08, 0.08}};
    AddTone(out, start, t, true);
}

void Kick(Mono& out, double start, double gain) {
    Thump(out, start, 110, 48, 0.07, gain, true);
}

void Snap(Mono& out, double start, double gain, Rng& rng) {
    Noise n;
    n.fromHz = 2200;
    n.toHz = 1500;
    n.q = 1.1;
    n.length = 0.16;
    n.attack = 0.001;
    n.decay = 0.035;
    n.release = 0.05;
    n.gain = gain;
    AddNoise(out, start, n, rng, true);
    Tone body;
    body.freq = 230;
    body.length = 0.08;
    body.attack = 0.001;
    body.decay = 0.02;
    body.release = 0.03;
    body.gain = gain * 0.3;
    AddTone(out, start, body, true);
}

void Shaker(Mono& out, double start, double gain, Rng& rng) {
    Noise n;
    n.mode = Svf::Mode::High;
    n.fromHz = n.toHz = 7000;
    n.length = 0.06;
    n.attack = 0.006;
    n.decay = 0.015;
    n.release = 0.02;
    n.gain = gain;
    AddNoise(out, start, n, rng, true);
}

// A small stereo room: parallel damped combs and two allpasses per side.
class Room {
public:
    explicit Room(int spread) {
        const int combs[] = {1557, 1617, 1491, 1422};
        const int passes[] = {556, 441};
        for (int i = 0; i < 4; ++i)
            _comb[static_cast<std::size_t>(i)].line.assign(
                static_cast<std::size_t>(combs[i] + spread), 0.0);
        for (int i = 0; i < 2; ++i)
            _pass[static_cast<std::size_t>(i)].line.assign(
                static_cast<std::size_t>(passes[i] + spread), 0.0);
    }
    double Process(double x) {
        double sum = 0;
        for (Line& c : _comb) {
            double& slot = c.line[c.pos];
            const double y = slot;
            c.low = y * 0.65 + c.low * 0.35;  // damping: highs die first
            slot = x + c.low * 0.78;
            c.pos = (c.pos + 1) % c.line.size();
            sum += y;
        }
        for (Line& a : _pass) {
            double& slot = a.line[a.pos];
            const double y = slot - sum * 0.5;
            slot = sum + y * 0.5;
            a.pos = (a.pos + 1) % a.line.size();
            sum = y;
        }
        return sum * 0.25;
    }

private:
    struct Line {
        std::vector<double> line;
        std::size_t pos = 0;
        double low = 0;
    };
    std::array<Line, 4> _comb;
    std::array<Line, 2> _pass;
};

void Pan(Stereo& mix, const Mono& stem, double pan, double gain) {
    const double angle = (pan + 1) * kPi / 4;
    const double l = std::cos(angle) * gain, r = std::sin(angle) * gain;
    for (std::size_t i = 0; i < stem.size(); ++i) {
        mix.left[i] += stem[i] * l;
        mix.right[i] += stem[i] * r;
    }
}

}  // namespace

double MusicSeconds() {
    return kBars * kBar;
}

Stereo MakeMusic() {
    Rng rng(4242);
    const Mono empty = Silence(MusicSeconds());
    Mono keys = empty, padL = empty, padR = empty, bass = empty, melody = empty, bells = empty,
         drums = empty, shaker = empty;

    for (int bar = 0; bar < kBars; ++bar) {
        const Chord& c = kChords[bar];
        // Keys: a gently pushed rhythm, each chord rolled by a few milliseconds.
        const double hits[][2] = {{0, 1.5}, {1.5, 1}, {2.5, 0.5}, {3, 1}};
        for (const auto& h : hits)
            for (int n = 0; n < 3; ++n)
                Keys(keys, At(bar, h[0]) + 0.008 * n, c.keys[static_cast<std::size_t>(n)], h[1],
                     h[0] == 0 ? 0.32 : 0.22);
        for (int n = 0; n < 3; ++n) {
            Pad(padL, At(bar, 0), c.keys[static_cast<std::size_t>(n)] + 12, kBar, 0.08, 5);
            Pad(padR, At(bar, 0), c.keys[static_cast<std::size_t>(n)] + 12, kBar, 0.08, -5);
        }
        // Bass: root, a push on the and of two, the fifth, a pickup an octave up.
        Bass(bass, At(bar, 0), c.root, 1.2, 0.8);
        Bass(bass, At(bar, 1.5), c.root, 0.45, 0.55);
        Bass(bass, At(bar, 2), c.root + 7, 1.2, 0.7);
        Bass(bass, At(bar, 3.5), c.root + 12, 0.45, 0.5);
        // Drums: kick on one and three, a snap on two and four, shaker eighths.
        Kick(drums, At(bar, 0), 0.9);
        Kick(drums, At(bar, 2), 0.75);
        if (bar % 4 == 3) Kick(drums, At(bar, 3.5), 0.45);
        Snap(drums, At(bar, 1), 0.5, rng);
        Snap(drums, At(bar, 3), 0.5, rng);
        if (bar == kBars - 1) {
            Snap(drums, At(bar, 3.5), 0.3, rng);
            Snap(drums, At(bar, 3.75), 0.38, rng);
        }
        for (int e = 0; e < 8; ++e)
            Shaker(shaker, At(bar, 0.5 * e), (e % 2 ? 0.5 : 0.3) * rng.Range(0.85, 1.0), rng);
        // Bells answer the melody in the second half, on the chord's top note.
        if (bar >= 8) {
            Bell(bells, At(bar, 1.5), MidiToHz(c.keys[2] + 24), 1.2, 0.16, true);
            Bell(bells, At(bar, 3.5), MidiToHz(c.keys[1] + 24), 0.9, 0.11, true);
        }
    }
    for (const Note& n : kMelody)
        Mallet(melody, At(n.bar, n.beat), MidiToHz(n.pitch), n.beats * kBeat + 0.4, 0.5, true);

    Stereo mix{empty, empty};
    Pan(mix, keys, -0.25, 0.55);
    Pan(mix, padL, -0.8, 0.5);
    Pan(mix, padR, 0.8, 0.5);
    Pan(mix, bass, 0, 0.55);
    Pan(mix, melody, 0.15, 0.5);
    Pan(mix, bells, 0.45, 0.5);
    Pan(mix, drums, 0, 0.45);
    Pan(mix, shaker, 0.35, 0.2);

    // The room hears keys, melody and bells; it runs over the loop three times and the last
    // pass is kept, so its tail from the end is already in the start.
    Mono send = empty;
    for (std::size_t i = 0; i < send.size(); ++i)
        send[i] = keys[i] * 0.3 + melody[i] * 0.4 + bells[i] * 0.5 + padL[i] * 0.2;
    Room left(0), right(23);
    for (int pass = 0; pass < 3; ++pass)
        for (std::size_t i = 0; i < send.size(); ++i) {
            const double l = left.Process(send[i]), r = right.Process(send[i]);
            if (pass == 2) {
                mix.left[i] += l * 0.6;
                mix.right[i] += r * 0.6;
            }
        }

    // One gain for both sides, leaving headroom for the codec's overshoot.
    const double peak = std::max(Peak(mix.left), Peak(mix.right));
    const double scale = DbToGain(-3) / peak;
    for (std::size_t i = 0; i < send.size(); ++i) {
        mix.left[i] *= scale;
        mix.right[i] *= scale;
    }
    return mix;
}

}  // namespace soundgen
