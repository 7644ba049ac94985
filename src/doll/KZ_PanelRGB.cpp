/*
 * Runs the colour popup: the role picks which preview is shown, where the starting colour comes
 * from and where the confirmed colour goes. Awake sets the role and attaches the sliders, and
 * OnEnable then loads the starting colour, so it relies on the role being set. From there
 * currentColor is the single shared state: slider moves write to it, the preview, numbers and
 * sliders are refreshed from it, and OnYesTapped hands it on through ColorPickerHooks.
 */
#include "doll/KZ_PanelRGB.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/KZ_CharacterItemType.h"
#include "core/KZ_SceneType.h"
#include "doll/ColorPickerHooks.h"
#include "doll/KZ_CharacterImage.h"
#include "platform/core/Engine.h"
#include "platform/render/Sprite.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "services/KZ_AnalyticsEventManager.h"

namespace {

// Gives -1 when no scene is active, which RoleForScene turns into the background role.
int ActiveSceneIndex() {
    ds::Scene* s = ds::Engine::Get().scenes().GetActiveScene();
    return s ? s->buildIndex() : -1;
}

const char* TitleFor(KZ_PanelRGB::Role role) {
    switch (role) {
        case KZ_PanelRGB::Role::Hair:
            return "HAIR COLOR";
        case KZ_PanelRGB::Role::Background:
            return "BACKGROUND";
        case KZ_PanelRGB::Role::Brush:
            return "BRUSH COLOR";
    }
    return "";
}

}  // namespace

KZ_PanelRGB::Role KZ_PanelRGB::RoleForScene(int sceneIndex) {
    if (sceneIndex == KZ_SceneType::character || sceneIndex == KZ_SceneType::battle)
        return Role::Hair;
    if (sceneIndex == KZ_SceneType::paint) return Role::Brush;
    return Role::Background;
}

// Because of the truncation only a full 1.0 reaches 255: 0.999 gives 254.7 and shows 254. The
// clamp catches channels outside 0..1, so 1.2 shows 255 and -0.2 shows 0.
int KZ_PanelRGB::ChannelToByte(float channel) {
    // Truncation, not rounding: a tint of 0.5 shows 127.
    return std::clamp(static_cast<int>(channel * 255.0f), 0, 255);
}

void KZ_PanelRGB::Awake() {
    role_ = RoleForScene(ActiveSceneIndex());
    ApplyRolePreview();
    ds::Ref<KZ_PanelRGB> self = this;
    ds::Slider* sliders[3] = {sliderR.get(), sliderG.get(), sliderB.get()};
    for (int channel = 0; channel < 3; ++channel) {
        // A popup may lack some sliders; the channel number still matches the colour because it
        // comes from the array position.
        if (!sliders[channel]) continue;
        sliders[channel]->onValueChanged.AddListener([self, channel](float v) {
            if (self) self->OnChannelChanged(channel, v);
        });
    }
}

// Switches the preview and title only. currentColor keeps its value until the popup is next
// enabled or a slider moves.
void KZ_PanelRGB::SetRole(Role role) {
    role_ = role;
    ApplyRolePreview();
}

void KZ_PanelRGB::ApplyRolePreview() {
    isHairColor = role_ == Role::Hair;
    if (ds::View* holder = hairPreview.get()) holder->SetActive(isHairColor);
    // Without a holder the two hair pictures are hidden one by one. They are not shown again here,
    // because RefreshHair decides that from what the doll wears.
    if (!hairPreview) {
        for (ds::Image* img : {backHair.get(), frontHair.get()})
            if (img && !isHairColor) img->view()->SetActive(false);
    }
    if (ds::View* holder = swatchPreview.get())
        holder->SetActive(!isHairColor);
    else if (ds::Image* swatch = imgBackgroundPreview.get())
        swatch->view()->SetActive(!isHairColor);
    if (ds::Text* title = textTitle.get()) title->SetText(TitleFor(role_));
}

// Replaces one channel and keeps the other two: moving green to 0.5 on pure red gives (1, 0.5, 0).
void KZ_PanelRGB::OnChannelChanged(int channel, float value) {
    (channel == 0 ? currentColor.r : channel == 1 ? currentColor.g : currentColor.b) = value;
    currentColor.a = 1;
    RefreshSelectedColor();
    RefreshValueRGB();
}

void KZ_PanelRGB::OnEnable() {
    KZ_AnalyticsEventManager analytics;
    if (isHairColor) {
        RefreshHair();
        analytics.LogPopupShowRgbHair();
    } else {
        // The painting screen starts from the picture's background too, not from its brush.
        const auto& source = ColorPickerHooks::Get().selectedPictureBackground;
        // With no source set, the popup opens with the colour it last held.
        if (source) currentColor = source();
        RefreshSelectedColor();
        if (role_ == Role::Brush)
            analytics.LogPopupShowRgbPaint();
        else
            analytics.LogPopupShowRgbBackground();
    }
    // The starting colour may bring its own alpha; it is dropped here so that confirming hands
    // over an opaque colour.
    currentColor.a = 1;
    RefreshValueRGB();
}

void KZ_PanelRGB::RefreshValueRGB() {
    ds::Text* texts[3] = {textValueR.get(), textValueG.get(), textValueB.get()};
    ds::Slider* sliders[3] = {sliderR.get(), sliderG.get(), sliderB.get()};
    const float channels[3] = {currentColor.r, currentColor.g, currentColor.b};
    for (int i = 0; i < 3; ++i) {
        if (texts[i]) texts[i]->SetText(std::to_string(ChannelToByte(channels[i])));
        // Without notifying: the sliders already show what the colour says, and a notification
        // would come back here for every channel.
        if (sliders[i]) sliders[i]->SetValueWithoutNotify(channels[i]);
    }
}

