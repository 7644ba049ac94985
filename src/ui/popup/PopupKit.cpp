/*
 * Assembles popups, pages, prompts and scroll lists from a few shared builders. BuildImage and
 * BuildText make the leaves, the button builders put a face, a click component and a label or icon
 * together, and BuildPopup stacks dim, panel, ribbon, close button and body before handing the
 * panel and dim to the animator. The views belong to the tree they are built in; the returned
 * structs hold plain pointers to them. FitToSafeArea is a separate step that needs the panel at
 * its final size.
 */
#include "ui/popup/PopupKit.h"

#include <algorithm>

#include "platform/core/View.h"
#include "platform/device/Device.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "ui/popup/KZ_PopupAnimation.h"

namespace {

// Layout of the art (canvas units, from the SVG sources).
constexpr float kButtonLip = 6;  // darker bottom lip of the pill buttons
constexpr float kRoundLip = 3;   // the round button's face sits this much above its centre
// Gives a 96 unit icon on the default 140 button and about 82 on the smallest, 120.
constexpr float kIconFraction = 96.0f / 140.0f;  // icon artboard inside the round button
constexpr float kRibbonHeight = 144;
constexpr float kRibbonBandRise = 12;  // the ribbon's band is above its tails
constexpr float kRibbonBandHeight = 104;
// Counted once for each side when the ribbon's width and the title's width are worked out.
constexpr float kRibbonTail = 110;  // folded ends that hold no text
constexpr float kMinTouch = 120;

}  // namespace

ds::Image* PopupKit::BuildImage(ds::View* parent, const std::string& name,
                                const std::string& sprite, ds::Color color) {
    ds::View* v = parent->CreateChild(name);
    auto* img = v->AddComponent<ds::Image>();
    if (!sprite.empty()) {
        img->SetSprite(sprite);  // a missing sprite leaves a flat rectangle (one console line)
        if (const ds::Sprite* s = img->sprite()) {
            // Slicing keeps the corners undistorted when a caller resizes the view away from the
            // sprite's native size.
            if (s->hasBorder()) img->SetType(ds::Image::Type::Sliced);
            v->SetSizeDelta(s->size);
        }
    }
    img->SetColor(color);
    return img;
}

ds::Text* PopupKit::BuildText(ds::View* parent, const std::string& name, const std::string& text,
                              int fontSize, ds::FontStyle style, ds::Color color) {
    ds::View* v = parent->CreateChild(name);
    auto* t = v->AddComponent<ds::Text>();
    t->SetText(text);
    t->SetFontSize(fontSize);
    t->SetFontStyle(style);
    t->SetColor(color);
    return t;
}

ds::Button* PopupKit::BuildButton(ds::View* parent, const std::string& name,
                                  const std::string& label, const std::string& sprite,
                                  ds::Vec2 size) {
    ds::Image* face = BuildImage(parent, name, sprite);
    ds::View* v = face->view();
    // Each side is raised on its own: {440, 128} stays as it is, {300, 90} becomes {300, 120}. The
    // limit applies only here, so a later Place or SetSizeDelta can go below it.
    v->SetSizeDelta({std::max(size.x, kMinTouch), std::max(size.y, kMinTouch)});
    auto* button = v->AddComponent<ds::Button>();
    ds::Text* text = BuildText(v, "Label", label, 48, ds::FontStyle::Bold, ds::Color::White());
    text->view()->StretchToParent(32, kButtonLip, 32, 0);  // centred on the face, not the lip
    text->SetWrap(false);
    text->SetBestFit(true, 28);
    text->shadow = true;
    return button;
}

ds::Text* PopupKit::ButtonLabel(const ds::Button* button) {
    if (!button) return nullptr;
    // Relies on the child name that BuildButton gives its text; renaming either one alone makes
    // this return null.
    ds::View* label = button->view()->Find("Label");
    return label ? label->GetComponent<ds::Text>() : nullptr;
}

ds::Button* PopupKit::BuildIconButton(ds::View* parent, const std::string& name,
                                      const std::string& iconSprite, float diameter) {
    diameter = std::max(diameter, kMinTouch);
    ds::Image* face = BuildImage(parent, name, "ui/button_round_white");
    ds::View* v = face->view();
    v->SetSizeDelta({diameter, diameter});
    auto* button = v->AddComponent<ds::Button>();
    ds::Image* icon = BuildImage(v, "Icon", iconSprite);
    icon->SetRaycastTarget(false);  // the round face takes the touch
    float iconSize = diameter * kIconFraction;
    // The lift scales with the button, so the icon stays centred on the face: 3 units at 140,
    // about 2.6 at 120.
    icon->view()->Place({0.5f, 0.5f}, {0, kRoundLip * diameter / 140.0f}, {iconSize, iconSize});
    return button;
}

