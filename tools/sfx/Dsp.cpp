/*
 * Makes, filters and finishes mono samples, mostly one at a time. Osc, the filters and the delay
 * lines carry state from call to call, so one instance serves one signal and must be fed its
 * samples in order. Adsr and Perc keep nothing between calls and can be asked for any time. The
 * functions that take a Buffer build their own state, and either add to a second buffer or change
 * the given one in place. The loop variants run the input through once and drop the result, so the
 * second pass starts from the state at the loop's end.
 */
#include "Dsp.h"

#include <algorithm>
#include <cmath>

namespace sfx {

Buffer::Buffer(int sampleRate, double seconds)
    : rate(sampleRate), s(static_cast<size_t>(std::ceil(std::max(0.0, seconds) * sampleRate))) {}

size_t Buffer::At(double t) const {
    return t <= 0.0 ? 0 : static_cast<size_t>(std::llround(t * rate));
}

// Zero is replaced because xorshift can't leave that state and would return 0 forever.
Rng::Rng(uint64_t seed) : state_(seed ? seed : 0x9E3779B97F4A7C15ull) {}

uint64_t Rng::Next() {
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    return state_ * 0x2545F4914F6CDD1Dull;
}

double Rng::Uniform() {
    // The top 53 bits divided by 2^53, so the largest result is just under 1.0.
    return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0);
}

int Rng::Int(int lo, int hiExclusive) {
    // An empty range returns lo without drawing, so the sequence doesn't advance.
    if (hiExclusive <= lo) return lo;
    return lo + static_cast<int>(Next() % static_cast<uint64_t>(hiExclusive - lo));
}

uint64_t SeedOf(std::string_view name) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : name) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

