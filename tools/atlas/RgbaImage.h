// The packer's pixel buffer and the few operations it needs on it: PNG I/O (through SDL_image),
// finding the opaque bounds, and copying a sprite into a page with its edges extruded.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace ds::atlas {

struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;  // pixels, x/y from the top-left, y down
    bool operator==(const PixelRect&) const = default;
};

struct RgbaImage {
    int w = 0, h = 0;
    std::vector<uint8_t> pixels;  // w * h * 4 bytes: r, g, b, a, rows top to bottom

    RgbaImage() = default;
    RgbaImage(int width, int height) : w(width), h(height), pixels(size_t(width) * height * 4, 0) {}
    uint8_t* At(int x, int y) { return pixels.data() + (size_t(y) * w + x) * 4; }
    const uint8_t* At(int x, int y) const { return pixels.data() + (size_t(y) * w + x) * 4; }
};

// Loads a PNG as RGBA; on failure writes SDL_image's reason to `error`. Call InitImageIo first.
bool LoadPng(const std::string& path, RgbaImage* out, std::string* error);
// Writes `image` as a PNG (through a temporary file renamed into place, so a reader never sees a
// half-written page). Costs a zlib pass over the pixels: the slow part of writing an atlas.
bool SavePng(const std::string& path, const RgbaImage& image, std::string* error);
// Initialises SDL_image's PNG codec once, before any threads use LoadPng/SavePng.
bool InitImageIo(std::string* error);

// Smallest rect holding every pixel with alpha > 0; an empty rect {0,0,0,0} when all are clear.
PixelRect OpaqueBounds(const RgbaImage& image);

// Copies `src` (the part of `from` inside it) to (dx, dy) of `page`, then repeats its outer rows
// and columns `extrude` pixels outwards so bilinear filtering at the edges samples the sprite's
// own colour instead of its neighbour's. The extruded box must lie inside `page`.
void BlitExtruded(const RgbaImage& from, PixelRect src, RgbaImage* page, int dx, int dy,
                  int extrude);

}  // namespace ds::atlas
