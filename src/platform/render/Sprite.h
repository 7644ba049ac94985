// A picture to draw: a rectangle of a texture (an atlas page or a runtime picture) with the size it
// has on the canvas, its pivot, the trim of transparent borders and its nine-slice border.
#pragma once
#include <memory>
#include <string>

#include "platform/core/Image.h"
#include "platform/core/Math.h"

namespace ds {

class Texture;  // owned by the renderer's texture cache (an SDL_Texture underneath)

struct Sprite {
    std::string name;
    std::shared_ptr<Texture> texture;  // null only for a sprite whose page failed to load
    Rect rectPx;             // the trimmed picture inside the texture, in texture pixels (y down)
    Vec2 size;               // untrimmed size in canvas units (what a native-size image gets)
    Vec2 pivot{0.5f, 0.5f};  // fraction of `size`
    Rect trim;               // where the trimmed picture sits inside `size`, canvas units, y up
    float border[4] = {0, 0, 0, 0};  // nine-slice border l, b, r, t in canvas units

    bool hasBorder() const {
        return border[0] > 0 || border[1] > 0 || border[2] > 0 || border[3] > 0;
    }
};

// Every sprite by name ("ui/button_pink", "doll/dress/dress_03"), loaded from the atlases built
// at build time. Pages are decoded and uploaded on first use of any sprite on them, unless
// DecodeAhead had them decoded on a worker thread before.
class Sprites {
  public:
    // The sprite, or null (with one console line per missing name) when no atlas has it.
    static const Sprite* Get(const std::string& name);
    static bool Has(const std::string& name);
    // Reads the atlas indexes (<assets>/atlas/*.json). Returns false and fills `error` with one
    // line naming the file when an index or one of its pages is missing or broken.
    static bool LoadIndexes(std::string* error);
    // A sprite made from a picture in memory (captures, painted pages); its texture is uploaded
    // on first draw.
    static std::shared_ptr<Sprite> FromImage(const ImageRGBA& img, const std::string& name = "runtime");
    // A sprite showing all of `texture` (a camera's target texture, say) at `size` canvas units
    // (its pixel size when not positive).
    static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture> texture, Vec2 size = {},
                                               const std::string& name = "runtime");
    // Names of every sprite whose name starts with `prefix`, sorted.
    static std::vector<std::string> Names(const std::string& prefix);
    // Starts decoding every page of atlas `group` ("ui", "doll") on the page decoder's thread,
    // in page order, so that their first draws only upload them (see Texture::DecodeAhead).
    // An unknown group does nothing.
    static void DecodeAhead(const std::string& group);
    // Bytes of RGBA texture memory of the pages uploaded so far.
    static size_t LoadedBytes();
    // Forgets textures (when the renderer goes away) and indexes.
    static void Reset();
};

}  // namespace ds
