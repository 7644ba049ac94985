/*
 * Runs a timed wait for a rewarded video on one shared overlay. DisplayVideoLoading requests a
 * load, shows the panel and schedules two delayed calls: CheckVideo, which plays the video or
 * reports that it is not ready, and CheckLoadingTimeout, which hides the panel. Instance finds or
 * builds the overlay, while Awake and OnDestroy keep the shared reference current.
 */
#include "services/ads/KZ_VideoLoadingPopup.h"

#include <exception>

#include "platform/core/Engine.h"
#include "platform/log/Log.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "services/KZ_AnalyticsEventManager.h"
#include "services/ads/KZ_AdsController.h"
#include "services/ads/KZ_AdsHooks.h"

ds::Ref<KZ_VideoLoadingPopup> KZ_VideoLoadingPopup::instance;

namespace {

// The cast gives null when the hook holds no controller or one of another type, so callers test
// the result.
KZ_AdsController* Controller() {
    return dynamic_cast<KZ_AdsController*>(KZ_AdsHooks::AdsController());
}

}  // namespace

KZ_VideoLoadingPopup* KZ_VideoLoadingPopup::Instance() {
    if (KZ_VideoLoadingPopup* live = instance.get(); live && !live->destroyed) return live;
    // Drops a reference to a destroyed overlay before searching for a replacement.
    instance = nullptr;
    if (!ds::Engine::Exists()) return nullptr;
    for (KZ_VideoLoadingPopup* p : ds::Engine::Get().FindAll<KZ_VideoLoadingPopup>()) {
        instance = p;
        return p;
    }
    // No scene carries one (a test scene, a screen built without it): bring our own.
    const ds::View* prefab = ds::Resources::LoadPrefab(kPrefab);
    if (!prefab) return nullptr;
    ds::View* root = ds::Engine::Get().scenes().dontDestroyScene().CreateRoot("VideoLoadingCanvas");
    root->AddComponent<ds::Canvas>()->sortingOrder = kSortingOrder;
    ds::View* popup = ds::Instantiate(prefab, root);
    popup->StretchToParent();
    instance = popup->GetComponent<KZ_VideoLoadingPopup>();
    return instance.get();
}

void KZ_VideoLoadingPopup::Awake() {
    if (!instance) instance = this;
}

void KZ_VideoLoadingPopup::Start() {
    Panel();
}

void KZ_VideoLoadingPopup::OnDestroy() {
    // Clears the reference only if it is this overlay's own, so destroying a duplicate leaves the
    // live one registered.
    if (instance.get() == this) instance = nullptr;
}

ds::View* KZ_VideoLoadingPopup::Panel() {
    // Looked up on demand, so SetPanel also works before Start has run.
    if (!loadingPanel && view()->childCount() > 0) loadingPanel = view()->child(0);
    return loadingPanel.get();
}

void KZ_VideoLoadingPopup::SetPanel(bool shown) {
    if (ds::View* panel = Panel()) panel->SetActive(shown);
}

void KZ_VideoLoadingPopup::DisplayVideoLoading(bool isShow) {
    if (KZ_AdsController* ads = Controller()) ads->LoadVideoInPoupLoadingAds();
    // Cancels the checks of an earlier request; otherwise its timeout could close the panel in the
    // middle of the new wait.
    CancelInvoke();
    SetPanel(isShow);
    if (!isShow) return;
    if (ds::Text* title = txtTitle.get()) title->SetText(loadingText);
    ds::Ref<KZ_VideoLoadingPopup> self = this;
    Invoke("CheckVideo", showAdsTime, [self] {
        if (KZ_VideoLoadingPopup* p = self.get()) p->CheckVideo();
    });
    Invoke("CheckLoadingTimeout", showAdsTime + showAdsFailedTime, [self] {
        if (KZ_VideoLoadingPopup* p = self.get()) p->CheckLoadingTimeout();
    });
}

void KZ_VideoLoadingPopup::CheckVideo() {
    try {
        KZ_AdsController* ads = Controller();
        if (ads && ads->adNetwork->IsVideo()) {
            SetPanel(false);
            ads->adNetwork->ShowVideo();
            return;
        }
        // The panel stays up with this text until the timeout, 1.5 s later with the default times.
        if (ds::Text* title = txtTitle.get()) title->SetText(notReadyText);
        if (ads) ads->LoadVideoInPoupLoadingAds();
        (analyticsEvent ? analyticsEvent : KZ_AdsHooks::Analytics())->LogPopupVideoNotReady();
    } catch (const std::exception& e) {
        ds::Log::Warn("video loading: {}", e.what());
    } catch (...) {
    }
}

void KZ_VideoLoadingPopup::CheckLoadingTimeout() {
    SetPanel(false);
}
