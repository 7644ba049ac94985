/*
 * Supplies shared measurements and view builders for the home screens. Measurements are in canvas
 * units, with the screen's width counting as 1080, and are read from the device on each call, so
 * nothing is cached. The image and text builders switch raycasts off, so what they build does not
 * block touches.
 */
#include "ui/home/HomeLook.h"

#include <algorithm>

#include "core/KZ_UserDataHub.h"
#include "doll/DollPrefabs.h"
#include "doll/KZ_CharacterImage.h"
#include "platform/device/Device.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "ui/home/KZ_UIContainer.h"
#include "ui/popup/PopupKit.h"

// A 720 × 1600 screen gives 1080 × 1600 / 720 = 2400; a screen without a width falls back to the
// 9:16 height.
float HomeLook::CanvasHeight() {
    return ds::Screen::width() > 0
               ? 1080.0f * static_cast<float>(ds::Screen::height()) / ds::Screen::width()
               : 1920.0f;
}

float HomeLook::TopInset() {
    float scale = ds::Screen::width() / 1080.0f;
    ds::Rect safe = ds::Screen::safeArea();
    // The safe area's y runs upward, so yMax is its top edge. On a 720-pixel-wide screen the scale
    // is 0.667, and a 60-pixel notch becomes 90 units.
    return scale > 0 ? std::max(0.0f, (ds::Screen::height() - safe.yMax()) / scale) : 0;
}

float HomeLook::BottomInset() {
    float scale = ds::Screen::width() / 1080.0f;
    return scale > 0 ? std::max(0.0f, ds::Screen::safeArea().y / scale) : 0;
}

float HomeLook::TopBarBottom() {
    constexpr float kTopBarHeight = 188;
    return TopInset() + kTopBarHeight;
}

float HomeLook::TabBarLift() {
    KZ_UserDataHub* data = KZ_UserDataHub::instance;
    return data && data->isBannerBottom ? KZ_UIContainer::BottomY() : 0;
}

float HomeLook::TabBarTop() {
    constexpr float kTabBarHeight = 210;
    // With no lift and a bottom inset of 60 the top is 210 + 60 = 270; with a lift of 150 it is
    // 360 and the inset is not added.
    float lift = TabBarLift();
    // Without a banner lifting it the bar keeps its tabs above the home indicator itself.
    return lift + kTabBarHeight + (lift > 0 ? 0 : BottomInset());
}

ds::Image* HomeLook::Flat(ds::View* parent, const std::string& name, ds::Color color) {
    ds::Image* img = PopupKit::BuildImage(parent, name, "", color);
    img->SetRaycastTarget(false);
    return img;
}

ds::Image* HomeLook::Picture(ds::View* parent, const std::string& name, const std::string& sprite,
                             ds::Color color) {
    // The name is checked first, so a sprite that is not available still yields a view in the
    // given colour.
    ds::Image* img =
        PopupKit::BuildImage(parent, name, ds::Sprites::Has(sprite) ? sprite : "", color);
    img->SetRaycastTarget(false);
    return img;
}

ds::Text* HomeLook::Label(ds::View* parent, const std::string& name, const std::string& text,
                          int size, ds::FontStyle style, ds::Color color) {
    ds::Text* t = PopupKit::BuildText(parent, name, text, size, style, color);
    t->SetWrap(false);
    // Half the size is an integer division: 35 gives 17.
    t->SetBestFit(true, size / 2);
    t->SetRaycastTarget(false);
    return t;
}

KZ_CharacterImage* HomeLook::Doll(ds::View* parent, const DollContent& content,
                                  const std::string& name, ds::Vec2 anchor, ds::Vec2 pos,
                                  float height) {
    KZ_CharacterImage* doll = DollPrefabs::BuildCharacterImage(parent, content, name);
    ds::View* v = doll->view();
    v->SetAnchors(anchor, anchor);
    // The pivot is the bottom centre, so `pos` is where the doll stands and scaling grows it
    // upward from there.
    v->SetPivot({0.5f, 0.0f});
    v->SetSizeDelta({DollPrefabs::kWidth, DollPrefabs::kHeight});
    v->SetAnchoredPosition(pos);
    // The layout keeps its native size and is scaled uniformly, so the width follows `height` in
    // proportion.
    v->SetLocalScale(height / DollPrefabs::kHeight);
    return doll;
}

ds::View* HomeLook::SoftDisc(ds::View* parent, const std::string& name, ds::Vec2 anchor,
                             ds::Vec2 pos, ds::Vec2 size, ds::Color color, float alpha) {
    constexpr int kRings = 5;
    ds::View* blob = parent->CreateChild(name);
    blob->Place(anchor, pos, size);
    for (int i = 0; i < kRings; ++i) {
        ds::Image* disc = Picture(blob, "Disc", "ui/circle", color.WithAlpha(alpha));
        disc->view()->StretchToParent();
        // The discs shrink from 1 to 0.91, 0.82, 0.73 and 0.64, so their overlap is densest in the
        // middle: with alpha 0.1 the centre reaches about 1 − 0.9^5 ≈ 0.41 while the rim stays at
        // 0.1.
        disc->view()->SetLocalScale(1.0f - 0.09f * i);
    }
    return blob;
}

ds::Vec2 HomeLook::CoverSize() {
    float h = CanvasHeight();
    // Keeps the 9:16 shape: a canvas 2400 high gives 1350 × 2400, overhanging at the sides; a
    // shorter one gets 1080 × 1920, overhanging in height.
    return h > 1920.0f ? ds::Vec2{h * 1080.0f / 1920.0f, h} : ds::Vec2{1080, 1920};
}
