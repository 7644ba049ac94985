/*
 * Blocks the screen with a panel and spinner until OnHide is called or the timeout calls it. Build
 * creates the views, TakeParts finds them again by their position in the tree, and Update turns
 * the icon while the panel is visible. Callers reach the controller through instance(), which
 * searches the loaded scenes once and then answers from a cached Ref.
 */
#include "ui/popup/LoadingController.h"

#include <cmath>
#include <numbers>

#include "platform/core/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "ui/popup/PopupKit.h"

namespace {

ds::Ref<LoadingController>& Cached() {
    static ds::Ref<LoadingController> cached;
    return cached;
}

}  // namespace

LoadingController* LoadingController::instance() {
    if (LoadingController* c = Cached().get()) return c;
    if (!ds::Engine::Exists()) return nullptr;
    for (ds::Scene* s : ds::Engine::Get().scenes().AllScenes()) {
        for (auto& root : s->roots()) {
            if (auto* c = root->GetComponentInChildren<LoadingController>(true)) {
                Cached() = c;
                return c;
            }
        }
    }
    // A miss is not cached, so the next call walks the scenes again and can find a controller
    // built since.
    return nullptr;
}

LoadingController* LoadingController::Build(ds::View* parent) {
    ds::View* v = parent->CreateChild("LoadingController");
    v->StretchToParent();
    ds::Image* panel =
        PopupKit::BuildImage(v, "LoadingPanel", "", ds::Color::Hex(PopupKit::kDim, 0.6f));
    panel->view()->StretchToParent();  // catches every touch while a purchase runs
    panel->view()->SetActive(false);
    ds::Image* card = PopupKit::BuildImage(panel->view(), "Card", "ui/panel");
    card->view()->Place({0.5f, 0.5f}, {0, 0}, {288, 288});
    ds::View* icon = card->view()->CreateChild("Icon");
    icon->Place({0.5f, 0.5f}, {0, 4}, {176, 176});
    // A ring of dots fading around the circle: turning it reads as a spinner.
    constexpr int kDots = 8;
    for (int i = 0; i < kDots; ++i) {
        // Dots start at the top (90 degrees) and step 45 degrees clockwise, so dot 2 lands at (64,
        // 0). From dot 0 to dot 7 the alpha falls from 1 to 0.23 and the size from 36 to 22.
        float angle = static_cast<float>(std::numbers::pi) / 2 -
                      i * 2 * static_cast<float>(std::numbers::pi) / kDots;
        float alpha = 1.0f - 0.11f * static_cast<float>(i);
        ds::Image* dot = PopupKit::BuildImage(icon, "Dot", "ui/circle",
                                              ds::Color::Hex(PopupKit::kHotPink, alpha));
        float size = 36 - 2.0f * static_cast<float>(i);
        dot->view()->Place({0.5f, 0.5f}, {64 * std::cos(angle), 64 * std::sin(angle)},
                           {size, size});
    }
    // Added last, so the panel and icon already exist when Awake looks them up by child position.
    return v->AddComponent<LoadingController>();
}

void LoadingController::Awake() {
    TakeParts();
}

void LoadingController::TakeParts() {
    // References that are already set are kept, which makes repeated calls harmless.
    if (!objLoadingPanel) objLoadingPanel = view()->child(0);
    ds::View* first = objLoadingPanel ? objLoadingPanel->child(0) : nullptr;
    if (!objLoadingIcon && first) objLoadingIcon = first->child(0);
}

void LoadingController::OnShow() {
    TakeParts();  // the view may never have been active yet
    if (ds::View* panel = objLoadingPanel.get()) panel->SetActive(true);
    // OnHide leaves the timer running, so a countdown from an earlier showing may still be pending
    // here and would close the new one too early.
    if (live_.timeout) live_.timeout->Kill();
    // Real time: a stuck purchase must not leave the screen blocked while the game is paused.
    live_.timeout = ds::Tweens::DelayedCall(timeout, [this] { OnHide(); });
    live_.timeout->SetUpdate(true)->SetLink(this);
}

void LoadingController::OnHide() {
    if (ds::View* panel = objLoadingPanel.get()) panel->SetActive(false);
}

bool LoadingController::IsTimeoutPending() const {
    return live_.timeout && live_.timeout->IsActive();
}

void LoadingController::Update() {
    ds::View* panel = objLoadingPanel.get();
    ds::View* icon = objLoadingIcon.get();
    if (!panel || !icon || !panel->activeInHierarchy()) return;
    icon->SetLocalRotation(icon->localRotation() - rotateSpeed);
}
