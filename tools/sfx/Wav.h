// Writing finished sounds as 16-bit PCM mono WAV, and the numbers that stand in for listening:
// level, DC offset, edge samples and (for loops) the size of the jump at the loop point.
#pragma once
#include <string>

#include "Dsp.h"

namespace sfx {

// Writes `b` to `path` (via a temporary file renamed into place); false with `error` set when
// the file cannot be written.
bool WriteWav16(const Buffer& b, const std::string& path, std::string& error);

struct WaveStats {
    double peakDb = -200.0;  // largest |sample| in dBFS
    double rmsDb = -200.0;
    double dc = 0.0;  // mean sample value (full scale = 1)
    double first = 0.0, last = 0.0;
    double loopJump = 0.0;  // |first - last|: the step a loop takes when it wraps
    double stepP999 = 0.0;  // 99.9th percentile of |x[i+1] - x[i]| inside the sound
};

// Measures `b` as it will be stored (rounded to 16 bits).
WaveStats Measure(const Buffer& b);

}  // namespace sfx