PopupKit::PopupViews PopupKit::BuildPopup(ds::View* root) {
    return BuildPopup(root, PopupOptions{});
}

PopupKit::PageViews PopupKit::BuildPage(ds::View* root, PopupAnimationType type) {
    root->StretchToParent();
    PageViews p;
    p.page = root->CreateChild("Page");
    p.page->StretchToParent();
    p.animation = root->AddComponent<KZ_PopupAnimation>();
    p.animation->content = p.page;
    // The animator gets no background here, since a page has no dim behind it.
    p.animation->animationType = type;
    return p;
}

PopupKit::PopupViews PopupKit::BuildPopup(ds::View* root, const PopupOptions& o) {
    PopupViews p;
    p.root = root;
    root->SetActive(false);
    root->StretchToParent();
    // The animator goes on first, while the root is off, so its geometry is taken at the first
    // opening, once everything below is in place.
    p.animation = root->AddComponent<KZ_PopupAnimation>();

    p.background = BuildImage(root, "Background", "", ds::Color::Hex(kDim, kDimAlpha));
    p.background->view()->StretchToParent();

    ds::Image* panel = BuildImage(root, "Panel", o.cream ? "ui/panel_cream" : "ui/panel");
    p.panel = panel->view();
    p.panel->Place({0.5f, 0.5f}, {0, 0}, o.panelSize);

    // Space kept free above the body: 64 for a bare panel, 112 under a ribbon, and at least 120
    // with a close button. The default options, with no title but a close button, therefore give
    // 120.
    float topInset = 64;
    if (!o.title.empty()) {
        ds::Image* ribbon = BuildImage(p.panel, "Ribbon", "ui/ribbon");
        ribbon->SetRaycastTarget(false);
        p.ribbon = ribbon->view();
        // Leaves 140 units of panel free on each side, so a 920 panel gets a 640 ribbon. Below a
        // panel width of 660 the minimum of 380 takes over: two tails plus 160 for text.
        float width = std::max(o.panelSize.x - 280, 2 * kRibbonTail + 160);
        // With the pivot in the middle, the ribbon's centre lies 4 units below the panel's top
        // edge, so 68 of its 144 units stand out above. FitToSafeArea counts on the same numbers.
        p.ribbon->Place({0.5f, 1}, {0, -4}, {width, kRibbonHeight});
        p.ribbon->SetPivot({0.5f, 0.5f});
        p.title =
            BuildText(p.ribbon, "Title", o.title, 64, ds::FontStyle::Bold, ds::Color::White());
        // The text box may reach 20 units into each tail: a 640 ribbon gives 640 - 220 + 40 = 460.
        p.title->view()->Place({0.5f, 0.5f}, {0, kRibbonBandRise},
                               {width - 2 * kRibbonTail + 40, kRibbonBandHeight});
        p.title->SetWrap(false);
        p.title->SetBestFit(true, 36);
        p.title->shadow = true;
        topInset = 112;
    }

    if (o.closeButton) {
        p.closeButton = BuildIconButton(p.panel, "CloseButton", "ui/icon_close");
        // The centre sits 40 units in from the corner, which leaves 70 - 40 = 30 units above the
        // panel. FitToSafeArea repeats this sum, so change both together.
        p.closeButton->view()->Place({1, 1}, {-40, -40}, {140, 140});
        p.closeButton->view()->SetPivot({0.5f, 0.5f});
        ds::Ref<KZ_PopupAnimation> anim = p.animation;
        p.closeButton->onClick.AddListener([anim] {
            if (anim) anim->OnHide();
        });
        topInset = std::max(topInset, 120.0f);
    }

    p.body = p.panel->CreateChild("Body");
    p.body->StretchToParent(48, 56, 48, topInset);

    p.animation->content = p.panel;
    p.animation->background = p.background;
    p.animation->animationType = o.animationType;
    p.animation->backgroundEndAlpha = kDimAlpha;
    return p;
}

