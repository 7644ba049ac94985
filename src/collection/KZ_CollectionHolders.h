// The collection's long-lived pieces beside the main popup controller, on the user data
// manager's canvas so they show above every scene: the holders of the wish popup, the doll test
// and the character reward, the not-enough-coins notice, and the random gift (its flying box and
// its popup). CollectionPrefabs::BuildShared makes them; screens open them through `instance`.
#pragma once
#include "platform/core/Component.h"

class KZ_PopupCache;
struct KZ_PremiumCharacterScriptable;

class KZ_CollectionHolders : public ds::ComponentT<KZ_CollectionHolders> {
  public:
    // Template names under "Popups/".
    static constexpr const char* kWish = "PopupWish";
    static constexpr const char* kDollTest = "PopupDollTest";
    static constexpr const char* kCharacterReward = "PopupCharacterReward";
    static constexpr const char* kRandomGift = "PopupRandomGiftReward";

    // The live holders, set by the first one created; null before the splash scene built them.
    static KZ_CollectionHolders* instance;

    ds::Ref<KZ_PopupCache> popupCacheWish;
    ds::Ref<KZ_PopupCache> popupCacheDollTest;
    ds::Ref<KZ_PopupCache> popupCacheCharacterReward;
    // The notice shown when a coin price cannot be paid (a view with a KZ_PopupAnimation).
    ds::Ref<ds::View> objNotEnoughCoins;

    void ShowWish();
    void ShowDollTest();
    // Opens the character reward celebrating `doll` (its reward items are shown; the claim
    // button unlocks what is still locked).
    void ShowCharacterReward(const KZ_PremiumCharacterScriptable& doll);
    void ShowNotEnoughCoins();

    void Awake() override;
    void OnDestroy() override;
};
