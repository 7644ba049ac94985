/*
 * Opens the shared popups and passes them their popup-specific data. Build creates one holder per
 * popup plus the save-photo confirmation, and opening comes down to activating a holder's view
 * through Open. Methods that need the popup itself then read the holder's objCache and call a
 * function from hooks(), or leave one on the animator to run when the popup settles or hides. The
 * screenshot flash comes in from KZ_Utilities through a hook that belongs to the latest controller
 * to wake.
 */
#include "ui/popup/KZ_MainPopupController.h"

#include "core/KZ_Utilities.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "ui/popup/KZ_PopupAnimation.h"
#include "ui/popup/KZ_PopupCache.h"
#include "ui/popup/PopupKit.h"

namespace {

// The controller that currently receives the utilities' screenshot flash.
ds::Ref<KZ_MainPopupController>& FlashOwner() {
    // A local static is constructed on first use, so it does not depend on the initialization
    // order of globals in other source files.
    static ds::Ref<KZ_MainPopupController> owner;
    return owner;
}

// Builds the confirmation once and stores its root in the controller. The buttons read the
// callbacks through the controller at tap time, so one set of views serves successive
// ShowPopupSavePhoto calls with different actions.
void BuildSavePhotoConfirmation(KZ_MainPopupController* controller, ds::View* parent) {
    ds::View* root = parent->CreateChild("PopupSavePhoto");
    PopupKit::PopupViews p =
        PopupKit::BuildPopup(root, {.title = "SAVE PHOTO", .panelSize = {880, 760}});
    ds::Image* badge = PopupKit::BuildImage(p.body, "Badge", "ui/circle", ds::Color::Hex(0xFFD3E6));
    badge->view()->Place({0.5f, 1}, {0, -16}, {184, 184});
    ds::Image* icon = PopupKit::BuildImage(badge->view(), "Icon", "ui/icon_camera");
    icon->view()->Place({0.5f, 0.5f}, {0, 0}, {112, 112});
    ds::Text* question =
        PopupKit::BuildText(p.body, "Question", "Save this picture to your photos?");
    question->view()->Place({0.5f, 0}, {0, 200}, {760, 120});

    ds::Ref<KZ_MainPopupController> self = controller;
    ds::Button* yes = PopupKit::BuildButton(p.body, "YesButton", "Yes");
    // The two buttons sit at x -190 and 190, 380 apart. With a width of 340 each, that leaves a
    // gap of 40 between them.
    yes->view()->Place({0.5f, 0}, {-190, 24}, {340, 128});
    yes->onClick.AddListener([self] {
        if (self) self->PopupSavePhotoYesTapped();
    });
    ds::Button* no = PopupKit::BuildButton(p.body, "NoButton", "No", "ui/button_lavender");
    no->view()->Place({0.5f, 0}, {190, 24}, {340, 128});
    no->onClick.AddListener([self] {
        if (self) self->PopupSavePhotoNoTapped();
    });
    // Closing the confirmation also forgets the caller's callbacks.
    p.closeButton->onClick.RemoveAllListeners();
    p.closeButton->onClick.AddListener([self] {
        if (self) self->HidePopupSavePhoto();
    });
    controller->objPopupSavePhoto = root;
}

}  // namespace

// One table shared by all controllers, so popup code can fill it before a controller exists and it
// outlasts any of them.
KZ_MainPopupController::Hooks& KZ_MainPopupController::hooks() {
    static Hooks h;
    return h;
}

KZ_MainPopupController* KZ_MainPopupController::Build(ds::View* parent) {
    ds::View* v = parent->CreateChild("MainPopupController");
    v->StretchToParent();
    auto* c = v->AddComponent<KZ_MainPopupController>();
    c->popupCacheWardrobe = KZ_PopupCache::CreateHolder(v, "PopupCacheWardrobe", kWardrobe);
    c->popupCacheStore = KZ_PopupCache::CreateHolder(v, "PopupCacheStore", kStore);
    c->popupCacheDaily = KZ_PopupCache::CreateHolder(v, "PopupCacheDaily", kDaily);
    c->popupCacheSpin = KZ_PopupCache::CreateHolder(v, "PopupCacheSpin", kSpin);
    c->popupCacheGallery = KZ_PopupCache::CreateHolder(v, "PopupCacheGallery", kGallery);
    c->popupCacheQuest = KZ_PopupCache::CreateHolder(v, "PopupCacheQuest", kQuest, true);
    c->popupPreviewPhoto = KZ_PopupCache::CreateHolder(v, "PopupPreviewPhoto", kPreviewPhoto);
    c->popupCacheScreenshotFz =
        KZ_PopupCache::CreateHolder(v, "PopupCacheScreenshotFz", kScreenshotFz);
    c->popupCachePhotoPermission =
        KZ_PopupCache::CreateHolder(v, "PopupCachePhotoPermission", kPhotoPermission);
    c->popupCacheInterReward =
        KZ_PopupCache::CreateHolder(v, "PopupCacheInterReward", kInterReward);
    c->popupCacheMoreCoin = KZ_PopupCache::CreateHolder(v, "PopupCacheMoreCoin", kMoreCoin);
    c->popupCacheSetting = KZ_PopupCache::CreateHolder(v, "PopupCacheSetting", kSetting);
    c->popupCacheRate = KZ_PopupCache::CreateHolder(v, "PopupCacheRate", kRate);
    c->popupCacheLanguages = KZ_PopupCache::CreateHolder(v, "PopupCacheLanguages", kLanguages);
    // Runs after the controller component is added, because it writes the finished view into
    // objPopupSavePhoto.
    BuildSavePhotoConfirmation(c, v);
    return c;
}

