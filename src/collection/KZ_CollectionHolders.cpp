/*
 * Opens the collection's popups by activating the view of each one's holder; a reference that was
 * not set is skipped. `instance` keeps pointing at the first live component, so a second one never
 * takes it over.
 */
#include "collection/KZ_CollectionHolders.h"

#include "collection/KZ_PopupCharacterReward.h"
#include "ui/popup/KZ_PopupCache.h"

KZ_CollectionHolders* KZ_CollectionHolders::instance = nullptr;

void KZ_CollectionHolders::Awake() {
    if (!instance) instance = this;
}

// Only the registered component clears the pointer, so destroying a duplicate leaves the first
// reachable.
void KZ_CollectionHolders::OnDestroy() {
    if (instance == this) instance = nullptr;
}

namespace {
void Open(const ds::Ref<KZ_PopupCache>& holder) {
    if (holder) holder->view()->SetActive(true);
}
}  // namespace

void KZ_CollectionHolders::ShowWish() {
    Open(popupCacheWish);
}

void KZ_CollectionHolders::ShowDollTest() {
    Open(popupCacheDollTest);
}

void KZ_CollectionHolders::ShowCharacterReward(const KZ_PremiumCharacterScriptable& doll) {
    Open(popupCacheCharacterReward);
    if (!popupCacheCharacterReward) return;
    if (auto* popup = popupCacheCharacterReward->GetOriginComponent<KZ_PopupCharacterReward>())
        popup->UpdateView(doll);
}

void KZ_CollectionHolders::ShowNotEnoughCoins() {
    if (objNotEnoughCoins) objNotEnoughCoins->SetActive(true);
}
