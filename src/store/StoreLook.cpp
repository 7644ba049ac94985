/*
 * Builds and places the small visual pieces the store's screens share. Picture and Label create a
 * child view with one configured component; IconButton and Glow are composed from Picture and then
 * positioned through At, which centres the pivot so that positions mean middles. ShowItem works on
 * an existing image and computes its scale and shift from the sprite's visible area. Nothing is
 * kept between calls.
 */
#include "store/StoreLook.h"

#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "ui/popup/PopupKit.h"

ds::Image* StoreLook::Picture(ds::View* parent, const std::string& name, const std::string& sprite,
                              ds::Color color) {
    ds::Image* img = parent->CreateChild(name)->AddComponent<ds::Image>();
    // An empty or unknown sprite name is not an error: the image stays without a sprite and shows
    // as a flat area of the given colour.
    if (!sprite.empty() && ds::Sprites::Has(sprite)) {
        img->SetSprite(sprite);
        const ds::Sprite* s = img->sprite();
        if (s && s->hasBorder()) img->SetType(ds::Image::Type::Sliced);
    }
    img->SetColor(color);
    img->SetRaycastTarget(false);
    return img;
}

ds::Text* StoreLook::Label(ds::View* parent, const std::string& name, const std::string& text,
                           int size, ds::FontStyle style, ds::Color color) {
    ds::Text* t = parent->CreateChild(name)->AddComponent<ds::Text>();
    t->SetText(text);
    t->SetFontSize(size);
    t->SetFontStyle(style);
    t->SetColor(color);
    t->SetBestFit(true, 20);
    return t;
}

ds::Button* StoreLook::IconButton(ds::View* parent, const std::string& name,
                                  const std::string& label, const std::string& sprite,
                                  const std::string& icon, ds::Vec2 size) {
    ds::Button* b = PopupKit::BuildButton(parent, name, label, sprite, size);
    // A button 100 high gets a 56 icon spanning x 28 to 84, and the label starts at 92, leaving a
    // gap of 8. From a height of about 143 the icon stays at 80.
    float iconSize = std::min(size.y * 0.56f, 80.0f);
    ds::Image* glyph = Picture(b->view(), "Icon", icon);
    glyph->SetPreserveAspect(true);
    At(glyph->view(), {0, 0.5f}, {28 + iconSize * 0.5f, 3}, {iconSize, iconSize});
    if (ds::Text* text = PopupKit::ButtonLabel(b))
        text->view()->StretchToParent(iconSize + 36, 6, 24, 0);
    return b;
}

void StoreLook::At(ds::View* v, ds::Vec2 anchor, ds::Vec2 center, ds::Vec2 size) {
    v->Place(anchor, center, size);
    v->SetPivot({0.5f, 0.5f});
}

void StoreLook::ShowItem(ds::Image* image, const ds::Sprite* sprite, ds::Vec2 anchor,
                         ds::Vec2 center, float box) {
    if (!image) return;
    image->SetSprite(sprite);
    // Images are reused for different items, so this also turns one back on after an earlier call
    // without a sprite.
    image->SetEnabled(sprite != nullptr);
    if (!sprite || sprite->size.x <= 0 || sprite->size.y <= 0) return;
    ds::Rect trim = sprite->trim;
    if (trim.w <= 0 || trim.h <= 0) trim = {0, 0, sprite->size.x, sprite->size.y};
    // Example: a 1000 x 1000 sprite with a 100 x 50 visible part at (400, 200) and a box of 200
    // gets scale 2, so the whole sprite is laid out at 2000 x 2000.
    float scale = box / std::max(trim.w, trim.h);
    // A tiny item (a lip, a freckle) is not blown up into a blur: at most kMaxBlowUp times the
    // pixels its atlas holds.
    if (sprite->rectPx.w > 0 && trim.w * scale > sprite->rectPx.w * kMaxBlowUp)
        scale = sprite->rectPx.w * kMaxBlowUp / trim.w;
    ds::Vec2 size{sprite->size.x * scale, sprite->size.y * scale};
    // The visible part's middle is rarely the sprite's middle, so the image is shifted the
    // opposite way. In the example the offset is (-100, -550), which moves the image by +100 and
    // +550 and puts the visible part on center.
    ds::Vec2 offset{(trim.center().x - sprite->size.x * 0.5f) * scale,
                    (trim.center().y - sprite->size.y * 0.5f) * scale};
    image->SetPreserveAspect(false);
    At(image->view(), anchor, {center.x - offset.x, center.y - offset.y}, size);
}

void StoreLook::Glow(ds::View* parent, ds::Vec2 anchor, ds::Vec2 pos, float size) {
    for (int i = 0; i < 4; ++i) {
        // Four circles at 100, 82, 64 and 46 percent of the size overlap, so opacity rises from
        // 0.22 at the rim to about 0.63 in the middle.
        float s = size * (1.0f - 0.18f * static_cast<float>(i));
        ds::Image* g = Picture(parent, "Glow", "ui/circle", ds::Color(1, 1, 1, 0.22f));
        At(g->view(), anchor, pos, {s, s});
    }
}
