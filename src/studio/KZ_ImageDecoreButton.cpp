/*
 * Handles the lock, the NEW mark and the tap of one palette item. The stored unlock state drives
 * it: 0 is locked, 2 is unlocked and still marked NEW, 1 is unlocked with the mark cleared. A tap
 * either goes to the studio or starts a video, whose reward stores 2 and then runs the tap again.
 */
#include "studio/KZ_ImageDecoreButton.h"

#include "core/KZ_GameData.h"
#include "core/KZ_UserDataHub.h"
#include "doll/DollMakerServices.h"
#include "platform/ui/Image.h"
#include "studio/KZ_ImageDecoreManager.h"

namespace {
bool Showing(const ds::Ref<ds::View>& v) {
    return v && v->activeSelf();
}
}  // namespace

void KZ_ImageDecoreButton::OnEnable() {
    // Other buttons keep the isAvailable value they were set up with.
    if (unlockCondition != ItemConditionType::AD) return;
    int state = KZ_GameData::GetImageItemUnlockState(decoreId, decoreItemIndex);
    isAvailable = state > 0 || KZ_GameData::isUnlockedAllDecoreItems();
    if (objAdIcon) objAdIcon->SetActive(!isAvailable);
    if (objNewTag) objNewTag->SetActive(state == 2);
}

void KZ_ImageDecoreButton::OnClick() {
    if (!isAvailable) {
        OnAdTapped();
        return;
    }
    // Tests the visible mark, not the stored state, so a state of 2 is lowered to 1 only once the
    // player has seen the mark.
    if (Showing(objNewTag)) {
        KZ_GameData::SetImageItemUnlockState(decoreId, decoreItemIndex, 1);
        objNewTag->SetActive(false);
    }
    if (KZ_ImageDecoreManager* studio = KZ_ImageDecoreManager::instance)
        studio->OnImageItemTapped(decoreId, decoreItemIndex);
}

void KZ_ImageDecoreButton::OnAdTapped() {
    // The button may be destroyed while the video plays, so the reward checks that it still
    // exists.
    ds::Ref<KZ_ImageDecoreButton> self = this;
    DollMakerServices::ShowVideo("item_unlock", [self] {
        if (self) self->OnRewarded();
    });
}

void KZ_ImageDecoreButton::OnRewarded() {
    KZ_GameData::SetImageItemUnlockState(decoreId, decoreItemIndex, 2);
    if (KZ_UserDataHub* m = DollMakerServices::Data()) {
        const ds::Sprite* sprite = nullptr;
        // Takes the first direct child with a sprite; if there is none, the popup is given null.
        for (const auto& child : view()->children()) {
            if (auto* image = child->GetComponent<ds::Image>(); image && image->sprite()) {
                sprite = image->sprite();
                break;
            }
        }
        m->ShowPopupReceiveItem(sprite);
    }
    // Must be set before OnClick, which would otherwise start another video.
    isAvailable = true;
    if (objAdIcon) objAdIcon->SetActive(false);
    // The item is applied now; the NEW mark (hidden while locked) stays stored and shows the
    // next time the page is shown.
    OnClick();
    DollMakerServices::LogEvent(
        "ad_rewarded_imagedecore_item",
        {{"item_id", std::to_string(decoreId) + "_" + std::to_string(decoreItemIndex)}});
    KZ_GameData::SetQuestCountAds(KZ_GameData::questCountAds() + 1);
}
