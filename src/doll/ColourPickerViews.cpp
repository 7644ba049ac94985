/*
 * Builds the hair colour strip and the RGB popup and wires them to their picker components. Each
 * builder creates the views, stores the ones its component needs in that component's fields, and
 * adds tap listeners that test a ds::Ref before calling back. In the strip, a swatch, its selected
 * mark and its colour share one index. The popup has a single build routine, used both for a child
 * of an existing view and for the registered prefab.
 */
#include "doll/ColourPickerViews.h"

#include <algorithm>
#include <cmath>

#include "doll/DollPrefabs.h"
#include "doll/KZ_HairColorPicker.h"
#include "doll/KZ_PanelRGB.h"
#include "platform/core/View.h"
#include "platform/scene/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "ui/popup/PopupKit.h"

namespace {

constexpr uint32_t kOutline = 0xD8C6F7;  // lavender outline of pale shapes on white
constexpr uint32_t kBlush = 0xFFD3E6;    // pastel pink behind the hair preview
constexpr float kGap = 8;
constexpr float kHandleInset = 20;

// Circles are centred in their parent, so stacking smaller ones on larger ones makes rings. They
// take no raycasts, which leaves touches to the swatch's own transparent image.
ds::Image* Circle(ds::View* parent, const std::string& name, float diameter, ds::Color c) {
    ds::Image* img = PopupKit::BuildImage(parent, name, "ui/circle", c);
    img->view()->Place({0.5f, 0.5f}, {0, 0}, {diameter, diameter});
    img->SetRaycastTarget(false);
    return img;
}

// A round swatch: a lavender outline, a white ring and the colour; the selected look (hot-pink
// ring and tick) is a layer of its own drawn over it, so the mark is one view to switch.
ds::Button* BuildSwatch(ds::View* parent, int index, ds::Color colour, float size,
                        ds::View** mark) {
    ds::View* v = parent->CreateChild("Color_" + std::to_string(index));
    v->SetSizeDelta({size, size});
    auto* hit = v->AddComponent<ds::Image>();  // the touch area, bigger than the drawn circle
    hit->SetColor(ds::Color::White().WithAlpha(0));
    auto* button = v->AddComponent<ds::Button>();
    // For a size of 120 the circles are 104, 98 and 82 across: a 3-unit outline, then an 8-unit
    // white ring. The selected layer uses 112, 100 and 84, so it covers the plain look completely
    // and still fits inside the touch area.
    const float d = size - 16;
    Circle(v, "Outline", d, ds::Color::Hex(kOutline));
    Circle(v, "Ring", d - 6, ds::Color::White());
    Circle(v, "Fill", d - 22, colour);

    ds::View* selected = v->CreateChild("Selected");
    selected->StretchToParent();
    Circle(selected, "Ring", d + 8, ds::Color::Hex(PopupKit::kHotPink));
    Circle(selected, "White", d - 4, ds::Color::White());
    Circle(selected, "Fill", d - 20, colour);
    ds::Image* tick = PopupKit::BuildImage(selected, "Tick", "ui/tick");
    tick->SetRaycastTarget(false);
    // The tick sits at the bottom right corner of the touch area, pushed 2 units right and 2 up.
    tick->view()->Place({1, 0}, {2, 2}, {48, 48});
    // The mark starts hidden; the caller receives it through the out parameter and keeps it in
    // listSelectedMarks.
    selected->SetActive(false);
    *mark = selected;
    return button;
}

// Lays out the strip along one main axis, with the same lengths for a column and a row; only the
// anchors and the order of the coordinates change with the direction.
void BuildStrip(ds::View* root, KZ_HairColorPicker* picker, const std::vector<ds::Color>& colours,
                const ColourPickerViews::StripOptions& o) {
    const bool vert = o.vertical;
    // Leaves 20 units on either side of a swatch, the same margin as at both ends of the strip.
    const float thick = o.swatch + 40;
    // The strip shows whole swatches only: its length shrinks to the last one that fits.
    const float lead = o.swatch + 28;
    // One swatch and its gap. With a swatch of 120 the step is 128, and lead is 148: a 20 margin,
    // the palette button and a gap of 8.
    const float step = o.swatch + kGap;
    // With the default length of 1120, (1120 - 148 - 20) / 128 is 7.44, so 7 swatches fit and the
    // strip becomes 1064 long. The small addend stops float rounding from dropping a swatch that
    // fits exactly. At least one swatch is kept, so a very short request gives a strip longer than
    // asked for.
    const float fit = std::max(1.0f, std::floor((o.length - lead - 20) / step + 0.001f));
    const float length = lead + 20 + fit * step;
    root->Place({0.5f, 0.5f}, {0, 0}, vert ? ds::Vec2{thick, length} : ds::Vec2{length, thick});
    ds::Image* panel = PopupKit::BuildImage(root, "Panel", "ui/panel");
    panel->view()->StretchToParent();

    // The palette button leads the strip: it is the way to any colour the swatches lack.
    ds::Button* rgb = PopupKit::BuildIconButton(root, "RGBButton", "ui/icon_palette", o.swatch);
    if (vert)
        rgb->view()->Place({0.5f, 1}, {0, -20}, {o.swatch, o.swatch});
    else
        rgb->view()->Place({0, 0.5f}, {20, 0}, {o.swatch, o.swatch});
    // Shared by the palette and swatch listeners, which do nothing once the picker is gone.
    ds::Ref<KZ_HairColorPicker> self = picker;
    rgb->onClick.AddListener([self] {
        if (self) self->OnShowRGB();
    });

    // The swatches scroll inside the rest of the strip.
    ds::View* viewport = root->CreateChild("Viewport");
    // The end with the palette button keeps lead clear and the far end keeps 20, which leaves
    // exactly fit steps for the swatches.
    if (vert)
        viewport->StretchToParent(0, 20, 0, lead);
    else
        viewport->StretchToParent(lead, 0, 20, 0);
    viewport->AddComponent<ds::Image>()->SetColor(ds::Color::White().WithAlpha(0));  // drags
    // The mask cuts off swatches scrolled past the viewport; its image only provides the shape and
    // the touch area, so it is not drawn.
    viewport->AddComponent<ds::Mask>()->showMaskGraphic = false;
    auto* scroll = viewport->AddComponent<ds::ScrollRect>();
    scroll->horizontal = !vert;
    scroll->vertical = vert;
    scroll->movementType = ds::ScrollRect::MovementType::Elastic;

    ds::View* content = viewport->CreateChild("Content");
    // Each swatch takes a full step: ten colours at the default size need 1280 units, which scroll
    // inside a viewport of 896.
    const float extent = step * static_cast<float>(colours.size());
    if (vert) {
        // Anchors and pivot lie on the edge next to the palette button, so position zero shows the
        // first swatch and further colours extend away from it.
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({0, extent});
    } else {
        content->SetAnchors({0, 0}, {0, 1});
        content->SetPivot({0, 0.5f});
        content->SetSizeDelta({extent, 0});
    }
    content->SetAnchoredPosition({0, 0});
    scroll->content = content;
    scroll->viewport = viewport;

    picker->listHairColors = colours;
    // Old marks must go before the loop appends new ones, or mark i would no longer belong to
    // colour i.
    picker->listSelectedMarks.clear();
    for (size_t i = 0; i < colours.size(); ++i) {
        ds::View* mark = nullptr;
        ds::Button* b = BuildSwatch(content, static_cast<int>(i), colours[i], o.swatch, &mark);
        // The centre of slot i: 64 for the first swatch and 192 for the second at the default
        // size, which leaves half a gap on both sides. A column negates it because y grows
        // upwards.
        const float along = step * static_cast<float>(i) + step / 2;
        ds::View* sv = b->view();
        sv->SetAnchors(vert ? ds::Vec2{0.5f, 1} : ds::Vec2{0, 0.5f},
                       vert ? ds::Vec2{0.5f, 1} : ds::Vec2{0, 0.5f});
        sv->SetPivot({0.5f, 0.5f});
        sv->SetAnchoredPosition(vert ? ds::Vec2{0, -along} : ds::Vec2{along, 0});
        picker->listSelectedMarks.push_back(mark);
        const int index = static_cast<int>(i);
        b->onClick.AddListener([self, index] {
            if (self) self->OnColorTapped(index);
        });
    }
}

// One channel row: a badge with the channel's letter, the slider and the 0..255 value.
ds::Slider* BuildChannelRow(ds::View* body, const char* letter, ds::Color badge, float top,
                            ds::Text** value) {
    // The row spans the body's width and hangs `top` units below its upper edge. It is 120 high,
    // so callers spacing rows by 128 leave 8 between them.
    ds::View* row = body->CreateChild(std::string("Row") + letter);
    row->SetAnchors({0, 1}, {1, 1});
    row->SetPivot({0.5f, 1});
    row->SetSizeDelta({0, 120});
    row->SetAnchoredPosition({0, -top});

    ds::Image* dot = PopupKit::BuildImage(row, "Badge", "ui/circle", badge);
    dot->view()->Place({0, 0.5f}, {8, 0}, {88, 88});
    dot->SetRaycastTarget(false);
    ds::Text* name = PopupKit::BuildText(dot->view(), "Letter", letter, 44, ds::FontStyle::Bold,
                                         ds::Color::White());
    name->view()->StretchToParent();
    name->shadow = true;

    ds::View* sv = row->CreateChild("Slider");
    // The left inset of 136 clears the badge, which ends at 96; the right inset of 152 clears the
    // 128-wide number.
    sv->StretchToParent(136, 0, 152, 0);
    auto* hit = sv->AddComponent<ds::Image>();  // a tall touch area around the thin track
    hit->SetColor(ds::Color::White().WithAlpha(0));
    auto* slider = sv->AddComponent<ds::Slider>();
    slider->SetRange(0, 1);
    ds::Image* track = PopupKit::BuildImage(sv, "Track", "ui/slider_track");
    track->view()->SetAnchors({0, 0.5f}, {1, 0.5f});
    track->view()->SetSizeDelta({0, 32});
    // Track, fill and handle all ignore raycasts, so a touch anywhere on the row's slider goes to
    // the tall transparent image.
    track->SetRaycastTarget(false);
    // Fill and handle share an inset, so the fill ends under the handle's centre and the handle
    // stays on the track at both ends.
    ds::View* fillArea = sv->CreateChild("FillArea");
    fillArea->SetAnchors({0, 0.5f}, {1, 0.5f});
    // Being centred and 40 narrower than the track, this area starts and ends 20 units in, exactly
    // like HandleArea below. Change both together through kHandleInset.
    fillArea->SetSizeDelta({-2 * kHandleInset, 32});
    ds::Image* fill = PopupKit::BuildImage(fillArea, "Fill", "ui/slider_fill");
    // The left edge is pinned and the width is zero, so the fill begins empty.
    fill->view()->SetAnchors({0, 0}, {0, 1});
    fill->view()->SetPivot({0, 0.5f});
    fill->view()->SetSizeDelta({0, 0});
    fill->SetRaycastTarget(false);
    ds::View* handleArea = sv->CreateChild("HandleArea");
    handleArea->StretchToParent(kHandleInset, 0, kHandleInset, 0);
    ds::Image* handle = PopupKit::BuildImage(handleArea, "Handle", "ui/slider_handle");
    handle->view()->SetAnchors({0, 0.5f}, {0, 0.5f});
    handle->view()->SetPivot({0.5f, 0.5f});
    handle->view()->SetSizeDelta({72, 76});
    handle->SetRaycastTarget(false);
    slider->fillRect = fill->view();
    slider->handleRect = handle->view();

    ds::Text* number = PopupKit::BuildText(row, "Value", "0", 48, ds::FontStyle::Bold);
    number->view()->Place({1, 0.5f}, {0, 0}, {128, 96});
    // On one line and aligned right, the number keeps its right edge in place as it goes from one
    // digit to three.
    number->SetWrap(false);
    number->SetAlignment(ds::TextAnchor::MiddleRight);
    *value = number;
    return slider;
}

// Builds the popup's contents and fills in the panel's view fields. Both previews are built on the
// same backdrop, with the hair one showing at first.
void BuildPanel(ds::View* root, KZ_PanelRGB* panel) {
    PopupKit::PopupViews p =
        PopupKit::BuildPopup(root, {.title = "HAIR COLOR", .panelSize = {920, 1160}});
    panel->textTitle = p.title;
    ds::View* body = p.body;

    // Preview: the hair copies in a window over a soft pastel backdrop, or the swatch.
    ds::Image* backdrop =
        PopupKit::BuildImage(body, "PreviewBackdrop", "ui/cell", ds::Color::White());
    backdrop->view()->Place({0.5f, 1}, {0, 0}, {420, 420});
    backdrop->SetRaycastTarget(false);
    // The pastel card and the swatch are the rounded cell tinted: white × tint gives the face,
    // and the cell's lavender outline and lip become a darker shade of the same colour.
    ds::View* window = backdrop->view()->CreateChild("HairWindow");
    window->StretchToParent(14, 20, 14, 14);
    // Clips the hair pictures, which are laid out on the full doll canvas and would otherwise
    // spill over the popup.
    window->AddComponent<ds::Mask>();
    ds::Image* blush = PopupKit::BuildImage(window, "Blush", "ui/cell", ds::Color::Hex(kBlush));
    blush->view()->StretchToParent(8, 8, 8, 8);
    blush->SetRaycastTarget(false);
    ds::View* hair = window->CreateChild("HairPreview");
    // The doll's canvas; the panel fits it around the hair shown.
    hair->Place({0.5f, 0.5f}, {0, -104}, {DollPrefabs::kWidth, DollPrefabs::kHeight});
    hair->SetLocalScale(0.34f);
    panel->hairFrame = hair;
    // The order matters: later children are drawn over earlier ones, so BackHair has to be created
    // before FrontHair.
    for (const char* part : {"BackHair", "FrontHair"}) {
        ds::View* v = hair->CreateChild(part);
        v->StretchToParent();
        auto* img = v->AddComponent<ds::Image>();
        img->SetRaycastTarget(false);
        (std::string(part) == "BackHair" ? panel->backHair : panel->frontHair) = img;
    }
    panel->hairPreview = window;

    ds::View* swatchGroup = backdrop->view()->CreateChild("SwatchPreview");
    swatchGroup->StretchToParent();
    ds::Image* swatch = PopupKit::BuildImage(swatchGroup, "Swatch", "ui/cell", ds::Color::Black());
    swatch->view()->StretchToParent(40, 40, 40, 36);
    swatch->SetRaycastTarget(false);
    panel->imgBackgroundPreview = swatch;
    panel->swatchPreview = swatchGroup;
    swatchGroup->SetActive(false);

    // The rows start 32 units below the 420-high preview, at 452, 580 and 708, and the last one
    // ends at 828.
    const float rowsTop = 452;
    ds::Text* values[3] = {};
    panel->sliderR = BuildChannelRow(body, "R", ds::Color::Hex(0xFF5C7A), rowsTop, &values[0]);
    panel->sliderG =
        BuildChannelRow(body, "G", ds::Color::Hex(0x3CCB8A), rowsTop + 128, &values[1]);
    panel->sliderB =
        BuildChannelRow(body, "B", ds::Color::Hex(0x5AA4FF), rowsTop + 256, &values[2]);
    panel->textValueR = values[0];
    panel->textValueG = values[1];
    panel->textValueB = values[2];

    ds::Button* yes = PopupKit::BuildButton(body, "YesButton", "OK");
    yes->view()->Place({0.5f, 0}, {0, 8}, {440, 128});
    ds::Ref<KZ_PanelRGB> self = panel;
    yes->onClick.AddListener([self] {
        if (self) self->OnYesTapped();
    });
}

}  // namespace

