/*
 * Reuses a single sparkle view for every touch. Update picks the frame's press and hands it to
 * PlayAt, which moves the view, cancels the running tweens and starts a new pop and fade; the end
 * of the fade switches the view off. A hidden flag blocks both methods during a capture.
 */
#include "ui/helpers/KZ_TapFz.h"

#include "platform/input/Input.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "ui/helpers/KZ_RotateAnimation.h"

KZ_TapFz* KZ_TapFz::instance = nullptr;

KZ_TapFz* KZ_TapFz::Build(ds::View* parent) {
    ds::View* root = parent->CreateChild("TapFz");
    root->StretchToParent();
    ds::View* fx = root->CreateChild("Sparkle");
    fx->Place({0, 0}, {0, 0}, {120, 120});
    auto* img = fx->AddComponent<ds::Image>();
    img->SetSprite("ui/sparkle");
    img->SetPreserveAspect(true);
    // Keeps the sparkle from taking touches meant for the screen beneath it.
    img->SetRaycastTarget(false);
    fx->AddComponent<KZ_RotateAnimation>()->rotateSpeed = 6;
    fx->SetActive(false);
    auto* tap = root->AddComponent<KZ_TapFz>();
    tap->tapFz = fx;
    return tap;
}

void KZ_TapFz::Awake() {
    // The first effect keeps the slot; a later one still answers touches but cannot be reached
    // through `instance`.
    if (!instance) instance = this;
}

void KZ_TapFz::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void KZ_TapFz::SetHiddenForCapture(bool hidden) {
    hidden_ = hidden;
    if (hidden && tapFz) tapFz->SetActive(false);
}

void KZ_TapFz::Update() {
    if (hidden_ || !ds::Input::GetTouchDown()) return;
    // The last press of the frame wins: two quick touches restart the sparkle at the second.
    const ds::PointerEvent* down = nullptr;
    for (const ds::PointerEvent& e : ds::Input::pointerEvents())
        if (e.type == ds::PointerEvent::Type::Down) down = &e;
    if (down) PlayAt(down->position);
}

void KZ_TapFz::PlayAt(ds::Vec2 screen) {
    ds::View* fx = tapFz.get();
    if (!fx || hidden_) return;
    fx->SetActive(false);
    // The touch is in screen pixels and has to be converted to canvas space; without a canvas the
    // sparkle plays where it last was.
    if (auto* canvas = fx->GetComponentInParent<ds::Canvas>())
        fx->SetPosition(canvas->ScreenToCanvas(screen));
    fx->SetActive(true);
    // An old fade left running would keep lowering the alpha and then switch the restarted sparkle
    // off early.
    if (live_.pop) live_.pop->Kill();
    if (live_.fade) live_.fade->Kill();
    fx->SetLocalScale(0.3f);
    // Unscaled: the sparkle also answers taps on screens that pause the game.
    live_.pop = ds::Tweens::Scale(fx, 1.1f, kLifetime)->SetEase(ds::Ease::OutBack)->SetUpdate(true);
    // The callback tests this reference because the view may be destroyed before the fade ends.
    ds::Ref<ds::View> ref = fx;
    if (auto* img = fx->GetComponent<ds::Image>()) {
        img->SetAlpha(1);
        live_.fade =
            ds::Tweens::Fade(img, 0, kLifetime)->SetEase(ds::Ease::InQuad)->SetUpdate(true);
        live_.fade->OnComplete([ref] {
            if (ref) ref->SetActive(false);
        });
    }
}
