// A design's outline as the painting kit uses it: the line picture drawn over the page, the line
// coverage that bounds bucket fills, and the inside of the design (what a doll shows of the page).
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Image.h"

namespace ds {

struct Sprite;

class PaintOutline {
  public:
    static constexpr int kSize = 1024;
    // Lines with at least this coverage stop a fill.
    static constexpr uint8_t kLineAlpha = 96;

    // The outline picture at `file` (a 1024 × 1024 PNG whose alpha is the lines). Decoded once and
    // kept for the run; null with one console line when it is missing or of another size.
    static std::shared_ptr<const PaintOutline> Load(const std::string& file);
    // From a picture in memory (tests); null unless it is 1024 × 1024.
    static std::shared_ptr<PaintOutline> FromImage(ImageRGBA img, std::string name);
    // Forgets the decoded outlines (tests).
    static void ClearCache();

    const std::string& name() const { return name_; }
    const ImageRGBA& image() const { return image_; }
    // The sprite of the lines (uploaded on first draw).
    std::shared_ptr<Sprite> sprite() const;
    // Line coverage 0..255 of pixel (x, y), 255 outside the page.
    uint8_t LineAt(int x, int y) const;
    // 255 inside the design (its lines included), 0 outside: everything a fill from the page
    // border cannot reach.
    const std::vector<uint8_t>& inside() const { return inside_; }

  private:
    std::string name_;
    ImageRGBA image_;
    std::vector<uint8_t> inside_;
    mutable std::shared_ptr<Sprite> sprite_;
};

// The pixels of a fill from (x, y): every pixel 4-connected to it whose line coverage is below
// `PaintOutline::kLineAlpha`; nothing when (x, y) is on a line or outside. `mask` gets 255 for
// filled pixels (w × h), `box` the filled rectangle (x0, y0, x1, y1). Returns the pixel count.
// A null outline fills the whole page.
long FloodRegion(const PaintOutline* outline, int w, int h, int x, int y,
                 std::vector<uint8_t>& mask, int box[4]);

}  // namespace ds