void PopupKit::FitToSafeArea(PopupViews& p, float margin) {
    if (!p.panel || !p.root || ds::Screen::width() <= 0) return;
    // Converts screen pixels to canvas units, the canvas being 1080 wide on any device. A 1620 ×
    // 2160 screen gives 2/3 and a canvas height of 1440.
    const float perPixel = 1080.0f / static_cast<float>(ds::Screen::width());
    const ds::Rect safe = ds::Screen::safeArea();
    const float canvasH = static_cast<float>(ds::Screen::height()) * perPixel;
    const float safeBottom = safe.y * perPixel, safeH = safe.h * perPixel;
    // What stands out above the panel: half the ribbon, or the close button's upper part.
    float above = 0;
    if (p.ribbon) above = std::max(above, kRibbonHeight / 2 - 4);
    if (p.closeButton) above = std::max(above, 70.0f - 40);
    // The block from the panel's bottom to the ribbon's top is what has to fit.
    const float tall = p.panel->sizeDelta().y + above;
    const float room = safeH - 2 * margin;
    // The second test keeps the scale positive when the margins use up the whole safe area.
    if (tall <= room || room <= 0) return;
    // For example, a 1400 panel with a ribbon is 1468 tall; a full 1440 canvas with margin 24 has
    // room for 1392, so k is about 0.948. The shift is then about -32, leaving 24 units free at
    // both ends.
    const float k = room / tall;
    p.panel->SetLocalScale(k);
    if (p.animation && p.animation->content.get() == p.panel) p.animation->shownScale = k;
    // That block centred on the safe area, not the whole canvas (a notch or a home bar sits
    // off-centre): the panel's middle sits half the top part lower.
    const float shift = safeBottom + safeH / 2 - canvasH / 2 - above * k / 2;
    // Added to the current position, so a second call on a shrunken panel would move it again.
    p.panel->SetAnchoredPosition(p.panel->anchoredPosition() + ds::Vec2{0, shift});
}

ds::GridLayoutGroup* PopupKit::BuildVerticalScrollGrid(ds::View* scrollView) {
    scrollView->AddComponent<ds::Image>()->SetColor(
        {1, 1, 1, 0});  // drags between the cells scroll too
    auto* scroll = scrollView->AddComponent<ds::ScrollRect>();
    scroll->horizontal = false;
    scroll->vertical = true;
    ds::View* viewport = scrollView->CreateChild("Viewport");
    viewport->StretchToParent();
    viewport->AddComponent<ds::Image>()->SetColor({1, 1, 1, 0});
    viewport->AddComponent<ds::Mask>()->showMaskGraphic = false;
    ds::View* grid = viewport->CreateChild("Content");
    // Anchored across the viewport's top edge with its pivot at the top, so the content takes the
    // full width and grows downwards as cells are added.
    grid->SetAnchors({0, 1}, {1, 1});
    grid->SetPivot({0.5f, 1});
    grid->SetSizeDelta({0, 0});
    auto* layout = grid->AddComponent<ds::GridLayoutGroup>();
    layout->childAlignment = ds::TextAnchor::UpperCenter;
    // Takes the height from the grid layout, which gives the ScrollRect its scrolling distance.
    grid->AddComponent<ds::ContentSizeFitter>()->verticalFit =
        ds::ContentSizeFitter::FitMode::PreferredSize;
    scroll->content = grid;
    scroll->viewport = viewport;
    return layout;
}

ds::View* PopupKit::BuildPrompt(ds::View* parent, const std::string& name, const std::string& title,
                                const std::string& message, const std::string& yes,
                                const std::string& no, ds::Button** yesButton,
                                ds::Button** noButton) {
    ds::View* root = parent->CreateChild(name);
    // The close button stays on by default, so the prompt can also be dismissed without either
    // choice. Both output pointers are written unconditionally and must not be null. The two 360
    // wide buttons sit 190 either side of the centre, 20 units apart.
    PopupViews p = BuildPopup(root, {.title = title, .panelSize = {880, 620}, .cream = true});
    ds::Text* text = BuildText(p.body, "Message", message, 44);
    text->view()->Place({0.5f, 1}, {0, -40}, {760, 200});
    *yesButton = BuildButton(p.body, "SaveButton", yes, "ui/button_pink", {360, 128});
    (*yesButton)->view()->Place({0.5f, 0}, {190, 60}, {360, 128});
    *noButton = BuildButton(p.body, "DiscardButton", no, "ui/button_lavender", {360, 128});
    (*noButton)->view()->Place({0.5f, 0}, {-190, 60}, {360, 128});
    return root;
}

// A null popup is ignored, so callers need no check of their own.
void PopupKit::Hide(ds::View* popup) {
    if (!popup) return;
    if (auto* anim = popup->GetComponent<KZ_PopupAnimation>()) {
        anim->OnHide();
    } else {
        popup->SetActive(false);
    }
}
