// Sound sources placed on a timeline: oscillators with pitch and level curves, filtered noise,
// decaying partial stacks (bells, music box, marimba, coins) and a soft drum kit. Effects and
// music tracks are both written with these, so they share one character.
#pragma once
#include <functional>
#include <span>

#include "Dsp.h"

namespace sfx {

using Curve = std::function<double(double t)>;  // a value over time since the voice began

// Exponential glide from `from` to `to` over `seconds`, then holding `to`.
Curve Glide(double from, double to, double seconds);
// A constant.
Curve Hold(double value);
// ADSR held for `gate` seconds, times `amp`.
Curve Envelope(const Adsr& env, double gate, double amp);
// Percussive envelope (attack, then decay with time constant `tau`), times `amp`.
Curve Hit(double attack, double tau, double amp);

// Adds `seconds` of oscillator at b's time `t0`: pitch `hz(t)`, level `amp(t)`; an optional
// low-pass (`lowpassHz` > 0) softens square and saw voices.
void AddOsc(Buffer& b, double t0, double seconds, Wave wave, const Curve& hz, const Curve& amp,
            double lowpassHz = 0.0);
// Like AddOsc with a slow vibrato that fades in after `delay` seconds (depth in cents).
void AddVibratoOsc(Buffer& b, double t0, double seconds, Wave wave, double hz, const Curve& amp,
                   double rateHz, double cents, double delay, double lowpassHz = 0.0);

// Adds `seconds` of white noise through a filter whose cutoff follows `hz(t)`.
void AddNoise(Buffer& b, double t0, double seconds, Rng& rng, Svf::Mode mode, const Curve& hz,
              double q, const Curve& amp);

// One partial of a struck sound: frequency ratio, relative level, decay relative to the base.
struct Partial {
    double ratio, gain, tauScale;
};
// Struck tone at `hz`: every partial decays exponentially from `amp` (time constant `tau`).
void AddStruck(Buffer& b, double t0, double hz, double amp, double tau,
               std::span<const Partial> partials, double attack = 0.002);

// Partial recipes.
std::span<const Partial> MusicBoxPartials();
std::span<const Partial> GlockPartials();
std::span<const Partial> MarimbaPartials();
std::span<const Partial> CoinPartials();

// Soft drum kit.
void AddKick(Buffer& b, double t0, double amp);
void AddSnare(Buffer& b, double t0, double amp, Rng& rng);
void AddHat(Buffer& b, double t0, double amp, Rng& rng, double tau = 0.012);
void AddShaker(Buffer& b, double t0, double amp, Rng& rng);
void AddClap(Buffer& b, double t0, double amp, Rng& rng);
void AddWoodblock(Buffer& b, double t0, double hz, double amp, Rng& rng);
// Crash cymbal decaying with time constant `tau`.
void AddCrash(Buffer& b, double t0, double amp, double tau, Rng& rng);

}  // namespace sfx
