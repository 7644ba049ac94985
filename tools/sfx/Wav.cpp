/*
 * Turns a float Buffer into a 16-bit mono WAV and computes the figures used to judge it. Both
 * paths go through ToPcm, so the measurements describe the rounded samples that reach the disk
 * rather than the floats.
 */
#include "Wav.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

namespace sfx {
namespace {

// Clamping first keeps the conversion in range. Scaling by 32767 maps -1 to -32767, so both
// polarities are treated alike; 0.5 becomes 16384.
int16_t ToPcm(float x) {
    double v = std::clamp(static_cast<double>(x), -1.0, 1.0) * 32767.0;
    return static_cast<int16_t>(std::lround(v));
}

// Writes the low byte first, as RIFF requires, whatever the host's byte order.
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void PutU16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

// Copies exactly four characters without the terminator, so the tag must be at least that long.
void PutTag(std::vector<uint8_t>& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}

double Db(double x) {
    // Silence has no logarithm, so it reads as -200 dB.
    return x > 0.0 ? 20.0 * std::log10(x) : -200.0;
}

}  // namespace

bool WriteWav16(const Buffer& b, const std::string& path, std::string& error) {
    const uint32_t dataBytes = static_cast<uint32_t>(b.s.size() * 2);
    std::vector<uint8_t> bytes;
    bytes.reserve(44 + dataBytes);
    PutTag(bytes, "RIFF");
    // The RIFF size leaves out its own first 8 bytes: the 44-byte header less 8 gives 36.
    PutU32(bytes, 36 + dataBytes);
    PutTag(bytes, "WAVE");
    PutTag(bytes, "fmt ");
    PutU32(bytes, 16);
    PutU16(bytes, 1);  // PCM
    PutU16(bytes, 1);  // mono
    PutU32(bytes, static_cast<uint32_t>(b.rate));
    // Bytes per second, at two bytes a sample; the next two fields are bytes per frame and bits
    // per sample.
    PutU32(bytes, static_cast<uint32_t>(b.rate) * 2);
    PutU16(bytes, 2);
    PutU16(bytes, 16);
    PutTag(bytes, "data");
    PutU32(bytes, dataBytes);
    for (float x : b.s) PutU16(bytes, static_cast<uint16_t>(ToPcm(x)));

    const std::string temp = path + ".tmp";
    {
        // The inner block closes the stream before the rename. Writing beside the target means an
        // interrupted write does not leave a half-finished file under the final name.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) {
            error = "cannot open " + temp + " for writing";
            return false;
        }
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            error = "cannot write " + temp;
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        error = "cannot rename " + temp + " to " + path + ": " + ec.message();
        return false;
    }
    return true;
}

WaveStats Measure(const Buffer& b) {
    WaveStats st;
    // An empty buffer keeps the defaults, and the divisions by the size below are never reached.
    if (b.s.empty()) return st;
    std::vector<double> v(b.s.size());
    for (size_t i = 0; i < v.size(); ++i) v[i] = ToPcm(b.s[i]) / 32767.0;
    double peak = 0.0, sum = 0.0, sq = 0.0;
    for (double x : v) {
        peak = std::max(peak, std::fabs(x));
        sum += x;
        sq += x * x;
    }
    st.peakDb = Db(peak);
    st.rmsDb = Db(std::sqrt(sq / v.size()));
    st.dc = sum / v.size();
    st.first = v.front();
    st.last = v.back();
    st.loopJump = std::fabs(v.front() - v.back());
    if (v.size() > 1) {
        std::vector<double> steps(v.size() - 1);
        for (size_t i = 0; i + 1 < v.size(); ++i) steps[i] = std::fabs(v[i + 1] - v[i]);
        // Index of the 99.9th percentile: 10000 steps give 9990. The min keeps it inside the
        // array. nth_element then puts just that element in its sorted place, which is cheaper
        // than a full sort.
        size_t k = std::min(steps.size() - 1, static_cast<size_t>(steps.size() * 0.999));
        std::nth_element(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(k),
                         steps.end());
        st.stepP999 = steps[k];
    }
    return st;
}

}  // namespace sfx
