// The index of one sprite atlas, as written by the build's atlas packer (tools/atlas): for every
// sprite, which page holds it, where, and how to place it. A pure parser: no SDL, no files; the
// renderer reads <group>.json, parses it here and loads Pages() as textures.
//
// Conventions (the packer writes them this way; the renderer relies on them):
// - rectPx is in page pixels with x, y at the top-left corner and y down, as SDL_Rect wants.
// - size, offset, trimmedSize and border are in canvas units (the 1080 x 1920 reference), not
//   pixels: a sprite is drawn at its canvas size whatever the atlas scale.
// - Transparent borders are trimmed away: only trimmedSize of the picture is in the page.
//   offset is where that trimmed part starts inside the full picture, measured from the full
//   picture's bottom-left corner with y up (the engine's Rect convention).
// - pivot is a fraction of the full size, (0, 0) = bottom-left, default (0.5, 0.5).
// - border is the nine-slice border (left, bottom, right, top); sprites with a border are never
//   trimmed, so it is measured from the edges of rectPx too.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/Math.h"

namespace ds {

struct SliceBorder {
    float l = 0, b = 0, r = 0, t = 0;
    // True when any side is set, i.e. the sprite is meant to be drawn nine-sliced.
    bool Any() const { return l > 0 || b > 0 || r > 0 || t > 0; }
    bool operator==(const SliceBorder&) const = default;
};

struct SpriteInfo {
    std::string name;  // path under the art group without ".svg", e.g. "button_pink", "hat/hat_3"
    int page = 0;      // index into AtlasIndex::Pages()
    Rect rectPx;       // the trimmed pixels in the page (top-left origin, y down)
    Vec2 pivot{0.5f, 0.5f};
    Vec2 size;           // full, untrimmed size in canvas units
    Vec2 offset;         // bottom-left of the trimmed part inside the full picture, canvas units
    Vec2 trimmedSize;    // size of the trimmed part in canvas units
    SliceBorder border;  // canvas units; all zero when the sprite is not nine-sliced

    // Where the trimmed pixels go inside the sprite's full box (origin bottom-left, y up).
    Rect TrimmedRect() const { return {offset.x, offset.y, trimmedSize.x, trimmedSize.y}; }
};

class AtlasIndex {
  public:
    // Parses an index; on any fault returns nullopt and sets `error` (if given) to one line naming
    // `fileNameForErrors` and the offending entry. Checks required fields and their types, page
    // numbers, negative or empty sizes, duplicate names, rects outside their page and borders
    // wider than the sprite. Costs one pass over the JSON.
    static std::optional<AtlasIndex> Parse(const std::string& jsonText,
                                           const std::string& fileNameForErrors,
                                           std::string* error);

    // The sprite called `name`, or nullptr. O(1).
    const SpriteInfo* Find(std::string_view name) const;
    // Every sprite, in the index's order (sorted by name when the packer wrote it).
    const std::vector<SpriteInfo>& Sprites() const { return sprites_; }
    // Page image file names, relative to the folder of the index file.
    const std::vector<std::string>& Pages() const { return pages_; }
    // Pixel size of page `page` as recorded by the packer; (0, 0) when the index did not say.
    Vec2 PageSize(int page) const;
    // Sum of page w * h * 4: the RGBA texture memory of the whole atlas (0 when sizes are absent).
    uint64_t PageBytes() const;
    // Pixels per canvas unit the pages were rasterised at.
    float Scale() const { return scale_; }

  private:
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    float scale_ = 1;
    std::vector<std::string> pages_;
    std::vector<Vec2> pageSizes_;  // empty when the index has no "pageSizes"
    std::vector<SpriteInfo> sprites_;
    std::unordered_map<std::string, size_t, NameHash, std::equal_to<>> byName_;
};

}  // namespace ds
