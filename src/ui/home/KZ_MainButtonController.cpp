/*
 * Turns taps on the main buttons into popup openings. Each handler asks Popups() for the hub's
 * popup controller at the time of the tap, and does nothing if either is missing. Some popups open
 * by activating their cache's view, while the gallery and wardrobe go through the controller's own
 * methods.
 */
#include "ui/home/KZ_MainButtonController.h"

#include "core/KZ_GameData.h"
#include "core/KZ_UserDataHub.h"
#include "platform/scene/Resources.h"
#include "ui/popup/KZ_MainPopupController.h"
#include "ui/popup/KZ_PopupCache.h"

KZ_MainPopupController* KZ_MainButtonController::Popups() {
    KZ_UserDataHub* data = KZ_UserDataHub::instance;
    return data ? data->mainPopupController.get() : nullptr;
}

// The home scene asks this before building a side button, so a popup without a registered prefab
// gets no button.
bool KZ_MainButtonController::HasPopup(const std::string& fileName) {
    return ds::Resources::HasPrefab(KZ_PopupCache::kFolder + fileName);
}

namespace {
void Open(const ds::Ref<KZ_PopupCache>& cache) {
    if (cache) cache->view()->SetActive(true);
}
}  // namespace

void KZ_MainButtonController::OnSigninTapped() {
    if (auto* p = Popups()) Open(p->popupCacheDaily);
}

void KZ_MainButtonController::OnGalleryTapped() {
    if (auto* p = Popups()) p->ShowGallery(KZ_GameData::hasNewImageData());
}

void KZ_MainButtonController::OnWardrobeTapped() {
    if (auto* p = Popups()) p->DisplayWardrobe(false);
}

void KZ_MainButtonController::OnHalloweenTapped() {
    // Same call as the wardrobe button, with the flag set to true.
    if (auto* p = Popups()) p->DisplayWardrobe(true);
}

void KZ_MainButtonController::OnStoreTapped() {
    if (auto* p = Popups()) Open(p->popupCacheStore);
}

void KZ_MainButtonController::OnQuestTapped() {
    if (auto* p = Popups()) Open(p->popupCacheQuest);
}

void KZ_MainButtonController::OnSpinTapped() {
    if (auto* p = Popups()) Open(p->popupCacheSpin);
}
