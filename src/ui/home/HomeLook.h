// The home scene's drawing helpers: the palette, canvas metrics and small builders for pictures,
// labels and dolls, so the scene, the tab bar and the doll list look alike.
#pragma once
#include <string>

#include "platform/core/Math.h"
#include "platform/ui/Text.h"

namespace ds {
class Image;
class View;
}  // namespace ds
class DollContent;
class KZ_CharacterImage;

struct HomeLook {
    static inline const ds::Color kCream = ds::Color::Hex(0xFFF6EC);
    static inline const ds::Color kPink = ds::Color::Hex(0xFFD3E6);
    static inline const ds::Color kLavender = ds::Color::Hex(0xE5D6FF);
    static inline const ds::Color kMint = ds::Color::Hex(0xCDF3E4);
    static inline const ds::Color kSky = ds::Color::Hex(0xD3ECFF);
    static inline const ds::Color kButter = ds::Color::Hex(0xFFF0B8);
    static inline const ds::Color kPlum = ds::Color::Hex(0x5B3A5E);
    static inline const ds::Color kHotPink = ds::Color::Hex(0xFF5FA2);
    static inline const ds::Color kAccentLavender = ds::Color::Hex(0x9B7BFF);

    // Canvas height in units (the width is always 1080): 1920 on a 9:16 phone, 1440 on a tablet.
    static float CanvasHeight();
    // The safe area's top and bottom insets in canvas units.
    static float TopInset();
    static float BottomInset();
    // Where the home scene's bars leave room for a page: the bottom of the top bar and the top
    // of the tab bar (lifted above a bottom banner), from the screen's top and bottom edges.
    static float TopBarBottom();
    static float TabBarTop();
    // How far the tab bar stands above the screen's bottom edge: the banner bar's height (a
    // reserve for it while it loads), the inset once ads are gone, 0 without a bottom banner.
    static float TabBarLift();

    // A flat rectangle that takes no touches.
    static ds::Image* Flat(ds::View* parent, const std::string& name, ds::Color color);
    // A picture that takes no touches (a flat rectangle when the sprite is missing).
    static ds::Image* Picture(ds::View* parent, const std::string& name, const std::string& sprite,
                              ds::Color color = ds::Color::White());
    // A one-line label that shrinks to fit.
    static ds::Text* Label(ds::View* parent, const std::string& name, const std::string& text,
                           int size, ds::FontStyle style, ds::Color color);
    // A doll `height` units tall whose feet sit at `pos` from the parent's `anchor` point.
    static KZ_CharacterImage* Doll(ds::View* parent, const DollContent& content,
                                   const std::string& name, ds::Vec2 anchor, ds::Vec2 pos,
                                   float height);
    // A soft disc: stacked faint circles, so the edge fades out.
    static ds::View* SoftDisc(ds::View* parent, const std::string& name, ds::Vec2 anchor,
                              ds::Vec2 pos, ds::Vec2 size, ds::Color color, float alpha);
    // The size that covers the screen with a 1080 × 1920 picture without stretching it.
    static ds::Vec2 CoverSize();
};
