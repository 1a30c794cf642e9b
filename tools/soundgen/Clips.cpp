/*
 * Builds the game's sound effects in code. Each recipe starts from a silent buffer of fixed
 * length, layers tones, bells, knocks and noise into it at given times in seconds, and calls
 * Finish once everything is mixed. Recipes with random parts seed their own Rng with a fixed
 * number, so editing one leaves the random draws of the others alone. MakeEffectClips runs them
 * all and pairs the samples with an id and a file name, while VoiceCap works from the id alone.
 */
#include "tools/soundgen/Clips.h"

#include <cmath>

#include "tools/soundgen/Instruments.h"

namespace soundgen {

namespace {

// The merge ladder: a major pentatonic scale from G4 up, so overlapping merges never clash.
constexpr double kMergeNotes[] = {67, 69, 72, 74, 76, 79, 81, 84, 86, 88, 91};

// variant runs from 0 to 2 and scales the frequencies of all layers together by 0.94, 1 or 1.06,
// so repeated shots differ slightly but keep their character.
Mono Shot(int variant) {
    Rng rng(100 + variant);
    const double tilt = 1 + 0.06 * (variant - 1);
    Mono s = Silence(0.24);
    Noise swish;
    swish.q = 1.4;
    swish.fromHz = 700 * tilt;
    swish.toHz = 3600 * tilt;
    swish.length = 0.2;
    swish.attack = 0.012;
    swish.decay = 0.06;
    swish.release = 0.06;
    swish.gain = 0.9;
    // The noise and the knock draw from the same rng in call order, so swapping them or adding a
    // random layer before them changes their samples.
    AddNoise(s, 0, swish, rng);
    Thump(s, 0, 175 * tilt, 85 * tilt, 0.035, 0.8);
    Knock(s, 0.004, 820 * tilt, 0.25, 0.5, rng);
    Finish(s, -3);
    return s;
}

Mono Collide(int variant) {
    Rng rng(200 + variant);
    // One pitch for each variant: variant is the index, so it must stay within 0 to 3, and a
    // further variant needs an entry here.
    constexpr double kPitch[] = {390, 430, 470, 355};
    Mono s = Silence(0.18);
    Knock(s, 0, kPitch[variant], 1, 1 - 0.1 * variant, rng);
    Thump(s, 0, kPitch[variant] * 0.5, kPitch[variant] * 0.4, 0.02, 0.35);
    Finish(s, -4);
    return s;
}

Mono Drop(int variant) {
    Rng rng(300 + variant);
    const double tilt = 1 + 0.05 * (variant - 1);
    Mono s = Silence(0.32);
    Thump(s, 0, 125 * tilt, 58 * tilt, 0.06, 1);
    Noise scuff;
    scuff.mode = Svf::Mode::Low;
    scuff.q = 0.8;
    scuff.fromHz = 1400;
    scuff.toHz = 300;
    scuff.length = 0.12;
    scuff.decay = 0.03;
    scuff.release = 0.05;
    scuff.gain = 1.2;
    AddNoise(s, 0, scuff, rng);
    Knock(s, 0.002, 250 * tilt, 0.45, 1.3, rng);
    // Works on the mixed layers, so they distort together. It changes the level, hence Finish
    // comes after it.
    Saturate(s, 1.5);
    Finish(s, -3);
    return s;
}

// Merges grow with the number: higher on the ladder, longer, and from 16 on with a fifth, an
// octave, a sparkle run, a low thump and shimmering noise, in that order.
Mono Merge(int step) {
    Rng rng(400 + step);
    // step must be 0 to 10, one for each entry of the ladder; it stands for the number 2 << step,
    // from 2 to 2048.
    const double note = MidiToHz(kMergeNotes[step]);
    const double length = 0.55 + 0.08 * step;
    Mono s = Silence(length + 0.05);
    Pop(s, 0, note * 0.5, 0.7);
    Bell(s, 0.012, note, length, 0.8);
    // The layers enter by step: the fifth at 3 (number 16), the sparkle run at 4 (32), the thump
    // at 5 (64), the octave at 6 (128) and the shimmer at 7 (256).
    if (step >= 3) Bell(s, 0.03, note * 1.5, length * 0.8, 0.3);
    if (step >= 6) Bell(s, 0.05, note * 2, length * 0.7, 0.22);
    if (step >= 4) {
        const double run[] = {2, 2.5198, 2.9966, 4};  // octave, major tenth, twelfth, two octaves
        // Two notes for steps 4 and 5, three for 6 and 7, all four from 8 on.
        const int notes = step >= 8 ? 4 : step >= 6 ? 3 : 2;
        for (int i = 0; i < notes; ++i)
            Bell(s, 0.07 + 0.055 * i, note * run[i], 0.3, 0.12 + 0.015 * step);
    }
    if (step >= 5) Thump(s, 0, 150, 70, 0.05 + 0.01 * step, 0.15 + 0.05 * step);
    if (step >= 7) {
        Noise shimmer;
        shimmer.mode = Svf::Mode::High;
        shimmer.fromHz = shimmer.toHz = 6500;
        shimmer.length = length * 0.8;
        shimmer.attack = 0.05;
        shimmer.decay = length * 0.25;
        shimmer.release = 0.1;
        // Counts from the step before the shimmer first sounds, so it enters quietly at 0.04 and
        // reaches 0.16 at step 10.
        shimmer.gain = 0.04 * (step - 6);
        AddNoise(s, 0.03, shimmer, rng);
    }
    Finish(s, -4 + 0.3 * step);
    return s;
}

// The generic merges: a pop, a rolled triad, a chord on a rising whoosh, and a full fanfare.
Mono MergeSize(int size) {
    Rng rng(500 + size);
    // Each size starts a whole tone higher: notes 72, 74, 76 and 78 for sizes 0 to 3. The length
    // grows alongside, from 0.5 to 1.55 seconds.
    const double root = MidiToHz(72 + 2 * size);
    const double length = 0.5 + 0.35 * size;
    Mono s = Silence(length + 0.1);
    Pop(s, 0, root * 0.5, 0.8);
    // Frequency ratios of a tempered major chord: root, third, fifth and octave. Size 1 stops
    // before the octave, and size 0 plays the root alone.
    const double chord[] = {1, 1.2599, 1.4983, 2};
    const int notes = size == 0 ? 1 : size == 1 ? 3 : 4;
    for (int i = 0; i < notes; ++i)
        Bell(s, 0.015 + 0.03 * i, root * chord[i], length, 0.7 - 0.1 * i);
    if (size >= 2) {
        Noise whoosh;
        whoosh.q = 1.2;
        whoosh.fromHz = 400;
        whoosh.toHz = 5000;
        whoosh.length = 0.35 + 0.1 * size;
        whoosh.attack = 0.15;
        whoosh.decay = 0.2;
        whoosh.release = 0.15;
        whoosh.gain = 0.35;
        AddNoise(s, 0, whoosh, rng);
        Thump(s, 0, 160, 55, 0.08 + 0.04 * size, 0.6);
    }
    if (size >= 3) {
        // The same chord again an octave higher, starting at 0.18 seconds when the first roll is
        // over, as a second wave for the largest size.
        for (int i = 0; i < 4; ++i)
            Bell(s, 0.18 + 0.06 * i, root * 2 * chord[i], 0.45, 0.22);
        AddCrackle(s, 0.1, length * 0.7, 50, 0.12, 0.004, rng);
    }
    Finish(s, -3 + 0.6 * size);
    return s;
}

Mono BombShot() {
    Rng rng(600);
    Mono s = Silence(0.48);
    AddCrackle(s, 0, 0.38, 160, 0.35, 0.0025, rng);
    Noise hiss;
    hiss.mode = Svf::Mode::High;
    // This band climbs while the low one further down falls from 1200 to 250, so the two noises
    // move apart.
    hiss.fromHz = 3500;
    hiss.toHz = 5500;
    hiss.length = 0.42;
    hiss.attack = 0.01;
    hiss.decay = 0.18;
    hiss.release = 0.1;
    hiss.gain = 0.3;
    AddNoise(s, 0, hiss, rng);
    Thump(s, 0, 150, 55, 0.06, 1);
    Noise thoomp;
    thoomp.mode = Svf::Mode::Low;
    thoomp.fromHz = 1200;
    thoomp.toHz = 250;
    thoomp.length = 0.18;
    thoomp.decay = 0.05;
    thoomp.release = 0.06;
    thoomp.gain = 0.9;
    AddNoise(s, 0, thoomp, rng);
    Finish(s, -3);
    return s;
}

Mono BombExplosion() {
    Rng rng(700);
    Mono s = Silence(1.5);
    Thump(s, 0, 95, 30, 0.3, 1.1);
    Noise blast;
    blast.mode = Svf::Mode::Low;
    blast.q = 0.7;
    blast.fromHz = 6000;
    blast.toHz = 140;
    blast.length = 1.4;
    blast.attack = 0.003;
    blast.decay = 0.28;
    blast.release = 0.3;
    blast.gain = 1.6;
    AddNoise(s, 0, blast, rng);
    Noise crack;
    // Equal ends keep this short burst at one frequency, unlike the blast, which sweeps from 6000
    // down to 140 over 1.4 seconds.
    crack.fromHz = crack.toHz = 1500;
    crack.q = 0.9;
    crack.length = 0.06;
    crack.decay = 0.015;
    crack.release = 0.02;
    crack.gain = 1.2;
    AddNoise(s, 0, crack, rng);
    AddCrackle(s, 0.08, 0.9, 55, 0.3, 0.004, rng);
    // Must follow every layer, so that blast, crack and crackle are driven together, and precede
    // Finish, which sets the end result.
    Saturate(s, 2.2);
    Finish(s, -1);
    return s;
}

Mono HeartShot() {
    Rng rng(800);
    Mono s = Silence(0.55);
    Pop(s, 0, MidiToHz(72), 0.5);
    // A C major triad, one note every 0.05 seconds. The last starts at 0.12 and lasts 0.4, which
    // just fits the 0.55 second buffer.
    const double notes[] = {84, 88, 91};
    for (int i = 0; i < 3; ++i)
        Bell(s, 0.02 + 0.05 * i, MidiToHz(notes[i]), 0.4, 0.45);
    Noise whoosh;
    whoosh.q = 1.5;
    whoosh.fromHz = 1500;
    whoosh.toHz = 7000;
    whoosh.length = 0.32;
    whoosh.attack = 0.08;
    whoosh.decay = 0.12;
    whoosh.release = 0.1;
    whoosh.gain = 0.25;
    AddNoise(s, 0, whoosh, rng);
    Finish(s, -3);
    return s;
}

Mono HeartExplosion() {
    Rng rng(900);
    Mono s = Silence(1.4);
    const double chord[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i)
        Bell(s, 0.025 * i, MidiToHz(chord[i]), 1.2, 0.55);
    // Glitter: short high pings on the pentatonic scale, thinning out.
    const double glitter[] = {96, 98, 100, 103, 105, 108};
    for (int i = 0; i < 22; ++i) {
        // The power pulls the pings towards the start: a draw of 0.5 lands at 0.34 seconds, not
        // 0.49. Draws from 0 to 1 keep the time below 0.94 or at it, so the gain factor 1 - at
        // stays positive.
        const double at = 0.04 + 0.9 * std::pow(rng.Uniform(), 1.6);
        const double n = glitter[rng.Next() % 6];
        Bell(s, at, MidiToHz(n), 0.18, 0.09 * (1 - at));
    }
    Noise whoosh;
    whoosh.q = 1;
    whoosh.fromHz = 800;
    whoosh.toHz = 5000;
    whoosh.length = 0.5;
    whoosh.attack = 0.01;
    whoosh.decay = 0.15;
    whoosh.release = 0.2;
    whoosh.gain = 0.35;
    AddNoise(s, 0, whoosh, rng);
    Thump(s, 0, 220, 110, 0.07, 0.5);
    Finish(s, -1.5);
    return s;
}

// The second variant lowers the blip from 1350 to 1200 but raises the knock from 600 to 660, so
// the two differ in colour as well as pitch.
Mono Button(int variant) {
    Rng rng(1000 + variant);
    Mono s = Silence(0.09);
    Tone blip;
    blip.freq = variant == 0 ? 1350 : 1200;
    blip.glide = -10;
    blip.glideTime = 0.03;
    blip.length = 0.08;
    blip.attack = 0.001;
    blip.decay = 0.02;
    blip.release = 0.03;
    blip.partials = {{1, 1}, {2, 0.12}};
    AddTone(s, 0, blip);
    Knock(s, 0, 600 + 60 * variant, 0.3, 0.4, rng);
    Finish(s, -3, 0.5, 4);
    return s;
}

Mono BoosterClick() {
    Rng rng(1100);
    Mono s = Silence(0.32);
    Pop(s, 0, MidiToHz(76), 0.4);
    Bell(s, 0.005, MidiToHz(88), 0.22, 0.6);
    // Seven semitones, a fifth, above the first bell and 0.06 seconds later, which makes the click
    // rise.
    Bell(s, 0.065, MidiToHz(95), 0.25, 0.5);
    Knock(s, 0, 700, 0.2, 0.4, rng);
    Finish(s, -3);
    return s;
}

// A soft reed-like note (odd partials) for the end of a run: falling, friendly, not harsh.
void Reed(Mono& s, double at, double note, double length, double gain, double glide) {
    Tone t;
    t.freq = MidiToHz(note);
    t.length = length;
    t.attack = 0.02;
    t.decay = length * 0.6;
    t.release = length * 0.35;
    t.glide = glide;
    t.glideTime = length * 0.8;
    // Only a gliding note gets vibrato; in EndGame that is the long last one, and the short notes
    // before it stay steady.
    t.vibratoCents = glide != 0 ? 18 : 0;
    t.vibratoHz = 5.5;
    t.gain = gain;
    t.partials = {{1, 1}, {2, 0.15}, {3, 0.28}, {5, 0.1, length * 0.3}, {7, 0.04, length * 0.2}};
    AddTone(s, at, t);
}

Mono EndGame() {
    Mono s = Silence(1.9);
    // Falls through a C major chord: 72, 67, 64, 60. The short notes start sooner than the
    // previous one ends, so they join, and the last ends at 1.88 seconds, inside the 1.9 second
    // buffer.
    Reed(s, 0.0, 72, 0.3, 0.6, 0);
    Reed(s, 0.22, 67, 0.3, 0.6, 0);
    Reed(s, 0.44, 64, 0.32, 0.6, 0);
    Reed(s, 0.68, 60, 1.2, 0.7, -2);
    // A low open fifth underneath, so the fall lands softly.
    Bell(s, 0.68, MidiToHz(48), 1.2, 0.3);
    Bell(s, 0.7, MidiToHz(55), 1.1, 0.18);
    Finish(s, -2);
    return s;
}

Mono NewLevel() {
    Rng rng(1300);
    Mono s = Silence(1.5);
    const double run[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i)
        Mallet(s, 0.09 * i, MidiToHz(run[i]), 0.5, 0.55);
    const double chord[] = {72, 76, 79, 84, 88};
    // The chord starts at 0.36 seconds, where a fifth mallet stroke would fall after the run's
    // steps of 0.09, so it arrives on the beat. The 0.012 stagger rolls it slightly.
    for (int i = 0; i < 5; ++i)
        Bell(s, 0.36 + 0.012 * i, MidiToHz(chord[i]), 1.1, 0.3);
    Pop(s, 0.36, MidiToHz(72), 0.4);
    AddCrackle(s, 0.4, 0.6, 40, 0.08, 0.004, rng);
    Finish(s, -1.5);
    return s;
}

}  // namespace

// Variants share an id and so get the same cap. The rfind call with position 0 is a prefix test
// that covers the whole interface group; an id matching neither test gets 4.
int VoiceCap(const std::string& id) {
    if (id == "SOUND_CUBE_COLLIDE" || id == "SOUND_CUBE_DROP") return 3;
    if (id.rfind("SOUND_UI_", 0) == 0) return 2;
    return 4;
}

std::vector<Clip> MakeEffectClips() {
    std::vector<Clip> clips;
    auto add = [&](std::string id, std::string file, Mono samples) {
        clips.push_back({std::move(id), std::move(file), std::move(samples)});
    };
    // Variants repeat the id and differ only in the file name, which counts from 1 while the
    // recipe counts from 0.
    for (int v = 0; v < 3; ++v)
        add("SOUND_CUBE_SHOT", "cube_shot_" + std::to_string(v + 1) + ".wav", Shot(v));
    for (int v = 0; v < 4; ++v)
        add("SOUND_CUBE_COLLIDE", "cube_collide_" + std::to_string(v + 1) + ".wav", Collide(v));
    for (int v = 0; v < 3; ++v)
        add("SOUND_CUBE_DROP", "cube_drop_" + std::to_string(v + 1) + ".wav", Drop(v));
    // The bound of 11 must match the length of the merge ladder; the last step names the number
    // 2048.
    for (int step = 0; step < 11; ++step) {
        const std::string n = std::to_string(2 << step);
        add("SOUND_CUBE_MERGE" + n, "cube_merge_" + n + ".wav", Merge(step));
    }
    // Both lists are read with the index that is also passed to MergeSize, so their order has to
    // follow its sizes 0 to 3.
    const char* sizes[] = {"SMALL", "MEDIUM", "LARGE", "MAXIMUM"};
    const char* files[] = {"small", "medium", "large", "maximum"};
    for (int i = 0; i < 4; ++i)
        add(std::string("SOUND_CUBE_MERGE_") + sizes[i],
            std::string("cube_merge_") + files[i] + ".wav", MergeSize(i));
    add("SOUND_HEART_SHOT", "heart_shot.wav", HeartShot());
    add("SOUND_HEART_EXPLOSION", "heart_explosion.wav", HeartExplosion());
    add("SOUND_BOMB_SHOT", "bomb_shot.wav", BombShot());
    add("SOUND_BOMB_EXPLOSION", "bomb_explosion.wav", BombExplosion());
    for (int v = 0; v < 2; ++v)
        add("SOUND_UI_BUTTON", "ui_button_" + std::to_string(v + 1) + ".wav", Button(v));
    add("SOUND_UI_BOOSTER_CLICK", "ui_booster_click.wav", BoosterClick());
    add("SOUND_UI_END_GAME_WINDOW", "ui_end_game.wav", EndGame());
    add("SOUND_UI_NEW_LEVEL_WINDOW", "ui_new_level.wav", NewLevel());
    return clips;
}

}  // namespace soundgen
