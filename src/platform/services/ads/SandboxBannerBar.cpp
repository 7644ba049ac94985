/*
 * Builds the sandbox banner from ordinary UI views and holds its height on screen steady. Build
 * lays out the bar, its tag and its label, then adds the component that carries the tap callback.
 * Fit sizes the bar once there and again from LateUpdate, doing work only when the canvas scale
 * has changed.
 */
#include "platform/services/ads/SandboxBannerBar.h"

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace ds {
namespace {
constexpr Color kPlum = Color::Hex(0x5B3A5E);
}

SandboxBannerBar* SandboxBannerBar::Build(View* root, AdPosition position, float heightPixels,
                                          const std::string& productName) {
    View* bar = root->CreateChild("Bar");
    bool bottom = position == AdPosition::Bottom;
    // Both anchors share one y, so the bar's height comes from its size delta alone; the pivot on
    // the same edge makes it grow into the screen.
    bar->SetAnchors({0, bottom ? 0.0f : 1.0f}, {1, bottom ? 0.0f : 1.0f});
    bar->SetPivot({0.5f, bottom ? 0.0f : 1.0f});
    bar->SetAnchoredPosition({0, 0});
    Image* bg = bar->AddComponent<Image>();
    bg->SetColor(Color::Hex(0xFFF0B8));
    Button* button = bar->AddComponent<Button>();
    button->pressedScale = 1;  // a banner does not shrink under the finger

    // The "Test ad" tag on the left, the product on the right of it.
    View* tag = bar->CreateChild("Tag");
    tag->SetAnchors({0, 0.2f}, {0, 0.8f});
    tag->SetPivot({0, 0.5f});
    tag->SetAnchoredPosition({24, 0});
    tag->SetSizeDelta({180, 0});
    Image* tagBg = tag->AddComponent<Image>();
    tagBg->SetSprite("ui/button_gold");
    tagBg->SetType(Image::Type::Sliced);
    tagBg->SetRaycastTarget(false);
    View* tagLabelView = tag->CreateChild("Label");
    tagLabelView->StretchToParent(0, 4, 0, 0);
    Text* tagLabel = tagLabelView->AddComponent<Text>();
    tagLabel->SetText("TEST AD");
    tagLabel->SetFontSize(32);
    tagLabel->SetFontStyle(FontStyle::Bold);
    tagLabel->SetBestFit(true, 16);
    tagLabel->SetColor(Color::White());

    View* labelView = bar->CreateChild("Label");
    // 228 is the tag's offset 24 plus its width 180 plus a gap of 24; change it together with the
    // tag.
    labelView->StretchToParent(228, 0, 24, 0);
    Text* label = labelView->AddComponent<Text>();
    label->SetText(productName + "  \xC2\xB7  play free today");
    label->SetFontSize(40);
    label->SetBestFit(true, 16);
    label->SetAlignment(TextAnchor::MiddleLeft);
    label->SetColor(kPlum);

    SandboxBannerBar* self = root->AddComponent<SandboxBannerBar>();
    self->heightPixels_ = heightPixels;
    self->bar_ = bar;
    // The listener holds a weak reference, so a tap after the component is gone does nothing. It
    // reads `onTapped` at tap time, which lets the caller set it after Build returns.
    Ref<SandboxBannerBar> weak = self;
    button->onClick.AddListener([weak] {
        if (SandboxBannerBar* b = weak.get())
            if (auto fn = b->onTapped) fn();
    });
    self->Fit();
    return self;
}

void SandboxBannerBar::LateUpdate() {
    Fit();
}

void SandboxBannerBar::Fit() {
    View* bar = bar_.get();
    Canvas* canvas = view()->GetComponentInParent<Canvas>();
    if (!bar || !canvas) return;
    float scale = canvas->scaleFactor();
    // The starting value -1 never equals a positive scale, so the first valid call always sizes
    // the bar.
    if (scale <= 0 || scale == fittedScale_) return;
    fittedScale_ = scale;
    // Size deltas are in canvas units: 120 pixels at scale 1.5 become 80 units.
    bar->SetSizeDelta({0, heightPixels_ / scale});
}

}  // namespace ds
