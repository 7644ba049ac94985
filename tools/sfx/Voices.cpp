/*
 * Builds each sound as a sample loop that adds into a caller's Buffer from a start time, so voices
 * overlap simply by being added one after another. Pitch and level arrive as Curve functions of
 * the time since the voice began, and the loops evaluate them once a sample. AddOsc, AddNoise and
 * AddStruck do the synthesis; the drums combine them with fixed settings. Noise voices draw from
 * the caller's Rng, so the order in which they are called is part of the result.
 */
#include "Voices.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace sfx {

// Moves by equal ratios in equal times, so pitch falls evenly to the ear: Glide(140, 48, 0.09)
// passes about 82 Hz at 0.045 s, not the midpoint 94. Both ends must be nonzero and of the same
// sign, because the curve raises their quotient to a power.
Curve Glide(double from, double to, double seconds) {
    return [=](double t) {
        // Tested first so that a zero length never reaches the division below.
        if (seconds <= 0.0 || t >= seconds) return to;
        if (t <= 0.0) return from;
        return from * std::pow(to / from, t / seconds);
    };
}

Curve Hold(double value) {
    return [=](double) { return value; };
}

Curve Envelope(const Adsr& env, double gate, double amp) {
    // Captures by value, so the curve keeps its own copy of the envelope settings and may outlive
    // the caller's.
    return [=](double t) { return amp * env.At(t, gate); };
}

Curve Hit(double attack, double tau, double amp) {
    return [=](double t) { return amp * Perc(t, attack, tau); };
}

void AddOsc(Buffer& b, double t0, double seconds, Wave wave, const Curve& hz, const Curve& amp,
            double lowpassHz) {
    Osc osc(wave);
    Svf lp(Svf::Mode::Low, 0.6);
    size_t start = b.At(t0);
    size_t n = static_cast<size_t>(seconds * b.rate);
    for (size_t i = 0; i < n; ++i) {
        // Time is derived from the sample index rather than accumulated, so rounding errors do not
        // build up over long voices.
        double t = static_cast<double>(i) / b.rate;
        float v = osc.Next(hz(t), b.rate);
        // Filtering comes before the level curve, so the envelope shapes the already softened
        // tone.
        if (lowpassHz > 0.0) v = lp.Process(v, lowpassHz, b.rate);
        b.Add(start + i, static_cast<float>(v * amp(t)));
    }
}

void AddVibratoOsc(Buffer& b, double t0, double seconds, Wave wave, double hz, const Curve& amp,
                   double rateHz, double cents, double delay, double lowpassHz) {
    auto pitch = [=](double t) {
        // Depth stays at zero until the delay, then climbs to full over a quarter second: with a
        // delay of 0.3, t = 0.425 gives 0.5.
        double depth = t < delay ? 0.0 : std::min(1.0, (t - delay) / 0.25);
        // Cents over 1200 is a fraction of an octave, so the swing is the same musical interval at
        // any pitch: 20 cents around 440 Hz peaks near 445.1 Hz.
        return hz * std::pow(2.0, depth * cents / 1200.0 * std::sin(kTwoPi * rateHz * t));
    };
    AddOsc(b, t0, seconds, wave, pitch, amp, lowpassHz);
}

void AddNoise(Buffer& b, double t0, double seconds, Rng& rng, Svf::Mode mode, const Curve& hz,
              double q, const Curve& amp) {
    Svf filter(mode, q);
    size_t start = b.At(t0);
    size_t n = static_cast<size_t>(seconds * b.rate);
    for (size_t i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / b.rate;
        // One random draw per sample, so changing a noise voice's length shifts the random
        // sequence for whatever uses the same Rng next.
        float v = filter.Process(static_cast<float>(rng.Signed()), hz(t), b.rate);
        b.Add(start + i, static_cast<float>(v * amp(t)));
    }
}

void AddStruck(Buffer& b, double t0, double hz, double amp, double tau,
               std::span<const Partial> partials, double attack) {
    // Each partial is a rotating phasor (two multiplies a sample) rather than a sin() call:
    // music tracks strike thousands of these.
    struct Phasor {
        double c, s, x, y, gain, decay;
    };
    Phasor ph[8];
    size_t count = 0;
    double longest = 0.0;
    const double nyquist = 0.45 * b.rate;
    for (const Partial& p : partials) {
        double f = hz * p.ratio;
        // Partials close to or above half the sample rate would alias, so they are dropped. At
        // 22050 Hz the limit is 9922.5 Hz: a glockenspiel note at 2000 Hz keeps ratio 2.76 (5520
        // Hz) and loses 5.40 (10800 Hz). Partials beyond the array's eight slots are skipped too.
        if (f >= nyquist || count == std::size(ph)) continue;
        double w = kTwoPi * f / b.rate;
        double ptau = tau * p.tauScale;
        // The phasor starts at (1, 0), so its y output begins at zero like a sine. The last field
        // is the per-sample factor that brings the gain down to 1/e after ptau seconds.
        ph[count++] = {std::cos(w), std::sin(w), 1.0,
                       0.0,         p.gain,      std::exp(-1.0 / (ptau * b.rate))};
        longest = std::max(longest, ptau);
    }
    size_t start = b.At(t0);
    // At least one sample, which also keeps the divisor in the rise below from being zero.
    size_t nAttack = std::max<size_t>(1, static_cast<size_t>(attack * b.rate));
    // Seven time constants of the slowest partial kept leave it about 61 dB down, so the cut at
    // the end is quiet.
    size_t n = nAttack + static_cast<size_t>(7.0 * longest * b.rate);
    for (size_t i = 0; i < n; ++i) {
        double v = 0.0;
        for (size_t k = 0; k < count; ++k) {
            Phasor& p = ph[k];
            v += p.gain * p.y;
            // Both new coordinates need the old pair, so they go through temporaries before either
            // is overwritten.
            double x = p.x * p.c - p.y * p.s;
            double y = p.x * p.s + p.y * p.c;
            p.x = x;
            p.y = y;
            // Decay waits for the attack to finish, so the strike reaches its full level before it
            // starts to fade.
            if (i >= nAttack) p.gain *= p.decay;
        }
        double rise = i < nAttack ? 0.5 - 0.5 * std::cos(kPi * i / nAttack) : 1.0;
        b.Add(start + i, static_cast<float>(amp * rise * v));
    }
}

