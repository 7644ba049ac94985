// The collection's drawing helpers, so the wardrobe, the wish, the gift and the doll test look
// alike: doll cards, the watch-video button, a sunburst behind rewards, holiday snow.
#pragma once
#include <string>

#include "platform/core/Math.h"

namespace ds {
struct Sprite;
class Button;
class Image;
class Text;
class View;
}  // namespace ds

struct CollectionLook {
    // Premium dolls of this topic are the holiday (Christmas) dolls.
    static constexpr int kHolidayTopic = 4;
    // Card tint of a holiday doll: a soft berry red.
    static inline const ds::Color kHolly = ds::Color::Hex(0xFFD6DA);
    static inline const ds::Color kGold = ds::Color::Hex(0xFFC53D);

    // A rounded card filling `parent`, tinted `tint`, with a white inner face.
    static ds::Image* Card(ds::View* parent, ds::Color tint);
    // A few white snow dots over `parent` (holiday cards).
    static void Snow(ds::View* parent);
    // A soft gold sunburst of `size` centred at `pos` in `parent`, slowly turning.
    static ds::View* Rays(ds::View* parent, ds::Vec2 pos, float size);
    // A lavender pill with a play badge left of its label: the watch-a-video action.
    static ds::Button* VideoButton(ds::View* parent, const std::string& name,
                                   const std::string& label, ds::Vec2 size);
    // A gold pill with a coin left of its label: a coin price.
    static ds::Button* CoinButton(ds::View* parent, const std::string& name,
                                  const std::string& label, ds::Vec2 size);
    // The coin balance chip, its top-left corner at `pos` from the parent's top-left; returns its
    // amount label.
    static ds::Text* CoinChip(ds::View* parent, ds::Vec2 pos);
    // A rounded white item cell of `size` under `parent`; returns its (empty) picture.
    static ds::Image* ItemCell(ds::View* parent, const std::string& name, float size);
    // Shows `sprite` in an item picture; null leaves it empty (and invisible).
    static void SetIcon(ds::Image* icon, const ds::Sprite* sprite);
};