KZ_HairColorPicker* ColourPickerViews::BuildHairColorStrip(ds::View* parent,
                                                           const std::vector<ds::Color>& colours) {
    return BuildHairColorStrip(parent, colours, StripOptions{});
}

KZ_HairColorPicker* ColourPickerViews::BuildHairColorStrip(ds::View* parent,
                                                           const std::vector<ds::Color>& colours,
                                                           const StripOptions& options) {
    ds::View* root = parent->CreateChild("HairColorPicker");
    // The picker has to exist before BuildStrip runs, which writes the colours and marks into it
    // and binds the listeners to it.
    auto* picker = root->AddComponent<KZ_HairColorPicker>();
    BuildStrip(root, picker, colours, options);
    return picker;
}

KZ_PanelRGB* ColourPickerViews::BuildPanelRGB(ds::View* parent, const std::string& name) {
    ds::View* root = parent->CreateChild(name);
    // Switched off before anything is added, so the popup is not seen until the caller activates
    // it.
    root->SetActive(false);
    auto* panel = root->AddComponent<KZ_PanelRGB>();
    BuildPanel(root, panel);
    return panel;
}

void ColourPickerViews::RegisterPrefabs() {
    // The factory hands ownership of a parentless root to its caller. Unlike BuildPanelRGB, it
    // does not switch the root off.
    ds::Resources::RegisterPrefab(kPanelRGBPrefab, [] {
        auto root = std::make_unique<ds::View>("PopupRGB");
        auto* panel = root->AddComponent<KZ_PanelRGB>();
        BuildPanel(root.get(), panel);
        return root;
    });
}
