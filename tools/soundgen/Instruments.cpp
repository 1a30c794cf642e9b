/*
 * Recipes for struck sounds: each function fills in a Tone with its partials and mixes it into the
 * buffer through AddTone. Lengths, decays and releases are mostly multiples of one argument, so a
 * sound keeps its shape when stretched. Knock alone adds noise and so advances the caller's Rng.
 */
#include "tools/soundgen/Instruments.h"

#include <cmath>

namespace soundgen {

void Knock(Mono& out, double start, double freq, double gain, double decayScale, Rng& rng) {
    Tone body;
    body.freq = freq;
    body.length = 0.16 * decayScale + 0.02;
    body.attack = 0.0008;
    body.release = 0.02;
    body.decay = 0.05 * decayScale;
    body.gain = gain;
    // Higher modes die sooner, so the knock starts bright and ends on its fundamental.
    body.partials = {{1, 1, 0.05 * decayScale},
                     {2.76, 0.45, 0.025 * decayScale},
                     {5.40, 0.2, 0.012 * decayScale},
                     {8.93, 0.08, 0.006 * decayScale}};
    AddTone(out, start, body);
    Noise click;
    click.fromHz = click.toHz = freq * 7;
    click.q = 1.2;
    click.length = 0.012;
    click.decay = 0.003;
    click.release = 0.004;
    click.gain = gain * 0.9;
    AddNoise(out, start, click, rng);
}

void Thump(Mono& out, double start, double fromHz, double toHz, double decay, double gain,
           bool wrap) {
    Tone t;
    t.freq = fromHz;
    // The ratio in semitones, negative for a fall: 110 to 48 Hz gives about -14.4. Both
    // frequencies must be above zero.
    t.glide = 12 * std::log2(toHz / fromHz);
    t.glideTime = decay * 1.5;
    t.length = decay * 5;
    t.attack = 0.002;
    t.decay = decay;
    t.release = decay;
    t.gain = gain;
    t.partials = {{1, 1}, {2, 0.25, decay * 0.5}};
    AddTone(out, start, t, wrap);
}

void Bell(Mono& out, double start, double freq, double length, double gain, bool wrap) {
    Tone t;
    // Starts 0.6 semitones flat, exactly what the glide adds, so the bell settles on freq after 30
    // ms.
    t.freq = freq * std::pow(2.0, -0.6 / 12);
    t.glide = 0.6;
    t.glideTime = 0.03;
    t.length = length;
    t.attack = 0.003;
    t.decay = length * 0.35;
    t.release = length * 0.25;
    t.gain = gain;
    // The twin is 6 cents up, which at 880 Hz beats about 3 times a second.
    t.partials = {{1, 1},
                  {2, 0.32, length * 0.18},
                  {3, 0.12, length * 0.1},
                  {4.07, 0.06, length * 0.05},
                  {1, 0.25, length * 0.4, 6}};  // a slightly sharp twin: a slow beat
    AddTone(out, start, t, wrap);
}

void Mallet(Mono& out, double start, double freq, double length, double gain, bool wrap) {
    Tone t;
    t.freq = freq;
    t.length = length;
    t.attack = 0.002;
    t.decay = length * 0.3;
    t.release = length * 0.3;
    t.gain = gain;
    // The upper two partials have fixed decays, so the strike stays equally short for any note
    // length. Above 2160 Hz the tenth harmonic passes AddTone's limit and drops out.
    t.partials = {{1, 1}, {4, 0.18, 0.05}, {10, 0.04, 0.012}, {2, 0.08, length * 0.12}};
    AddTone(out, start, t, wrap);
}

void Pop(Mono& out, double start, double freq, double gain) {
    Tone t;
    t.freq = freq;
    t.glide = 12;
    t.glideTime = 0.045;
    t.length = 0.12;
    t.attack = 0.002;
    t.decay = 0.035;
    t.release = 0.03;
    t.gain = gain;
    t.partials = {{1, 1}, {2, 0.15}};
    AddTone(out, start, t);
}

}  // namespace soundgen
