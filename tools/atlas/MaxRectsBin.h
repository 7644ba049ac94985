// MaxRects bin packing (best short side fit, no rotation): places boxes in one fixed-size page,
// keeping the list of maximal free rectangles. Rotation is off so the renderer never has to
// rotate texture coordinates.
#pragma once
#include <optional>
#include <vector>

#include "RgbaImage.h"

namespace ds::atlas {

class MaxRectsBin {
  public:
    MaxRectsBin(int width, int height);

    // Places a w x h box where it leaves the shortest leftover side; nullopt when it does not fit.
    // Costs O(free rects^2) for the split and prune; free rects stay in the low hundreds here.
    std::optional<PixelRect> Insert(int w, int h);
    // Smallest width and height that contain every box placed so far.
    int UsedWidth() const { return usedW_; }
    int UsedHeight() const { return usedH_; }

  private:
    void SplitFreeRects(const PixelRect& placed);
    void PruneFreeRects();

    int width_, height_;
    int usedW_ = 0, usedH_ = 0;
    std::vector<PixelRect> free_;
};

struct PackItem {
    int w = 0, h = 0;  // box size including padding and extrusion
};

struct PackResult {
    struct Placement {
        int page = 0;
        PixelRect box;
    };
    std::vector<Placement> placements;  // one per item, same order as the input
    struct PageSize {
        int w = 0, h = 0;
    };
    std::vector<PageSize> pages;  // the used size of each page (trailing padding included)
};

// Packs every item into as few pages of at most pageW x pageH as first fit allows, largest first,
// then shrinks the last page to the smallest size that still holds its boxes. Items larger than
// a page must be rejected by the caller. Deterministic for a given input order.
PackResult PackPages(const std::vector<PackItem>& items, int pageW, int pageH);

}  // namespace ds::atlas
