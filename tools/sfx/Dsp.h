// Signal building blocks for the sound generator: a seeded noise source, band-limited
// oscillators, envelopes, a modulatable filter, echo and reverb, and the mastering steps every
// rendered sound goes through. Everything is deterministic: the same build writes the same bytes.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace sfx {

inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kTwoPi = 2.0 * kPi;

// Mono float samples at a fixed rate; sample values are nominally within [-1, 1].
struct Buffer {
    int rate = 44100;
    std::vector<float> s;
    // Set for music loops: a note that rings past the end continues at the start.
    bool wrap = false;

    Buffer() = default;
    Buffer(int sampleRate, double seconds);
    size_t Frames() const { return s.size(); }
    double Seconds() const { return static_cast<double>(s.size()) / rate; }
    // Sample index of time `t` (seconds), clamped at 0.
    size_t At(double t) const;
    // Mixes `v` into sample `i`: wrapped for loops, dropped past the end otherwise.
    void Add(size_t i, float v) {
        if (i < s.size()) {
            s[i] += v;
        } else if (wrap && !s.empty()) {
            s[i % s.size()] += v;
        }
    }
};

// xorshift64*: tiny, fast and the same on every standard library (std distributions are not).
class Rng {
  public:
    explicit Rng(uint64_t seed);
    uint64_t Next();
    double Uniform();                                  // [0, 1)
    double Signed() { return Uniform() * 2.0 - 1.0; }  // [-1, 1)
    double Range(double lo, double hi) { return lo + (hi - lo) * Uniform(); }
    int Int(int lo, int hiExclusive);

  private:
    uint64_t state_;
};

// FNV-1a of a name: the seed of each sound, so adding a sound never changes the others.
uint64_t SeedOf(std::string_view name);

enum class Wave { Sine, Triangle, Square, Pulse25, Pulse12, Saw };

// Phase-accumulating oscillator; square, pulse and saw are PolyBLEP band-limited so high notes
// at 22 kHz do not fold back into harsh aliases.
class Osc {
  public:
    explicit Osc(Wave wave, double phase = 0.0) : wave_(wave), phase_(phase) {}
    // Next sample at frequency `hz` for sample rate `rate`.
    float Next(double hz, int rate);

  private:
    Wave wave_;
    double phase_;
};

// Attack-decay-sustain-release envelope; `gate` is how long the note is held (seconds).
struct Adsr {
    double a = 0.005, d = 0.1, s = 0.7, r = 0.1;
    // Level at time `t` after the note began; 0 once the release has finished.
    double At(double t, double gate) const;
    double Length(double gate) const { return gate + r; }
};

// Linear attack then exponential decay with time constant `tau`: plucks, bells, hits.
double Perc(double t, double attack, double tau);

// Topology-preserving state-variable filter: stable while its cutoff is swept every sample.
class Svf {
  public:
    enum class Mode { Low, Band, High };
    Svf(Mode mode, double q = 0.707) : mode_(mode), k_(1.0 / q) {}
    float Process(float x, double cutoffHz, int rate);

  private:
    Mode mode_;
    double k_;
    double ic1_ = 0.0, ic2_ = 0.0;
};

// One-pole low-pass used for gentle tone shaping and damping.
class OnePole {
  public:
    float Low(float x, double cutoffHz, int rate);
    float High(float x, double cutoffHz, int rate) { return x - Low(x, cutoffHz, rate); }

  private:
    double z_ = 0.0;
};

// Mono Schroeder/Moorer reverb (four damped combs, two all-passes) sized for the sample rate.
class Reverb {
  public:
    Reverb(int rate, double roomSize, double damping);
    float Process(float x);

  private:
    struct Line {
        std::vector<float> buf;
        size_t pos = 0;
        float store = 0.0f;
    };
    std::vector<Line> combs_, allpasses_;
    float feedback_, damp_;
};

// Feedback echo with a low-pass in the loop so repeats get softer and darker.
class Echo {
  public:
    Echo(int rate, double delaySeconds, double feedback, double toneHz);
    float Process(float x);

  private:
    std::vector<float> buf_;
    size_t pos_ = 0;
    float feedback_;
    OnePole tone_;
    double toneHz_;
    int rate_;
};

// Adds `wet` times the reverb of `in` to `out` (same length); the tail past the end is lost,
// so effects render with room for it.
void AddReverb(const Buffer& in, Buffer& out, double roomSize, double damping, double wet);

// The same for a loop: the reverb runs over the loop twice and keeps the second pass, so the
// tail of the end rings into the start exactly as it does when the loop repeats.
void AddLoopReverb(const Buffer& in, Buffer& out, double roomSize, double damping, double wet);
void AddLoopEcho(const Buffer& in, Buffer& out, double delaySeconds, double feedback, double wet);

// Mastering. RemoveDc is a 1st-order high-pass at 15 Hz (looped variant for music).
void RemoveDc(Buffer& b);
void RemoveDcLoop(Buffer& b);
// Scales so the largest sample sits at `peakDb` dBFS (silence stays silence).
void NormalizePeak(Buffer& b, double peakDb);
// Drops trailing samples quieter than `thresholdDb` dBFS (keeping `keepSeconds` beyond the last).
void TrimTail(Buffer& b, double thresholdDb, double keepSeconds);
// Raised-cosine fades at both ends so the first and last samples are zero.
void FadeEdges(Buffer& b, double inSeconds, double outSeconds);
// Soft saturation that keeps small signals linear: rounds off rare peaks before normalising.
void SoftClip(Buffer& b, double drive);

// Frequency of a MIDI note number (69 = A4 = 440 Hz).
double MidiHz(double midi);
// MIDI number of a note name such as "C5", "F#4", "Bb3"; -1 when it does not parse.
int NoteMidi(std::string_view name);

}  // namespace sfx
