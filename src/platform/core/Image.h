// A picture in memory: 8-bit RGBA, non-premultiplied, rows top to bottom with no padding.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace ds {

struct ImageRGBA {
    int w = 0, h = 0;
    std::vector<uint8_t> pixels;  // w * h * 4 bytes: r, g, b, a per pixel

    // True when the size is positive and the pixel buffer holds exactly w * h pixels.
    bool Valid() const {
        return w > 0 && h > 0 &&
               pixels.size() == static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
    }
};

}  // namespace ds
