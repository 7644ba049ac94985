// The store's drawing helpers, so its sections and popups look alike: the palette, pictures and
// labels that take no touches, a pill button with an icon, a price button and a section title.
#pragma once
#include <string>

#include "platform/core/Math.h"
#include "platform/ui/Text.h"

namespace ds {
struct Sprite;
class Button;
class Image;
class View;
}  // namespace ds

struct StoreLook {
    static inline const ds::Color kCream = ds::Color::Hex(0xFFF6EC);
    static inline const ds::Color kPlum = ds::Color::Hex(0x5B3A5E);
    static inline const ds::Color kHotPink = ds::Color::Hex(0xFF5FA2);
    static inline const ds::Color kGold = ds::Color::Hex(0xFFC53D);
    static inline const ds::Color kGoldRim = ds::Color::Hex(0xE89A00);
    static inline const ds::Color kPink = ds::Color::Hex(0xFFD3E6);
    static inline const ds::Color kLavender = ds::Color::Hex(0xE5D6FF);
    static inline const ds::Color kMint = ds::Color::Hex(0xCDF3E4);
    static inline const ds::Color kSky = ds::Color::Hex(0xD3ECFF);
    static inline const ds::Color kButter = ds::Color::Hex(0xFFF0B8);

    // A picture that takes no touches, sliced when the sprite has a border (flat without one).
    static ds::Image* Picture(ds::View* parent, const std::string& name, const std::string& sprite,
                              ds::Color color = ds::Color::White());
    // A one-line label that shrinks to fit.
    static ds::Text* Label(ds::View* parent, const std::string& name, const std::string& text,
                           int size, ds::FontStyle style, ds::Color color);
    // A pill button with `icon` left of its label.
    static ds::Button* IconButton(ds::View* parent, const std::string& name,
                                  const std::string& label, const std::string& sprite,
                                  const std::string& icon, ds::Vec2 size);
    // Places `v` with its centre at `center` from the parent's `anchor` point.
    static void At(ds::View* v, ds::Vec2 anchor, ds::Vec2 center, ds::Vec2 size);
    // Shows `sprite`'s visible part (without its transparent margins) in a `box` square centred
    // at `center` from the parent's `anchor`: doll items are drawn on the whole doll canvas, so
    // an eye or a ribbon would be a speck at native proportions. No sprite: the image is off.
    static void ShowItem(ds::Image* image, const ds::Sprite* sprite, ds::Vec2 anchor,
                         ds::Vec2 center, float box);
    // How much larger than its atlas pixels ShowItem draws a picture at most.
    static constexpr float kMaxBlowUp = 5;
    // A soft white glow behind a picture.
    static void Glow(ds::View* parent, ds::Vec2 anchor, ds::Vec2 pos, float size);
};