namespace {

// The correction PolyBLEP adds around a discontinuity at phase 0 (dt = phase step per sample).
double PolyBlep(double t, double dt) {
    // At t = 0 this gives -1, which lifts the saw's first sample from -1 to 0, the middle of its
    // jump.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

double PulseWave(double phase, double dt, double duty) {
    double v = phase < duty ? 1.0 : -1.0;
    v += PolyBlep(phase, dt);
    // Shifts the phase so the falling edge at duty lands on 0, where PolyBlep expects a jump.
    double shifted = phase + 1.0 - duty;
    shifted -= std::floor(shifted);
    v -= PolyBlep(shifted, dt);
    // With duty 0.25 the mean is -0.5, so the output swings between 1.5 and -0.5.
    return v - (2.0 * duty - 1.0);  // a narrow pulse is not centred: take its mean out
}

}  // namespace

float Osc::Next(double hz, int rate) {
    // Below half a cycle per sample the two PolyBlep ranges can't overlap; a negative frequency
    // holds the phase still.
    double dt = std::clamp(hz / rate, 0.0, 0.49);
    double p = phase_;
    double v = 0.0;
    switch (wave_) {
        case Wave::Sine:
            v = std::sin(kTwoPi * p);
            break;
        case Wave::Triangle: {
            double q = p + 0.25;
            q -= std::floor(q);
            v = 1.0 - 4.0 * std::fabs(q - 0.5);
            break;
        }
        case Wave::Square:
            v = PulseWave(p, dt, 0.5);
            break;
        case Wave::Pulse25:
            v = PulseWave(p, dt, 0.25);
            break;
        case Wave::Pulse12:
            v = PulseWave(p, dt, 0.125);
            break;
        case Wave::Saw:
            v = 2.0 * p - 1.0 - PolyBlep(p, dt);
            break;
    }
    phase_ += dt;
    phase_ -= std::floor(phase_);
    return static_cast<float>(v);
}

double Adsr::At(double t, double gate) const {
    auto held = [this](double u) {
        if (u < a) return a > 0.0 ? u / a : 1.0;
        // The 3 means exp(-3), about 5%, is left of the fall after d seconds: with s = 0.7 the
        // level is then about 0.715.
        double k = d > 0.0 ? std::exp(-(u - a) * 3.0 / d) : 0.0;
        return s + (1.0 - s) * k;
    };
    if (t < 0.0) return 0.0;
    if (t < gate) return held(t);
    if (r <= 0.0) return 0.0;
    double x = (t - gate) / r;
    if (x >= 1.0) return 0.0;
    // Starts from the level reached at gate, so a note released during its attack doesn't jump.
    return held(gate) * (1.0 - x) * (1.0 - x);
}

double Perc(double t, double attack, double tau) {
    if (t < 0.0) return 0.0;
    // Half a raised cosine: it reaches 1 where the decay starts at 1, so the two join without a
    // step.
    if (t < attack) return 0.5 - 0.5 * std::cos(kPi * t / attack);
    return std::exp(-(t - attack) / tau);
}

float Svf::Process(float x, double cutoffHz, int rate) {
    // tan() grows without bound towards half the sample rate, so the cutoff stops short of it.
    double fc = std::clamp(cutoffHz, 10.0, 0.45 * rate);
    double g = std::tan(kPi * fc / rate);
    double a1 = 1.0 / (1.0 + g * (g + k_));
    double a2 = g * a1;
    double a3 = g * a2;
    double v3 = x - ic2_;
    double v1 = a1 * ic1_ + a2 * v3;
    double v2 = ic2_ + a2 * ic1_ + a3 * v3;
    ic1_ = 2.0 * v1 - ic1_;
    ic2_ = 2.0 * v2 - ic2_;
    switch (mode_) {
        case Mode::Low:
            return static_cast<float>(v2);
        case Mode::Band:
            // Not scaled by k_, so the gain at the cutoff is about q: 5 for q = 5.
            return static_cast<float>(v1);
        case Mode::High:
            return static_cast<float>(x - k_ * v1 - v2);
    }
    return 0.0f;
}

float OnePole::Low(float x, double cutoffHz, int rate) {
    double a = 1.0 - std::exp(-kTwoPi * cutoffHz / rate);
    z_ += a * (x - z_);
    return static_cast<float>(z_);
}

// Feedback runs from 0.7 to 0.98; staying under 1 is what lets the tail die away.
Reverb::Reverb(int rate, double roomSize, double damping)
    : feedback_(static_cast<float>(0.7 + 0.28 * std::clamp(roomSize, 0.0, 1.0))),
      damp_(static_cast<float>(0.4 * std::clamp(damping, 0.0, 1.0))) {
    const double scale = rate / 44100.0;
    for (int len : {1116, 1188, 1277, 1356}) {
        // The extra sample keeps each line non-empty even at a very low rate, which the modulo in
        // Process needs.
        combs_.push_back({std::vector<float>(static_cast<size_t>(len * scale) + 1), 0, 0.0f});
    }
    for (int len : {556, 441}) {
        allpasses_.push_back({std::vector<float>(static_cast<size_t>(len * scale) + 1), 0, 0.0f});
    }
}

float Reverb::Process(float x) {
    float in = x * 0.25f;
    float out = 0.0f;
    for (Line& c : combs_) {
        float y = c.buf[c.pos];
        // The low-pass sits inside the feedback path, so high tones fade faster than low ones.
        c.store = y * (1.0f - damp_) + c.store * damp_;
        c.buf[c.pos] = in + c.store * feedback_;
        c.pos = (c.pos + 1) % c.buf.size();
        out += y;
    }
    for (Line& ap : allpasses_) {
        float y = ap.buf[ap.pos];
        float o = y - out;
        ap.buf[ap.pos] = out + y * 0.5f;
        ap.pos = (ap.pos + 1) % ap.buf.size();
        out = o;
    }
    return out;
}

Echo::Echo(int rate, double delaySeconds, double feedback, double toneHz)
    : buf_(std::max<size_t>(1, static_cast<size_t>(delaySeconds * rate))),
      feedback_(static_cast<float>(feedback)),
      toneHz_(toneHz),
      rate_(rate) {}

float Echo::Process(float x) {
    float delayed = buf_[pos_];
    buf_[pos_] = x + tone_.Low(delayed, toneHz_, rate_) * feedback_;
    pos_ = (pos_ + 1) % buf_.size();
    return delayed;
}

void AddReverb(const Buffer& in, Buffer& out, double roomSize, double damping, double wet) {
    Reverb rv(in.rate, roomSize, damping);
    for (size_t i = 0; i < in.s.size() && i < out.s.size(); ++i) {
        out.s[i] += static_cast<float>(wet * rv.Process(in.s[i]));
    }
}

void AddLoopReverb(const Buffer& in, Buffer& out, double roomSize, double damping, double wet) {
    Reverb rv(in.rate, roomSize, damping);
    for (float x : in.s) rv.Process(x);
    for (size_t i = 0; i < in.s.size() && i < out.s.size(); ++i) {
        out.s[i] += static_cast<float>(wet * rv.Process(in.s[i]));
    }
}

void AddLoopEcho(const Buffer& in, Buffer& out, double delaySeconds, double feedback, double wet) {
    Echo echo(in.rate, delaySeconds, feedback, 2500.0);
    for (float x : in.s) echo.Process(x);
    for (size_t i = 0; i < in.s.size() && i < out.s.size(); ++i) {
        out.s[i] += static_cast<float>(wet * echo.Process(in.s[i]));
    }
}

namespace {

struct DcBlocker {
    double r;
    double x1 = 0.0, y1 = 0.0;
    float Process(float x) {
        // A constant input cancels in x - x1, and what is left shrinks by r each sample.
        double y = x - x1 + r * y1;
        x1 = x;
        y1 = y;
        return static_cast<float>(y);
    }
};

double DcPole(int rate) {
    return 1.0 - kTwoPi * 15.0 / rate;
}

}  // namespace

void RemoveDc(Buffer& b) {
    DcBlocker dc{DcPole(b.rate)};
    for (float& x : b.s) x = dc.Process(x);
}

void RemoveDcLoop(Buffer& b) {
    DcBlocker dc{DcPole(b.rate)};
    for (float x : b.s) dc.Process(x);
    for (float& x : b.s) x = dc.Process(x);
}

void NormalizePeak(Buffer& b, double peakDb) {
    float peak = 0.0f;
    for (float x : b.s) peak = std::max(peak, std::fabs(x));
    if (peak <= 0.0f) return;
    float gain = static_cast<float>(std::pow(10.0, peakDb / 20.0) / peak);
    for (float& x : b.s) x *= gain;
}

void TrimTail(Buffer& b, double thresholdDb, double keepSeconds) {
    float peak = 0.0f;
    for (float x : b.s) peak = std::max(peak, std::fabs(x));
    // The threshold is relative to the buffer's own peak: -58 dB on a peak of 0.5 is about
    // 0.00063.
    float threshold = static_cast<float>(peak * std::pow(10.0, thresholdDb / 20.0));
    size_t last = 0;
    for (size_t i = 0; i < b.s.size(); ++i) {
        if (std::fabs(b.s[i]) > threshold) last = i;
    }
    size_t keep = last + static_cast<size_t>(keepSeconds * b.rate);
    if (keep < b.s.size()) b.s.resize(keep);
}

void FadeEdges(Buffer& b, double inSeconds, double outSeconds) {
    size_t n = b.s.size();
    size_t nIn = std::min(n, static_cast<size_t>(inSeconds * b.rate) + 1);
    size_t nOut = std::min(n, static_cast<size_t>(outSeconds * b.rate) + 1);
    for (size_t i = 0; i < nIn; ++i) {
        b.s[i] *= static_cast<float>(0.5 - 0.5 * std::cos(kPi * i / nIn));
    }
    for (size_t i = 0; i < nOut; ++i) {
        // A one-sample fade is handled apart to avoid dividing 0 by 0.
        double w = nOut > 1 ? 0.5 - 0.5 * std::cos(kPi * i / (nOut - 1)) : 0.0;
        b.s[n - 1 - i] *= static_cast<float>(w);
    }
}

void SoftClip(Buffer& b, double drive) {
    // Dividing by drive keeps the slope at 0 equal to 1 and sets the ceiling to 1 / drive.
    for (float& x : b.s) x = static_cast<float>(std::tanh(drive * x) / drive);
}

double MidiHz(double midi) {
    return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}

int NoteMidi(std::string_view name) {
    if (name.empty()) return -1;
    static constexpr int kPitch[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    char letter = name[0];
    if (letter < 'A' || letter > 'G') return -1;
    int pc = kPitch[letter - 'A'];
    size_t i = 1;
    while (i < name.size() && (name[i] == '#' || name[i] == 'b')) {
        // The pitch class may leave 0..11: "Cb4" gives 60 - 1 = 59, the same as "B3".
        pc += name[i] == '#' ? 1 : -1;
        ++i;
    }
    if (i >= name.size()) return -1;
    int octave = 0;
    for (; i < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9') return -1;
        octave = octave * 10 + (name[i] - '0');
    }
    return 12 * (octave + 1) + pc;
}

}  // namespace sfx
