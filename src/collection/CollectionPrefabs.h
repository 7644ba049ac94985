// Builds the collection's popups and long-lived pieces.
//
//   RegisterPrefabs()  — the templates under "Popups/": PopupWardrobe (the wardrobe tab and the
//                        shared wardrobe popup), PopupWish, PopupDollTest, PopupCharacterReward and
//                        PopupRandomGiftReward; the popup controller's wardrobe hooks; the remote
//                        target of the wardrobe's video count. Call once before scenes are built.
//   BuildShared(...)   — under the main popup controller's view: the holders of those popups, the
//                        not-enough-coins notice, the tab-interstitial tip card (its
//                        objPopupTabInter) and the random gift (its giftController).
#pragma once

class KZ_MainPopupController;
class KZ_CollectionHolders;

struct CollectionPrefabs {
    static void RegisterPrefabs();
    static KZ_CollectionHolders* BuildShared(KZ_MainPopupController* popups);

    // The dolls of the wish's two tabs, of the random gift and of the doll test's looks, by
    // premium doll id (set here, as a scene would).
    static constexpr int kThisPeriodIds[] = {10, 11, 12, 13};
    static constexpr int kNextIssueIds[] = {14, 15, 16, 17};
};