void KZ_PanelRGB::RefreshSelectedColor() {
    if (isHairColor) {
        for (ds::Image* img : {backHair.get(), frontHair.get()})
            if (img) img->SetColor(currentColor);
    } else if (ds::Image* swatch = imgBackgroundPreview.get()) {
        swatch->SetColor(currentColor);
    }
}

void KZ_PanelRGB::RefreshHair() {
    const auto& source = ColorPickerHooks::Get().hairImage;
    KZ_CharacterImage* doll = source ? source() : nullptr;
    // Without a doll there is nothing to copy, so the preview pictures stay as they are and just
    // take the current tint.
    if (!doll) {
        RefreshSelectedColor();
        return;
    }
    const std::pair<ds::Image*, int> copies[2] = {
        {backHair.get(), static_cast<int>(KZ_CharacterItemType::backhair)},
        {frontHair.get(), static_cast<int>(KZ_CharacterItemType::fronthair)}};
    for (auto [preview, layer] : copies) {
        if (!preview) continue;
        // The item type's number doubles as the index of the doll's layer.
        ds::Image* from = doll->listDecoreObjects[layer].get();
        // A hidden layer keeps its last picture; only what the doll shows is copied.
        bool shown = from && from->view()->activeSelf() && from->sprite();
        preview->SetSprite(shown ? from->sprite() : nullptr);
        preview->view()->SetActive(shown);
    }
    currentColor = doll->GetHairColor();
    RefreshSelectedColor();
    // Has to follow the copy loop, since it measures the pictures that are now shown.
    FitHairFrame();
}

// Scales and moves the frame so that the visible hair sits centred in the window. Example: a 1000
// x 1000 frame and picture with a trim of x 300..700 and y 100..500 give a box of x -200..200 and
// y -400..0. In a 200 x 200 window the scale is 200 * 0.86 / 400 = 0.43, and the frame moves by
// (0, 86) to bring the box's middle to the window's centre.
void KZ_PanelRGB::FitHairFrame() {
    ds::View* frame = hairFrame.get();
    ds::View* window = frame ? frame->parent() : nullptr;
    if (!window) return;
    // The union of the shown pictures' trims, in the frame's space (origin at its centre).
    bool any = false;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (const ds::Image* img : {backHair.get(), frontHair.get()}) {
        const ds::Sprite* s = img && img->view()->activeSelf() ? img->sprite() : nullptr;
        // Skips pictures with no visible area, and keeps the divisions by the sprite size below
        // away from zero.
        if (!s || s->trim.w <= 0 || s->trim.h <= 0 || s->size.x <= 0 || s->size.y <= 0) continue;
        // The picture stretches over the frame: trim fractions map onto the frame's rect.
        const ds::Vec2 f = frame->sizeDelta();
        float ax = (s->trim.x / s->size.x - 0.5f) * f.x,
              bx = (s->trim.xMax() / s->size.x - 0.5f) * f.x;
        float ay = (s->trim.y / s->size.y - 0.5f) * f.y,
              by = (s->trim.yMax() / s->size.y - 0.5f) * f.y;
        // The first picture sets the box outright. Merging it with the initial zeros would stretch
        // the box to the frame's centre even where there is no hair.
        x0 = any ? std::min(x0, ax) : ax;
        y0 = any ? std::min(y0, ay) : ay;
        x1 = any ? std::max(x1, bx) : bx;
        y1 = any ? std::max(y1, by) : by;
        any = true;
    }
    // With no hair shown the frame keeps its last scale and position.
    if (!any) return;
    constexpr float kMargin = 0.86f;   // of the window, around the hair
    constexpr float kMaxScale = 0.6f;  // a tiny sprout is not blown up past this
    const ds::Vec2 room = window->size();
    // The tighter of the two directions wins, so the hair keeps its proportions and fits both
    // ways.
    float scale = std::min({room.x * kMargin / (x1 - x0), room.y * kMargin / (y1 - y0), kMaxScale});
    // Anchors and pivot go to the centre because the box was measured from there; with others, the
    // offset below would not centre the hair.
    frame->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    frame->SetPivot({0.5f, 0.5f});
    frame->SetLocalScale(scale);
    // The middle of the box is in unscaled frame units, so it is multiplied by the scale before it
    // becomes an offset in the window.
    frame->SetAnchoredPosition({-(x0 + x1) / 2 * scale, -(y0 + y1) / 2 * scale});
}

// A hook that is not set is skipped, but the apply event is logged all the same. Only the hair
// role also reports changed data.
void KZ_PanelRGB::OnYesTapped() {
    ColorPickerHooks& hooks = ColorPickerHooks::Get();
    KZ_AnalyticsEventManager analytics;
    switch (role_) {
        case Role::Hair:
            if (hooks.changeHairColor) hooks.changeHairColor(currentColor);
            if (hooks.setHasChangeData) hooks.setHasChangeData();
            analytics.LogApplyRgbColorHair();
            break;
        case Role::Background:
            if (hooks.changeBackgroundColor) hooks.changeBackgroundColor(currentColor);
            analytics.LogApplyRgbColorBackground();
            break;
        case Role::Brush:
            if (hooks.changeBrushColor) hooks.changeBrushColor(currentColor);
            analytics.LogApplyRgbColorPaint();
            break;
    }
}
