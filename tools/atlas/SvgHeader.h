// What the packer needs from an SVG's root element: its size in canvas units and the sprite
// metadata our artists write as data-* attributes (see README.md).
#pragma once
#include <string>
#include <string_view>

namespace ds::atlas {

struct SvgHeader {
    float width = 0, height = 0;  // canvas units; 0 when the root gives neither size nor viewBox
    float pivotX = 0.5f,
          pivotY = 0.5f;             // data-pivot, 0..1 of the full picture, y up from the bottom
    float border[4] = {0, 0, 0, 0};  // data-border: left, bottom, right, top in canvas units

    bool HasSize() const { return width > 0 && height > 0; }
    bool HasBorder() const {
        return border[0] > 0 || border[1] > 0 || border[2] > 0 || border[3] > 0;
    }
};

// Reads the root <svg> element of `text`; on a malformed root or attribute writes a short reason
// to `error` (without the file name) and returns false. Costs one scan of the text up to the root.
bool ReadSvgHeader(std::string_view text, SvgHeader* out, std::string* error);

}  // namespace ds::atlas