// Doubles as the lookup for the live controller: the owner of the flash is the one that woke last
// and has not been destroyed.
KZ_MainPopupController* KZ_MainPopupController::Live() {
    return FlashOwner().get();
}

void KZ_MainPopupController::Awake() {
    // The last controller to wake takes over both the owner slot and the hook. The two must change
    // together, since OnDestroy uses the slot to decide whether the hook is its own to clear.
    FlashOwner() = this;
    ds::Ref<KZ_MainPopupController> self = this;
    KZ_Utilities::hooks().showScreenshotFlash = [self](std::shared_ptr<ds::Sprite> image) {
        if (self) self->OnScreenshotFz(std::move(image));
    };
}

void KZ_MainPopupController::OnDestroy() {
    // A controller that has been replaced leaves the newer one's flash routing alone.
    if (FlashOwner().get() != this) return;
    FlashOwner() = nullptr;
    KZ_Utilities::hooks().showScreenshotFlash = nullptr;
}

void KZ_MainPopupController::ShowPopupMoreCoin() {
    Open(popupCacheMoreCoin.get());
}

void KZ_MainPopupController::Open(KZ_PopupCache* cache) {
    // An open popup stays as it is: its view is already active, so no second show runs.
    if (cache) cache->view()->SetActive(true);
}

// Works in two stages. The wardrobeOpened hook gets the variant right after the holder opens,
// while wardrobeContent waits for the animator, so heavy cell work stays out of the opening tween.
void KZ_MainPopupController::DisplayWardrobe(bool isHalloween) {
    KZ_PopupCache* cache = popupCacheWardrobe.get();
    Open(cache);
    // objCache is read only after Open, because activating the holder is what brings the popup up.
    // A null holder or popup ends the call here.
    ds::View* popup = cache ? cache->objCache.get() : nullptr;
    if (!popup) return;
    // The hook is copied before the call, so it may be replaced while it runs.
    if (auto opened = hooks().wardrobeOpened) opened(popup, isHalloween);
    if (KZ_PopupAnimation* anim = cache->popupAnimation.get()) {
        ds::Ref<ds::View> ref = popup;
        // A tweened show fires this 0.15 + 0.5 = 0.65 s after it starts, so setting it after Open
        // is still in time. It stays set and also runs with false on the hide. The hook is looked
        // up when it fires, not now.
        anim->onAnimationCompleted = [ref](bool isShow) {
            if (auto content = hooks().wardrobeContent; content && ref) content(ref.get(), isShow);
        };
    }
}

void KZ_MainPopupController::ShowGallery(bool refreshData) {
    KZ_PopupCache* cache = popupCacheGallery.get();
    Open(cache);
    ds::View* popup = cache ? cache->objCache.get() : nullptr;
    if (!popup) return;
    if (KZ_PopupAnimation* anim = cache->popupAnimation.get()) {
        ds::Ref<ds::View> ref = popup;
        // refreshData is captured by value, and each call replaces the previous callback, so the
        // popup follows the most recent request.
        anim->onAnimationCompleted = [ref, refreshData](bool isShow) {
            if (auto content = hooks().galleryContent; content && ref)
                content(ref.get(), isShow, refreshData);
        };
    }
}

void KZ_MainPopupController::CheckPopupTabInter() {
    auto ready = hooks().tabInterReady;
    // Readiness is asked even when no offer view is set, which matters because the hook may start
    // loading an ad. An empty hook counts as not ready.
    if (!ready || !ready()) return;
    if (ds::View* offer = objPopupTabInter.get()) offer->SetActive(true);
}

// Needs both the hook and the gift controller; with either absent the call does nothing.
void KZ_MainPopupController::DisableGiftImmediate() {
    if (auto disable = hooks().disableGift; disable && giftController)
        disable(giftController.get());
}

void KZ_MainPopupController::ShowPopupSavePhoto(std::function<void()> actionYes,
                                                std::function<void()> actionNo) {
    // The callbacks are stored before the view is activated, so the buttons never appear with the
    // previous caller's actions. A second call replaces both.
    popupSavePhotoActionYes = std::move(actionYes);
    popupSavePhotoActionNo = std::move(actionNo);
    if (ds::View* v = objPopupSavePhoto.get()) v->SetActive(true);
}

void KZ_MainPopupController::PopupSavePhotoYesTapped() {
    // Runs a copy, because the action may call HidePopupSavePhoto, which clears the member while
    // the function is still executing. The No handler does the same.
    if (auto yes = popupSavePhotoActionYes) yes();
}

void KZ_MainPopupController::PopupSavePhotoNoTapped() {
    if (auto no = popupSavePhotoActionNo) no();
}

void KZ_MainPopupController::HidePopupSavePhoto() {
    if (ds::View* v = objPopupSavePhoto.get())
        if (auto* anim = v->GetComponent<KZ_PopupAnimation>()) anim->OnHide();
    // Both callbacks are dropped at once, without waiting for the hide tween, which also releases
    // whatever they captured.
    popupSavePhotoActionYes = nullptr;
    popupSavePhotoActionNo = nullptr;
}

void KZ_MainPopupController::OnScreenshotFz(std::shared_ptr<ds::Sprite> image) {
    KZ_PopupCache* cache = popupCacheScreenshotFz.get();
    Open(cache);
    ds::View* popup = cache ? cache->objCache.get() : nullptr;
    if (!popup) return;
    // The sprite is moved along to the hook, so this method keeps no share of it. If the hook is
    // empty, the popup still opens and the image is released on return.
    if (auto show = hooks().screenshotImage) show(popup, std::move(image));
}