std::span<const Partial> MusicBoxPartials() {
    // Static storage keeps the returned span valid after the call; the other recipes rely on the
    // same.
    static constexpr Partial kParts[] = {
        {1.0, 1.0, 1.0}, {2.0, 0.22, 0.45}, {3.0, 0.07, 0.3}, {5.43, 0.05, 0.12}};
    return kParts;
}

std::span<const Partial> GlockPartials() {
    static constexpr Partial kParts[] = {
        {1.0, 1.0, 1.0}, {2.76, 0.35, 0.45}, {5.40, 0.16, 0.25}, {8.93, 0.07, 0.15}};
    return kParts;
}

std::span<const Partial> MarimbaPartials() {
    static constexpr Partial kParts[] = {{1.0, 1.0, 1.0}, {3.93, 0.22, 0.25}, {9.2, 0.04, 0.1}};
    return kParts;
}

std::span<const Partial> CoinPartials() {
    static constexpr Partial kParts[] = {
        {1.0, 1.0, 1.0}, {2.0, 0.3, 0.6}, {2.98, 0.18, 0.4}, {4.1, 0.08, 0.25}};
    return kParts;
}

void AddKick(Buffer& b, double t0, double amp) {
    AddOsc(b, t0, 0.35, Wave::Sine, Glide(140.0, 48.0, 0.09), Hit(0.002, 0.09, amp));
}

void AddSnare(Buffer& b, double t0, double amp, Rng& rng) {
    AddOsc(b, t0, 0.12, Wave::Triangle, Glide(230.0, 170.0, 0.05), Hit(0.001, 0.03, amp * 0.5));
    AddNoise(b, t0, 0.25, rng, Svf::Mode::Band, Hold(3200.0), 0.7, Hit(0.001, 0.045, amp));
}

void AddHat(Buffer& b, double t0, double amp, Rng& rng, double tau) {
    // The length follows the decay, so a larger tau gives a longer, more open hat without cutting
    // its tail.
    AddNoise(b, t0, tau * 7.0, rng, Svf::Mode::High, Hold(7000.0), 0.8, Hit(0.0005, tau, amp));
}

void AddShaker(Buffer& b, double t0, double amp, Rng& rng) {
    AddNoise(b, t0, 0.09, rng, Svf::Mode::Band, Hold(6500.0), 1.2,
             [=](double t) { return amp * Perc(t, 0.012, 0.02); });
}

void AddClap(Buffer& b, double t0, double amp, Rng& rng) {
    // A clap is a few hands a few milliseconds apart, then a short room tail.
    for (int k = 0; k < 3; ++k) {
        // Bursts start at 0, 8 and 16 ms with levels 0.70, 0.85 and 1.00 of amp; each lasts 30 ms,
        // so they overlap. The tail follows one more 8 ms step later.
        AddNoise(b, t0 + 0.008 * k, 0.03, rng, Svf::Mode::Band, Hold(1400.0), 1.1,
                 Hit(0.0005, 0.004, amp * (0.7 + 0.15 * k)));
    }
    AddNoise(b, t0 + 0.024, 0.25, rng, Svf::Mode::Band, Hold(1200.0), 0.9,
             Hit(0.001, 0.05, amp * 0.6));
}

void AddWoodblock(Buffer& b, double t0, double hz, double amp, Rng& rng) {
    static constexpr Partial kBlock[] = {{1.0, 1.0, 1.0}, {2.7, 0.4, 0.6}};
    AddStruck(b, t0, hz, amp, 0.022, kBlock, 0.0008);
    AddNoise(b, t0, 0.01, rng, Svf::Mode::Band, Hold(hz * 2.0), 1.5, Hit(0.0003, 0.002, amp * 0.4));
}

// Metallic cymbal: six detuned square partials (the classic analogue recipe) through a
// high-pass, over a hiss of filtered noise.
void AddCrash(Buffer& b, double t0, double amp, double tau, Rng& rng) {
    static constexpr double kHz[] = {410.6, 608.8, 739.2, 1045.4, 1080.0, 1600.0};
    // A scratch buffer sums the six squares first, so one filter pair and one envelope serve them
    // all.
    Buffer metal(b.rate, tau * 7.0);
    for (double hz : kHz) AddOsc(metal, 0.0, metal.Seconds(), Wave::Square, Hold(hz), Hold(0.16));
    Svf hp(Svf::Mode::High, 0.8);
    Svf hp2(Svf::Mode::High, 0.7);
    size_t start = b.At(t0);
    for (size_t i = 0; i < metal.Frames(); ++i) {
        double t = static_cast<double>(i) / b.rate;
        // Two high-passes in series cut the low fundamentals more steeply than one would.
        float v = hp2.Process(hp.Process(metal.s[i], 6500.0, b.rate), 5000.0, b.rate);
        b.Add(start + i, static_cast<float>(v * amp * Perc(t, 0.002, tau)));
    }
    AddNoise(b, t0, tau * 7.0, rng, Svf::Mode::High, Hold(7500.0), 0.7,
             Hit(0.001, tau * 0.8, amp * 0.5));
}

}  // namespace sfx
