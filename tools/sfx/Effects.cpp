/*
 * Builds short sound effects in code: each recipe mixes tones, noise and struck sounds into one
 * buffer at set times, and many finish by adding reverb. The table at the end ties a name to its
 * recipe, length and peak level, and RenderEffect is the way in: it makes the buffer, seeds the
 * random source from the name, runs the recipe and then the mastering steps. Random draws share
 * one sequence within a recipe, so adding, removing or moving a draw changes what is drawn after
 * it. Levels inside a recipe are relative, since the final peak is scaled to the table's value.
 */
#include "Effects.h"

#include <algorithm>
#include <cmath>

#include "Voices.h"

namespace sfx {
namespace {

using Mode = Svf::Mode;

// ---- shared pieces ---------------------------------------------------------------------

void WithReverb(Buffer& b, double room, double damping, double wet) {
    // The copy holds the untouched mix, and the reverb is added on top of it, so wet sets how much
    // reverb joins and the direct sound keeps its level. Sounds mixed in after this call stay dry,
    // which is why recipes call it last.
    Buffer dry = b;
    AddReverb(dry, b, room, damping, wet);
}

void Ping(Buffer& b, double t, int midi, double amp, double tau) {
    AddStruck(b, t, MidiHz(midi), amp, tau, GlockPartials());
}

// A bell-like sparkle: high glockenspiel notes of the major pentatonic at random moments.
void AddSparkles(Buffer& b, double t0, double spread, int count, double amp, Rng& rng) {
    static constexpr int kNotes[] = {88, 91, 93, 96, 98, 100, 103};  // E6 .. G7
    for (int k = 0; k < count; ++k) {
        // Each note gets its own slot and a random place inside it, so notes scatter without
        // bunching up. With spread 0.45 and count 7 a slot is about 0.064 s, and note 2 falls
        // between 0.129 and 0.193 s.
        double t = t0 + spread * k / count + rng.Range(0.0, spread / count);
        double level = amp * rng.Range(0.55, 1.0) * (1.0 - 0.4 * k / count);
        // Int excludes its upper bound, so 7 has to match the length of kNotes.
        Ping(b, t, kNotes[rng.Int(0, 7)], level, rng.Range(0.08, 0.16));
    }
}

// Resonance frequencies in hertz: the first two move from their From to their To value over the
// voice, the third stays put.
struct Formant {
    double f1From, f1To, f2From, f2To, f3;
};

// A voice through three band-pass formants gliding between two vowels: the crowd's "yay"
// and the sad "aww". The source is a soft saw, so the result is breathy rather than buzzy.
void AddVoice(Buffer& b, double t0, double seconds, const Curve& hz, const Curve& amp,
              const Formant& f, double vibratoHz, double vibratoCents) {
    // The source is rendered apart at full level because it has to pass the filters before it is
    // mixed into b.
    Buffer src(b.rate, seconds);
    auto pitch = [&](double t) {
        double depth = std::min(1.0, t / 0.3);
        // There are 1200 cents in an octave: 35 cents at full depth swing the frequency by a
        // factor of about 1.02 either way.
        return hz(t) *
               std::pow(2.0, depth * vibratoCents / 1200.0 * std::sin(kTwoPi * vibratoHz * t));
    };
    AddOsc(src, 0.0, seconds, Wave::Saw, pitch, Hold(1.0), 4000.0);
    Svf b1(Mode::Band, 5.0), b2(Mode::Band, 7.0), b3(Mode::Band, 9.0);
    size_t start = b.At(t0);
    for (size_t i = 0; i < src.Frames(); ++i) {
        double t = static_cast<double>(i) / b.rate;
        double x = std::min(1.0, t / seconds);
        double f1 = f.f1From + (f.f1To - f.f1From) * x;
        double f2 = f.f2From + (f.f2To - f.f2From) * x;
        // The filters sum with falling weights, so the lowest formant leads. Their Band gain grows
        // with q, so changing a q also shifts this balance.
        float v = b1.Process(src.s[i], f1, b.rate) + 0.55f * b2.Process(src.s[i], f2, b.rate) +
                  0.2f * b3.Process(src.s[i], f.f3, b.rate);
        // The envelope comes after the filters and runs on the voice's own time, which starts at 0
        // whatever t0 is.
        b.Add(start + i, static_cast<float>(v * amp(t)));
    }
}

// Hand claps at random moments; density and loudness follow `shape(t)` (0..1).
void AddApplause(Buffer& b, double t0, double seconds, double perSecond, double amp,
                 const Curve& shape, Rng& rng) {
    // Time moves on inside the body, before the continue, so a rejected clap still brings the loop
    // nearer its end.
    for (double t = 0.0; t < seconds;) {
        // Exponential gaps make the claps independent of each other, on average 1 / perSecond
        // apart: about 22 ms at 45 per second. Uniform() stays below 1, so the logarithm never
        // sees 0.
        t += -std::log(1.0 - rng.Uniform()) / perSecond;
        double level = shape(t);
        // Keeps a clap with probability level. As loudness is scaled by level too, a shape of 0.5
        // keeps about half of the claps and plays them at half strength.
        if (t >= seconds || rng.Uniform() > level) continue;
        double hz = rng.Range(800.0, 2400.0);
        double a = amp * level * rng.Range(0.45, 1.0);
        AddNoise(b, t0 + t, 0.06, rng, Mode::Band, Hold(hz), 1.3,
                 Hit(0.0006, rng.Range(0.005, 0.011), a));
    }
    AddNoise(b, t0, seconds, rng, Mode::Band, Hold(1600.0), 0.5,
             [&](double t) { return 0.05 * amp * shape(t); });
}

// A sine-squared hump: 0 at both ends, 1 in the middle and 0.5 at a quarter of the length, so
// sounds shaped by it start and stop without a click.
double SinePulse(double t, double length) {
    if (t <= 0.0 || t >= length) return 0.0;
    double s = std::sin(kPi * t / length);
    return s * s;
}

// ---- the effects, in index order --------------------------------------------------------

void Click(Buffer& b, Rng& rng) {
    AddOsc(b, 0.0, 0.05, Wave::Sine, Glide(1900.0, 950.0, 0.012), Hit(0.0008, 0.009, 0.9));
    AddOsc(b, 0.0, 0.03, Wave::Sine, Glide(3800.0, 1900.0, 0.01), Hit(0.0005, 0.004, 0.2));
    AddNoise(b, 0.0, 0.01, rng, Mode::High, Hold(4000.0), 0.7, Hit(0.0002, 0.0015, 0.25));
}

void Pop(Buffer& b, Rng&) {
    AddOsc(b, 0.0, 0.14, Wave::Sine, Glide(380.0, 1250.0, 0.05), Hit(0.002, 0.035, 0.9));
    AddOsc(b, 0.0, 0.1, Wave::Triangle, Glide(190.0, 625.0, 0.05), Hit(0.002, 0.025, 0.2));
}

void Sparkle(Buffer& b, Rng& rng) {
    AddSparkles(b, 0.0, 0.45, 7, 0.5, rng);
    AddNoise(b, 0.0, 0.5, rng, Mode::High, Hold(7000.0), 0.7,
             [](double t) { return 0.06 * SinePulse(t, 0.5); });
    WithReverb(b, 0.6, 0.4, 0.35);
}

void Whoosh(Buffer& b, Rng& rng) {
    const double len = 0.55;
    auto sweep = [=](double t) {
        double x = t / len;
        // The min() holds the sine at its end once x passes 0.83. The centre climbs from 350 Hz to
        // about 2360 Hz at 42% of the length and is back at 350 Hz by 83%.
        return 350.0 + 2300.0 * std::sin(kPi * std::min(1.0, x * 1.2)) * (1.0 - 0.3 * x);
    };
    auto level = [=](double t) { return 0.9 * std::pow(SinePulse(t, len), 1.3); };
    AddNoise(b, 0.0, len, rng, Mode::Band, sweep, 1.4, level);
    AddNoise(b, 0.0, len, rng, Mode::Low, Hold(500.0), 0.7,
             [=](double t) { return 0.3 * SinePulse(t, len); });
}

void SwooshSlide(Buffer& b, Rng& rng) {
    const double len = 0.35;
    auto level = [=](double t) { return std::pow(SinePulse(t * 1.25, len), 0.7) * 0.8; };
    AddNoise(b, 0.0, len, rng, Mode::Band, Glide(700.0, 4500.0, len), 1.6, level);
    AddOsc(b, 0.0, len, Wave::Sine, Glide(300.0, 900.0, len),
           [=](double t) { return 0.12 * SinePulse(t, len); });
}

void Bubble(Buffer& b, Rng&) {
    const double at[] = {0.0, 0.07, 0.15};
    const double hz[] = {480.0, 700.0, 590.0};
    // Three rising blips at uneven times and pitches, each 0.15 softer than the one before: 0.8,
    // 0.65, 0.5.
    for (int k = 0; k < 3; ++k) {
        AddOsc(b, at[k], 0.12, Wave::Sine, Glide(hz[k], hz[k] * 2.3, 0.06),
               Hit(0.002, 0.03, 0.8 - 0.15 * k));
    }
}

void DrumRoll(Buffer& b, Rng& rng) {
    const double rollEnd = 1.55;
    int hand = 0;
    for (double t = 0.0; t < rollEnd; ++hand) {
        double x = t / rollEnd;
        // Grows from 0.22 towards 0.82 along the roll; odd strokes are 12% softer, like a weaker
        // second hand.
        double level = (0.22 + 0.6 * std::pow(x, 1.5)) * (hand % 2 ? 0.88 : 1.0);
        AddNoise(b, t, 0.15, rng, Mode::Band, Hold(2600.0), 0.8, Hit(0.0008, 0.03, level));
        AddOsc(b, t, 0.06, Wave::Triangle, Glide(260.0, 190.0, 0.03),
               Hit(0.001, 0.02, level * 0.4));
        // The stroke rate climbs from 14 towards 23 per second, so gaps shrink from about 71 ms to
        // 43 ms.
        t += 1.0 / (14.0 + 9.0 * x);
    }
    // Kick, snare and crash share one start time just after the roll, so they land as a single
    // hit.
    AddKick(b, rollEnd + 0.05, 0.9);
    AddSnare(b, rollEnd + 0.05, 0.7, rng);
    AddCrash(b, rollEnd + 0.05, 0.3, 0.3, rng);
    WithReverb(b, 0.5, 0.5, 0.15);
}

void Cymbal(Buffer& b, Rng& rng) {
    AddCrash(b, 0.0, 0.8, 0.45, rng);
}

void HeartPop(Buffer& b, Rng&) {
    AddOsc(b, 0.0, 0.12, Wave::Sine, Glide(500.0, 900.0, 0.04), Hit(0.002, 0.03, 0.8));
    AddOsc(b, 0.11, 0.14, Wave::Sine, Glide(650.0, 1250.0, 0.045), Hit(0.002, 0.035, 0.9));
    Ping(b, 0.15, 100, 0.18, 0.14);
    WithReverb(b, 0.5, 0.4, 0.2);
}

void MagicWand(Buffer& b, Rng& rng) {
    static constexpr int kRun[] = {84, 88, 91, 96, 100, 103};  // C6 E6 G6 C7 E7 G7
    for (int k = 0; k < 6; ++k) Ping(b, 0.045 * k, kRun[k], 0.45 - 0.03 * k, 0.15);
    AddNoise(b, 0.05, 0.5, rng, Mode::High, Hold(6500.0), 0.7,
             [](double t) { return 0.08 * SinePulse(t, 0.5); });
    AddOsc(b, 0.0, 0.35, Wave::Sine, Glide(800.0, 2400.0, 0.35),
           [](double t) { return 0.07 * SinePulse(t, 0.35); });
    WithReverb(b, 0.6, 0.4, 0.3);
}

void StarDing(Buffer& b, Rng&) {
    Ping(b, 0.0, 91, 0.8, 0.35);   // G6
    Ping(b, 0.0, 98, 0.18, 0.25);  // D7: an open fifth makes it shine
    Ping(b, 0.09, 103, 0.15, 0.2);
    WithReverb(b, 0.55, 0.4, 0.25);
}

void RewardFanfare(Buffer& b, Rng& rng) {
    struct Step {
        double t, len;
        int midi;
    };
    // Start, length and MIDI note. The short run leads up to the long last note at 0.55 s, where
    // the pad, kick and crash come in; moving that note means moving them too.
    static constexpr Step kLead[] = {{0.00, 0.09, 67}, {0.10, 0.09, 72}, {0.20, 0.09, 76},
                                     {0.30, 0.14, 79}, {0.45, 0.09, 76}, {0.55, 0.95, 84}};
    Adsr brass{0.008, 0.12, 0.65, 0.08};
    for (const Step& s : kLead) {
        double hz = MidiHz(s.midi);
        AddVibratoOsc(b, s.t, s.len + brass.r, Wave::Pulse25, hz, Envelope(brass, s.len, 0.28), 5.5,
                      18.0, 0.2, 3200.0);
        AddOsc(b, s.t, s.len + brass.r, Wave::Triangle, Hold(hz * 0.5),
               Envelope(brass, s.len, 0.18));
    }
    Adsr pad{0.03, 0.3, 0.7, 0.35};
    for (int midi : {72, 76, 79}) {
        AddOsc(b, 0.55, 1.3, Wave::Triangle, Hold(MidiHz(midi)), Envelope(pad, 0.9, 0.09));
    }
    AddKick(b, 0.55, 0.5);
    AddCrash(b, 0.55, 0.18, 0.3, rng);
    AddSparkles(b, 0.7, 0.5, 5, 0.25, rng);
    WithReverb(b, 0.6, 0.45, 0.22);
}

void PageFlip(Buffer& b, Rng& rng) {
    const double len = 0.3;
    double flutter = rng.Range(0.0, 1.0);
    auto level = [=](double t) {
        double shape = std::pow(SinePulse(t, len), 0.8);
        // The absolute value doubles the 38 Hz sine to 76 beats per second, moving the level
        // between 55% and 100% of the shape. The random phase is drawn once per sound.
        return 0.7 * shape * (0.55 + 0.45 * std::fabs(std::sin(kTwoPi * 38.0 * t + flutter)));
    };
    AddNoise(b, 0.0, len, rng, Mode::Band, Glide(1500.0, 5200.0, len), 0.8, level);
    AddNoise(b, 0.22, 0.08, rng, Mode::Low, Hold(900.0), 0.7, Hit(0.002, 0.025, 0.5));
}

void CameraShutter(Buffer& b, Rng& rng) {
    static constexpr Partial kLatch[] = {{1.0, 1.0, 1.0}, {1.7, 0.5, 0.6}};
    AddNoise(b, 0.0, 0.02, rng, Mode::High, Hold(2500.0), 0.8, Hit(0.0003, 0.003, 0.8));
    AddStruck(b, 0.0, 3200.0, 0.45, 0.008, kLatch, 0.0004);
    AddNoise(b, 0.01, 0.065, rng, Mode::Band, Hold(900.0), 2.0,
             [](double t) { return 0.15 * SinePulse(t, 0.065); });
    AddNoise(b, 0.085, 0.02, rng, Mode::High, Hold(2200.0), 0.8, Hit(0.0003, 0.004, 0.7));
    AddStruck(b, 0.085, 2600.0, 0.4, 0.01, kLatch, 0.0004);
}

void LoseAww(Buffer& b, Rng&) {
    const Formant aw{700.0, 600.0, 1100.0, 950.0, 2600.0};
    Adsr env{0.04, 0.2, 0.8, 0.18};
    AddVoice(b, 0.0, 0.34, Hold(494.0), Envelope(env, 0.2, 0.9), aw, 6.0, 20.0);
    // Starts at 0.3 s, before the first voice's 0.34 s are over, so the two syllables run
    // together. The slide from 466 to 311 Hz is a falling fifth.
    AddVoice(b, 0.3, 1.0, Glide(466.0, 311.0, 0.85), Envelope(env, 0.75, 1.0), aw, 5.5, 35.0);
    // A soft sine under the voice keeps it round and cute rather than nasal.
    AddOsc(b, 0.0, 0.34, Wave::Sine, Hold(494.0), Envelope(env, 0.2, 0.12));
    // Repeats the voice's pitch and timing; change both together or the layers drift apart.
    AddOsc(b, 0.3, 1.0, Wave::Sine, Glide(466.0, 311.0, 0.85), Envelope(env, 0.75, 0.14));
    Buffer dry = b;
    AddReverb(dry, b, 0.5, 0.5, 0.18);
}

void WinJingle(Buffer& b, Rng& rng) {
    static constexpr int kUp[] = {72, 76, 79, 84};  // C5 E5 G5 C6
    for (int k = 0; k < 4; ++k) {
        Ping(b, 0.09 * k, kUp[k], 0.5, 0.25);
        AddStruck(b, 0.09 * k, MidiHz(kUp[k]), 0.25, 0.3, MusicBoxPartials());
    }
    for (int midi : {88, 91, 96}) Ping(b, 0.4, midi, 0.35, 0.6);
    Adsr lead{0.01, 0.2, 0.6, 0.25};
    AddVibratoOsc(b, 0.4, 0.9, Wave::Triangle, MidiHz(84), Envelope(lead, 0.6, 0.3), 6.0, 15.0,
                  0.15);
    AddSparkles(b, 0.5, 0.6, 6, 0.2, rng);
    WithReverb(b, 0.6, 0.4, 0.3);
}

void ChestOpen(Buffer& b, Rng& rng) {
    // Creak: a stick-slip pulse train whose rate wanders, shaped by two wooden resonances.
    const double creak = 0.62;
    Buffer src(b.rate, creak);
    double wander = rng.Range(0.0, kTwoPi);
    auto rate = [=](double t) {
        // The pitch rises from 95 to about 130 Hz mid-creak and falls back, while wobbling by 12
        // Hz seven times a second. wander shifts that wobble and the grip below by the same phase.
        return 95.0 + 35.0 * std::sin(kPi * t / creak) + 12.0 * std::sin(kTwoPi * 7.0 * t + wander);
    };
    AddOsc(src, 0.0, creak, Wave::Saw, rate, Hold(1.0));
    Svf w1(Mode::Band, 3.0), w2(Mode::Band, 4.0);
    for (size_t i = 0; i < src.Frames(); ++i) {
        double t = static_cast<double>(i) / b.rate;
        // Slow, irregular grip-and-slip of the hinge (a per-sample jitter would just hiss).
        double grip =
            0.75 + 0.25 * std::sin(kTwoPi * 23.0 * t + wander) * std::sin(kTwoPi * 7.0 * t);
        // grip stays between 0.5 and 1, so the creak never cuts out inside the hump; the square
        // root keeps the hump fuller.
        double level = 0.55 * std::pow(SinePulse(t, creak), 0.5) * grip;
        float v = w1.Process(src.s[i], 850.0, b.rate) + 0.6f * w2.Process(src.s[i], 2100.0, b.rate);
        b.Add(i, static_cast<float>(v * level));
    }
    // The lid settles.
    AddOsc(b, 0.55, 0.3, Wave::Sine, Glide(110.0, 70.0, 0.06), Hit(0.001, 0.06, 0.5));
    AddNoise(b, 0.55, 0.1, rng, Mode::Low, Hold(700.0), 0.7, Hit(0.001, 0.02, 0.3));
    // Shine: a rising sweep, sparkles and a soft major chord swelling up.
    AddOsc(b, 0.6, 0.55, Wave::Sine, Glide(600.0, 1800.0, 0.5),
           [](double t) { return 0.1 * SinePulse(t, 0.55); });
    AddSparkles(b, 0.7, 0.6, 9, 0.35, rng);
    Adsr pad{0.2, 0.5, 0.6, 0.5};
    for (int midi : {84, 88, 91}) {
        AddOsc(b, 0.65, 1.3, Wave::Sine, Hold(MidiHz(midi)), Envelope(pad, 0.8, 0.08));
    }
    WithReverb(b, 0.65, 0.4, 0.28);
}

void CoinsCascade(Buffer& b, Rng& rng) {
    double t = 0.0;
    for (int k = 0; k < 16; ++k) {
        double hz = rng.Uniform() < 0.2 ? rng.Range(1300.0, 1600.0) : rng.Range(1900.0, 2900.0);
        double level = 0.5 * (1.0 - 0.5 * k / 16.0) * rng.Range(0.7, 1.0);
        AddStruck(b, t, hz, level, rng.Range(0.07, 0.12), CoinPartials());
        // Gaps widen as the cascade slows: 35 to 60 ms after the first coin, 75 to 100 ms after
        // the eleventh (k = 10).
        t += rng.Range(0.035, 0.06) + 0.004 * k;
    }
    WithReverb(b, 0.5, 0.4, 0.2);
}

void CoinPick(Buffer& b, Rng&) {
    Adsr first{0.002, 0.05, 0.8, 0.005};
    AddOsc(b, 0.0, 0.075, Wave::Square, Hold(988.0), Envelope(first, 0.07, 0.32), 5000.0);
    AddOsc(b, 0.0, 0.075, Wave::Sine, Hold(988.0), Envelope(first, 0.07, 0.2));
    AddOsc(b, 0.07, 0.45, Wave::Square, Hold(1319.0), Hit(0.002, 0.1, 0.32), 5000.0);
    AddOsc(b, 0.07, 0.45, Wave::Sine, Hold(1319.0), Hit(0.002, 0.12, 0.2));
    Ping(b, 0.07, 100, 0.08, 0.1);
}

void Applause(Buffer& b, Rng& rng) {
    // Reaches full level at 0.25 s, holds to 1.5 s and falls to 0 at 2.5 s, the length given to
    // AddApplause.
    auto shape = [](double t) {
        if (t < 0.25) return t / 0.25;
        if (t < 1.5) return 1.0;
        return std::max(0.0, 1.0 - (t - 1.5) / 1.0);
    };
    AddApplause(b, 0.0, 2.5, 45.0, 0.6, shape, rng);
    WithReverb(b, 0.55, 0.5, 0.25);
}

void Cheer(Buffer& b, Rng& rng) {
    // The first formant falls while the second rises, which moves the vowel from an open "ah" to
    // an "ee".
    const Formant yay{750.0, 380.0, 1700.0, 2300.0, 2900.0};
    // Ten voices with their own start, length, pitch and vibrato sound like a crowd, not one
    // singer. Their draws come before the applause, so changing the count also changes the claps.
    for (int v = 0; v < 10; ++v) {
        double start = rng.Range(0.0, 0.15);
        double len = rng.Range(1.2, 1.7);
        double base = rng.Range(260.0, 520.0);
        auto hz = [=](double t) {
            double rise = std::min(1.0, t / 0.3);
            double fall = std::max(0.0, (t - 0.3) / len);
            // With a base of 400 Hz the pitch is up to 460 Hz at 0.3 s, then sinks to about 410 Hz
            // by the end.
            return base * (1.0 + 0.15 * rise - 0.12 * fall);
        };
        Adsr env{0.08, 0.3, 0.75, 0.35};
        AddVoice(b, start, len + env.r, hz, Envelope(env, len, 0.22), yay, rng.Range(5.0, 7.0),
                 rng.Range(20.0, 45.0));
    }
    auto shape = [](double t) { return t < 0.2 ? t / 0.2 : std::max(0.0, 1.0 - (t - 0.2) / 1.8); };
    AddApplause(b, 0.05, 2.0, 35.0, 0.35, shape, rng);
    WithReverb(b, 0.55, 0.5, 0.25);
}

void KeyJingle(Buffer& b, Rng& rng) {
    static constexpr Partial kKey[] = {
        {1.0, 1.0, 1.0}, {2.4, 0.6, 0.6}, {4.1, 0.4, 0.4}, {6.3, 0.2, 0.3}};
    for (int group = 0; group < 3; ++group) {
        double t0 = 0.16 * group;
        // Gives 3 or 4 strikes, since the upper bound is excluded; they fall within 35 ms, so each
        // group is heard as one shake.
        int count = rng.Int(3, 5);
        for (int k = 0; k < count; ++k) {
            double t = t0 + rng.Range(0.0, 0.035);
            AddStruck(b, t, rng.Range(2200.0, 4200.0), 0.3 * rng.Range(0.6, 1.0),
                      rng.Range(0.05, 0.09), kKey, 0.0005);
            AddNoise(b, t, 0.01, rng, Mode::High, Hold(6000.0), 0.8, Hit(0.0002, 0.001, 0.15));
        }
    }
    WithReverb(b, 0.4, 0.5, 0.15);
}

void ScoreFly(Buffer& b, Rng& rng) {
    AddNoise(b, 0.0, 0.5, rng, Mode::Band, Glide(500.0, 3500.0, 0.5), 1.3,
             [](double t) { return 0.6 * SinePulse(t, 0.5); });
    AddOsc(b, 0.0, 0.5, Wave::Sine, Glide(500.0, 1800.0, 0.5),
           [](double t) { return 0.15 * SinePulse(t, 0.5); });
    Ping(b, 0.45, 96, 0.35, 0.15);
    WithReverb(b, 0.5, 0.4, 0.2);
}

void ChestUnlock(Buffer& b, Rng& rng) {
    static constexpr Partial kMetal[] = {{1.0, 1.0, 1.0}, {2.3, 0.5, 0.6}};
    AddNoise(b, 0.0, 0.02, rng, Mode::High, Hold(3000.0), 0.8, Hit(0.0003, 0.002, 0.6));
    AddStruck(b, 0.0, 2400.0, 0.3, 0.01, kMetal, 0.0004);
    AddOsc(b, 0.07, 0.2, Wave::Sine, Glide(180.0, 90.0, 0.04), Hit(0.001, 0.04, 0.7));
    AddNoise(b, 0.07, 0.08, rng, Mode::Low, Hold(1200.0), 0.7, Hit(0.0005, 0.015, 0.4));
    AddStruck(b, 0.07, 1800.0, 0.2, 0.05, kMetal, 0.0005);
}

void CountdownTick(Buffer& b, Rng& rng) {
    AddWoodblock(b, 0.0, 1200.0, 0.8, rng);
}

void TimeUp(Buffer& b, Rng&) {
    Adsr env{0.01, 0.05, 0.8, 0.05};
    struct Part {
        double t, len, hz;
    };
    for (const Part& p : {Part{0.0, 0.16, 330.0}, Part{0.22, 0.42, 294.0}}) {
        AddOsc(b, p.t, p.len + env.r, Wave::Square, Hold(p.hz), Envelope(env, p.len, 0.22), 1100.0);
        // Detuned by 0.6%: 330 against about 332 Hz beat roughly twice a second, which roughens
        // the buzzer.
        AddOsc(b, p.t, p.len + env.r, Wave::Square, Hold(p.hz * 1.006), Envelope(env, p.len, 0.22),
               1100.0);
        AddOsc(b, p.t, p.len + env.r, Wave::Sine, Hold(p.hz * 0.5), Envelope(env, p.len, 0.2));
    }
}

void SpinTick(Buffer& b, Rng& rng) {
    static constexpr Partial kPeg[] = {{1.0, 1.0, 1.0}, {1.9, 0.4, 0.5}};
    AddNoise(b, 0.0, 0.015, rng, Mode::Band, Hold(3000.0), 1.5, Hit(0.0002, 0.0015, 0.7));
    AddStruck(b, 0.0, 2600.0, 0.4, 0.006, kPeg, 0.0003);
}

void SpinWin(Buffer& b, Rng& rng) {
    static constexpr int kScale[] = {72, 74, 76, 77, 79, 81, 83, 84};
    for (int k = 0; k < 8; ++k) {
        double t = 0.05 * k;
        AddStruck(b, t, MidiHz(kScale[k]), 0.4, 0.15, MarimbaPartials());
        Ping(b, t, kScale[k] + 12, 0.12, 0.12);
    }
    for (int midi : {84, 88, 91, 96}) Ping(b, 0.42, midi, 0.3, 0.5);
    Adsr pad{0.02, 0.3, 0.6, 0.4};
    for (int midi : {72, 76, 79}) {
        AddOsc(b, 0.42, 1.2, Wave::Triangle, Hold(MidiHz(midi)), Envelope(pad, 0.7, 0.08));
    }
    AddSparkles(b, 0.5, 0.6, 6, 0.2, rng);
    WithReverb(b, 0.6, 0.4, 0.28);
}

void ErrorBoop(Buffer& b, Rng&) {
    Adsr env{0.008, 0.05, 0.7, 0.06};
    AddOsc(b, 0.0, 0.18, Wave::Sine, Hold(440.0), Envelope(env, 0.12, 0.5));
    AddOsc(b, 0.0, 0.18, Wave::Triangle, Hold(440.0), Envelope(env, 0.12, 0.15), 1500.0);
    // Starts 30 ms before the first tone's 0.18 s end; the drop from 440 to 311 Hz is a tritone.
    AddOsc(b, 0.15, 0.24, Wave::Sine, Hold(311.0), Envelope(env, 0.18, 0.55));
    AddOsc(b, 0.15, 0.24, Wave::Triangle, Hold(311.0), Envelope(env, 0.18, 0.15), 1500.0);
}

void UnlockChime(Buffer& b, Rng&) {
    Ping(b, 0.0, 79, 0.55, 0.4);   // G5
    Ping(b, 0.12, 86, 0.6, 0.45);  // D6
    Ping(b, 0.24, 91, 0.25, 0.4);  // G6
    AddStruck(b, 0.12, MidiHz(86), 0.2, 0.5, MusicBoxPartials());
    WithReverb(b, 0.65, 0.4, 0.35);
}

void TypingTick(Buffer& b, Rng& rng) {
    static constexpr Partial kKey[] = {{1.0, 1.0, 1.0}, {1.5, 0.3, 0.5}};
    AddStruck(b, 0.0, 3500.0, 0.5, 0.003, kKey, 0.0002);
    AddNoise(b, 0.0, 0.008, rng, Mode::High, Hold(5000.0), 0.8, Hit(0.0002, 0.001, 0.3));
}

// Name, where it is used, length in seconds, peak in dB and recipe. The name is also the random
// seed, so renaming a row changes the sound of a recipe that draws numbers, while reordering rows
// doesn't. The length sizes the buffer together with 1.5 s of extra room; Add drops what goes past
// that.
constexpr EffectRecipe kEffects[] = {
    {"click", "any button tap (every button of every screen)", 0.08, -6.0, Click},
    {"pop",
     "pop-in of battle buttons, cancelling the preview, leaving the battle, tapping a "
     "chest",
     0.2, -4.0, Pop},
    {"sparkle", "sparkle over a new item or a reward", 1.3, -4.0, Sparkle},
    {"whoosh", "screen transitions", 0.6, -4.0, Whoosh},
    {"swoosh_slide", "a panel or tab sliding in", 0.4, -5.0, SwooshSlide},
    {"bubble", "a bubble or soft UI blip", 0.3, -4.0, Bubble},
    {"drum_roll", "versus intro before the battle (roll, then a crash)", 3.0, -3.0, DrumRoll},
    {"cymbal", "a soft crash for a big moment", 2.5, -6.0, Cymbal},
    {"heart_pop", "liking or favouriting", 0.8, -4.0, HeartPop},
    {"magic_wand", "opponent reveal and each outfit part lighting up in the judging show", 1.2,
     -4.0, MagicWand},
    {"star_ding", "a star lighting up", 1.6, -4.0, StarDing},
    {"reward_fanfare", "the winner banner; a chest opened with a key", 2.4, -3.0, RewardFanfare},
    {"page_flip", "turning a book or catalogue page", 0.4, -5.0, PageFlip},
    {"camera_shutter", "submitting the look for judging (a photo of the outfit)", 0.3, -4.0,
     CameraShutter},
    {"lose_aww", "chest screen after a lost battle", 1.8, -4.0, LoseAww},
    {"win_jingle", "chest screen after a won battle", 2.2, -3.0, WinJingle},
    {"chest_open", "the chest lid creaking open, then shining", 2.8, -3.0, ChestOpen},
    {"coins_cascade", "the chest's reward pouring out, one second after it opens", 2.0, -4.0,
     CoinsCascade},
    {"coin_pick", "collecting coins or the key, the doubled prize", 0.6, -4.0, CoinPick},
    {"applause", "audience applause", 3.2, -4.0, Applause},
    {"cheer", "audience cheer", 3.0, -4.0, Cheer},
    {"key_jingle", "a key arriving or shaking", 1.0, -5.0, KeyJingle},
    {"score_fly", "outfit part effects flying to the score label", 1.0, -4.0, ScoreFly},
    {"chest_unlock", "a lock clicking open", 0.4, -4.0, ChestUnlock},
    {"countdown_tick", "a countdown second", 0.2, -5.0, CountdownTick},
    {"time_up", "the countdown running out (soft buzzer)", 0.9, -6.0, TimeUp},
    {"spin_tick", "a peg of the spin wheel passing the pointer", 0.06, -7.0, SpinTick},
    {"spin_win", "the spin wheel stopping on a prize", 2.2, -3.0, SpinWin},
    {"error_boop", "a refused action (not enough coins, incomplete look)", 0.5, -5.0, ErrorBoop},
    {"unlock_chime", "an item or doll unlocked", 1.8, -4.0, UnlockChime},
    {"typing_tick", "a key press while typing a name", 0.04, -9.0, TypingTick},
};

}  // namespace

std::span<const EffectRecipe> Effects() {
    return kEffects;
}

Buffer RenderEffect(const EffectRecipe& recipe) {
    // Room for the reverb tail beyond the recipe's own length; the trim takes back what is unused.
    Buffer b(kEffectRate, recipe.seconds + 1.5);
    Rng rng(SeedOf(recipe.name));
    recipe.render(b, rng);
    // An offset would raise the peak and the tail, so it goes before anything measures them.
    RemoveDc(b);
    // Trimming comes before the fades so they act on the real end of the sound. It measures
    // against the loudest sample, so the recipe's own level doesn't matter here.
    TrimTail(b, -58.0, 0.01);
    // The fade-out takes 30 ms at most, and no more than a fifth of a short sound: a 0.05 s tick
    // gets 10 ms.
    FadeEdges(b, 0.0005, std::min(0.03, b.Seconds() * 0.2));
    // Last, because the fades may lower the peak that is being set.
    NormalizePeak(b, recipe.peakDb);
    return b;
}

}  // namespace sfx
