/*
 * Builds small view trees for the collection's screens out of HomeLook pictures and labels and
 * PopupKit buttons. The builders attach their views to the given parent and hand back the piece a
 * caller is likely to change, which is not always the outermost view: ItemCell returns the inner
 * picture and CoinChip the amount label. SetIcon completes ItemCell by giving that picture a
 * sprite and making it visible.
 */
#include "collection/CollectionLook.h"

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/helpers/KZ_RotateAnimation.h"
#include "ui/home/HomeLook.h"
#include "ui/popup/PopupKit.h"

using ds::Color;
using ds::Vec2;
using L = HomeLook;

ds::Image* CollectionLook::Card(ds::View* parent, Color tint) {
    ds::Image* rim = L::Picture(parent, "Card", "ui/panel", tint);
    rim->SetType(ds::Image::Type::Sliced);
    rim->view()->StretchToParent();
    rim->SetRaycastTarget(true);  // drags on a card scroll the list
    ds::Image* face = L::Picture(rim->view(), "Face", "ui/panel", Color{1, 1, 1, 0.55f});
    face->SetType(ds::Image::Type::Sliced);
    // The inset of 14 leaves the tinted rim showing around the half-transparent face.
    face->view()->StretchToParent(14, 14, 14, 14);
    return rim;
}

void CollectionLook::Snow(ds::View* parent) {
    struct Flake {
        Vec2 anchor;
        float size;
    };
    // Positions are fractions of the parent and sizes are fixed, so the dots spread with the card
    // but do not grow with it.
    const Flake flakes[] = {{{0.12f, 0.86f}, 22}, {{0.85f, 0.72f}, 16}, {{0.2f, 0.55f}, 14},
                            {{0.9f, 0.42f}, 20},  {{0.08f, 0.3f}, 18},  {{0.78f, 0.9f}, 12}};
    ds::View* layer = parent->CreateChild("Snow");
    layer->StretchToParent();
    for (const Flake& f : flakes) {
        ds::Image* dot = L::Picture(layer, "Flake", "ui/circle", Color::White());
        dot->view()->Place(f.anchor, {0, 0}, {f.size, f.size});
    }
}

ds::View* CollectionLook::Rays(ds::View* parent, Vec2 pos, float size) {
    ds::Image* rays = L::Picture(parent, "Rays", "ui/rays", Color{1, 1, 1, 0.85f});
    // The position counts from the parent's centre, so callers that measure from the bottom must
    // subtract half the height.
    rays->view()->Place({0.5f, 0.5f}, pos, {size, size});
    rays->view()->AddComponent<KZ_RotateAnimation>()->rotateSpeed = 0.4f;
    return rays->view();
}

namespace {
ds::Button* IconPill(ds::View* parent, const std::string& name, const std::string& label,
                     const std::string& sprite, const std::string& icon, Vec2 size) {
    ds::Button* b = PopupKit::BuildButton(parent, name, label, sprite, size);
    // A pill 136 high gets a 72 badge ending at 100, and its label starts at 112. One 100 high
    // gets a 64 badge and a label at 104.
    float badge = std::min(72.0f, size.y - 36);
    ds::Image* glyph = L::Picture(b->view(), "Icon", icon);
    glyph->view()->Place({0, 0.5f}, {28, 3}, {badge, badge});  // left edge 28 in; the word after it
    if (ds::Text* text = PopupKit::ButtonLabel(b))
        text->view()->StretchToParent(badge + 40, 6, 24, 0);
    return b;
}
}  // namespace

ds::Button* CollectionLook::VideoButton(ds::View* parent, const std::string& name,
                                        const std::string& label, Vec2 size) {
    return IconPill(parent, name, label, "ui/button_lavender", "ui/badge_ad", size);
}

ds::Button* CollectionLook::CoinButton(ds::View* parent, const std::string& name,
                                       const std::string& label, Vec2 size) {
    return IconPill(parent, name, label, "ui/button_gold", "ui/coin", size);
}

ds::Image* CollectionLook::ItemCell(ds::View* parent, const std::string& name, float size) {
    ds::Image* cell = L::Picture(parent, name, "ui/cell");
    cell->view()->SetSizeDelta({size, size});
    ds::Image* icon = L::Picture(cell->view(), "Icon", "");
    icon->SetPreserveAspect(true);
    // The margin is 14% a side: a cell of 180 has 25.2 around a 129.6 picture area.
    icon->view()->StretchToParent(size * 0.14f, size * 0.14f, size * 0.14f, size * 0.14f);
    icon->SetColor({1, 1, 1, 0});  // no picture until one is set
    return icon;
}

void CollectionLook::SetIcon(ds::Image* icon, const ds::Sprite* sprite) {
    if (!icon) return;
    icon->SetSprite(sprite);
    // Alpha follows the sprite, because an image without one would otherwise draw as a plain white
    // square.
    icon->SetColor(sprite ? Color::White() : Color{1, 1, 1, 0});
}

ds::Text* CollectionLook::CoinChip(ds::View* parent, Vec2 pos) {
    ds::Image* chip = L::Picture(parent, "CoinChip", "ui/panel", L::kButter);
    chip->SetType(ds::Image::Type::Sliced);
    chip->view()->Place({0, 1}, pos, {300, 84});
    ds::Image* coin = L::Picture(chip->view(), "Coin", "ui/coin");
    // The coin ends at 78 and the amount starts at 86, so they never touch.
    coin->view()->Place({0, 0.5f}, {18, 0}, {60, 60});
    ds::Text* amount = L::Label(chip->view(), "Amount", "0", 40, ds::FontStyle::Bold, L::kPlum);
    amount->view()->StretchToParent(86, 6, 20, 6);
    return amount;
}
