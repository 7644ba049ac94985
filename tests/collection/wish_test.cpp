// The wish: what a wish draws from, the free wishes, the coin price and its refusal, a wish with
// nothing left to give, and the wish that completes a doll.
#include "collection/KZ_PopupCharacterReward.h"
#include "collection/KZ_PopupWish.h"
#include "collection_fixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/popup/PopupKit.h"

using collection_test::CollectionFixture;

namespace {

// Opens the wish popup and pays for wishes in its three ways: a free wish, coins or a video. A
// wish gives one entry of lockedItems, the list of items the selected tab can still give. The
// tests change ownership behind the popup's back, so they select the tab again before they rely on
// that list. Outcomes are read from the list, the item ownership, the balance and the counters in
// KZ_GameData.
class WishTest : public CollectionFixture {
  protected:
    KZ_PopupWish* Open() {
        holders->ShowWish();
        Run(0.5);
        return holders->popupCacheWish->GetOriginComponent<KZ_PopupWish>();
    }
    // Every reward item of the "This Period" dolls owned except those of `keep`.
    void OwnAllBut(KZ_PopupWish* wish, std::vector<KZ_ItemInfoData> keep) {
        for (const auto& doll : wish->thisPreiodSkins)
            for (const auto& it : doll.rewardItems) {
                bool kept = false;
                // An item is identified by decoreId and itemId together, so both must match for it
                // to stay locked.
                for (const auto& k : keep)
                    kept |= k.decoreId == it.decoreId && k.itemId == it.itemId;
                if (!kept) Own(it);
            }
        // Selecting the tab again brings lockedItems and the buttons in line with the items just
        // given.
        wish->OnSelectTab(false);
    }
    bool NoticeShown() const { return Shows(holders->objNotEnoughCoins); }
};

TEST_F(WishTest, AWishDrawsALockedItemOfAnyDollOfTheTabAndFreeWishesRunOut) {
    KZ_PopupWish* wish = Open();
    ASSERT_NE(wish, nullptr);
    ASSERT_EQ(wish->thisPreiodSkins.size(), 4u);
    // Two items owned: the wish draws from every other item of the tab, whichever doll shows.
    Own(wish->thisPreiodSkins[0].rewardItems[0]);
    Own(wish->thisPreiodSkins[2].rewardItems[1]);
    wish->OnSelectTab(false);
    // Moves on to doll 1, which has neither of the two owned items. A list of 14 then shows that
    // the draw is not narrowed to the doll on display: the four dolls have 16 items, less the two
    // owned.
    wish->OnNextTapped();
    EXPECT_EQ(wish->SelectedSkin()->characterId, wish->thisPreiodSkins[1].characterId);
    EXPECT_EQ(wish->lockedItems.size(), 14u);
    EXPECT_EQ(wish->textFreeCount->text(), "Free (2)");
    EXPECT_TRUE(Shows(wish->btnFree->view()));

    // The two free wishes go from 2 to 1 to 0, while the list shrinks from 14 to 13 to 12.
    for (int left : {1, 0}) {
        size_t before = wish->lockedItems.size();
        wish->OnFreeUnlock();
        EXPECT_EQ(KZ_GameData::freeWish(), left);
        EXPECT_EQ(wish->lockedItems.size(), before - 1);
        EXPECT_TRUE(Shows(manager->objPopupReceiveItem) || !manager->objPopupReceiveItem);
    }
    EXPECT_FALSE(Shows(wish->btnFree->view())) << "no free wish left";
    int owned = 0;
    for (const auto& doll : wish->thisPreiodSkins)
        for (const auto& it : doll.rewardItems) owned += Owned(it);
    // Two items given by hand and two by wishes make four. A wish that drew an item already owned
    // would leave fewer.
    EXPECT_EQ(owned, 4);
}

TEST_F(WishTest, ACoinWishNeedsThePriceAndOtherwiseOffersMoreCoins) {
    KZ_PopupWish* wish = Open();
    ASSERT_EQ(wish->wish_price, 500);
    EXPECT_EQ(wish->textPrice->text(), "500");
    struct Case {
        int balance, left;
        bool granted;
    };
    // The price is an inclusive limit: 499 is refused and stays untouched, while exactly 500 is
    // accepted and leaves 0.
    for (const Case& c : {Case{499, 499, false}, Case{500, 0, true}}) {
        KZ_GameData::SetCoin(c.balance);
        // Hidden before each tap, so that a notice left from an earlier refusal cannot be taken
        // for a new one.
        holders->objNotEnoughCoins->SetActive(false);
        size_t before = wish->lockedItems.size();
        wish->OnCoinTapped();
        EXPECT_EQ(KZ_GameData::coin(), c.left) << c.balance;
        EXPECT_EQ(wish->lockedItems.size(), c.granted ? before - 1 : before) << c.balance;
        EXPECT_EQ(NoticeShown(), !c.granted) << c.balance;
    }
    // Where the store's more-coins offer is part of the game, it answers instead of the notice.
    ds::Resources::RegisterPrefab(popups->popupCacheMoreCoin->GetTemplatePath(), [] {
        auto root = std::make_unique<ds::View>("PopupMoreCoin");
        PopupKit::BuildPopup(root.get(), {.title = "MORE COINS"});
        return root;
    });
    // The accepted wish left a balance of 0, so the next tap is refused again, this time with the
    // offer's prefab registered.
    holders->objNotEnoughCoins->SetActive(false);
    wish->OnCoinTapped();
    EXPECT_EQ(KZ_GameData::coin(), 0);
    EXPECT_TRUE(Shows(popups->popupCacheMoreCoin->view()));
    EXPECT_FALSE(NoticeShown());
}

TEST_F(WishTest, WithNothingLeftNoWishIsPaid) {
    KZ_PopupWish* wish = Open();
    OwnAllBut(wish, {});
    ASSERT_TRUE(wish->lockedItems.empty());
    EXPECT_FALSE(wish->btnAd->interactable());
    EXPECT_FALSE(wish->btnCoin->interactable());
    EXPECT_FALSE(Shows(wish->btnFree->view()));
    // 800 coins cover the price of 500, so the empty list is the one reason left for refusing.
    KZ_GameData::SetCoin(800);
    // The handlers are called directly, past the disabled buttons, so each has to check for an
    // empty list itself before it takes coins, a free wish or a video.
    wish->OnCoinTapped();
    wish->OnFreeUnlock();
    wish->OnFreeTapped();
    EXPECT_EQ(KZ_GameData::coin(), 800);
    EXPECT_EQ(KZ_GameData::freeWish(), 2);
    EXPECT_TRUE(videos.empty()) << "no video for a wish that gives nothing";
}

TEST_F(WishTest, TheWishThatCompletesADollUnlocksAndCelebratesIt) {
    KZ_PopupWish* wish = Open();
    const KZ_PremiumCharacterScriptable& doll = wish->thisPreiodSkins[1];
    // With a single item left locked, the random draw has just one possible result and the test
    // needs no seed.
    KZ_ItemInfoData last = doll.rewardItems.back();
    OwnAllBut(wish, {last});
    // The other three dolls were already complete: their unlock came with the earlier wishes.
    for (int i : {0, 2, 3}) KZ_GameData::SetPremiumUnlocked(wish->thisPreiodSkins[i].characterId);
    // Cleared here so that the check below can pass only if this wish sets it.
    KZ_GameData::SetIsGotNewSkin(false);
    ASSERT_EQ(wish->lockedItems.size(), 1u);
    wish->OnFreeTapped();
    ASSERT_EQ(videos.size(), 1u);
    EXPECT_EQ(videos[0].place, "wish_unlock_ad_reward");
    Grant();
    Grant();  // reported twice: one wish
    EXPECT_TRUE(Owned(last));
    // The doll's video count is raised to the full three although no wardrobe video was watched,
    // so a doll completed by wishes also counts as complete there.
    EXPECT_EQ(KZ_GameData::GetAdCountWardrobeCell(doll.characterId), 3);
    EXPECT_TRUE(KZ_GameData::IsPremiumUnlocked(doll.characterId));
    EXPECT_TRUE(KZ_GameData::isGotNewSkin());
    EXPECT_EQ(KZ_GameData::questCountAds(), 1);
    Run(0.5);
    auto* reward =
        holders->popupCacheCharacterReward->GetOriginComponent<KZ_PopupCharacterReward>();
    ASSERT_NE(reward, nullptr);
    EXPECT_TRUE(Shows(reward->view()));
    // The character is checked before it is dereferenced on the next line.
    ASSERT_TRUE(reward->shownCharacter);
    EXPECT_EQ(reward->shownCharacter->characterId, doll.characterId);
}

}  // namespace
