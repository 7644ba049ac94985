// The doll test's draws and claims, the character reward's picture slots and unlock, the tip card,
// and the item-unlock offer sending a player short of coins to the more-coins offer.
#include "collection/KZ_PopupCharacterReward.h"
#include "collection/KZ_PopupDollTest.h"
#include "collection/PopupTabInter.h"
#include "collection/PopupUnlockItem.h"
#include "collection_fixture.h"
#include "core/KZ_Utilities.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/popup/PopupKit.h"

using collection_test::CollectionFixture;

namespace {

// Tests the doll test popup, the character reward, the tip card and the item-unlock offer on the
// collection fixture. Open shows the doll test through its holder and gives it half a second
// before handing back the component. From there the tests mostly call the popups' handlers
// directly and check what was stored, using Grant where a video has to pay first.
class DollTestTest : public CollectionFixture {
  protected:
    KZ_PopupDollTest* Open() {
        holders->ShowDollTest();
        Run(0.5);
        return holders->popupCacheDollTest->GetOriginComponent<KZ_PopupDollTest>();
    }
};

TEST_F(DollTestTest, TwoDrawsInARowNeverShowTheSameLook) {
    KZ_PopupDollTest* test = Open();
    ASSERT_NE(test, nullptr);
    EXPECT_TRUE(Shows(test->objMultipeCharacters));
    EXPECT_FALSE(Shows(test->objSingleCharacter));
    // A fixed seed makes the 60 draws the same on every run, so a failure can be repeated.
    KZ_Utilities::Seed(3);
    // No index is -1, so the first draw has nothing to clash with.
    int last = -1;
    for (int i = 0; i < 60; ++i) {
        test->GetRandomDoll();
        EXPECT_NE(test->selectedIndex, last);
        EXPECT_EQ(test->selectedSkinId, test->listSkinIds()[test->selectedIndex]);
        last = test->selectedIndex;
    }
    EXPECT_TRUE(Shows(test->objSingleCharacter));
    EXPECT_TRUE(Shows(test->objSingleCharacterButton));
}

// Starts the id counter at 4, so the two claims must save dolls 5 and 6 and leave the counter at
// 6. Each reward is reported twice, and neither the dolls nor the ad quest may count the repeat:
// four reports, two of each.
TEST_F(DollTestTest, EachClaimedVideoSavesOneDollWithTheNextId) {
    KZ_PopupDollTest* test = Open();
    KZ_GameData::SetCurrentCharacterIdCount(4);
    test->OnAdTapped();
    EXPECT_TRUE(videos.empty()) << "nothing drawn yet: nothing to claim";
    std::vector<KZ_ItemArray> looks;
    for (int k = 0; k < 2; ++k) {
        test->GetRandomDoll();
        // Copied before the claim, because the next draw replaces selectedSkinId and the saved
        // doll is compared with the look it was claimed with.
        looks.push_back(test->selectedSkinId);
        test->OnAdTapped();
        ASSERT_EQ(videos.back().place, "test_doll_claim");
        // The newest video is the one just asked for; those already granted are still in the list.
        Grant(videos.size() - 1);
        Grant(videos.size() - 1);  // a repeated report saves nothing more
        EXPECT_TRUE(Shows(test->objPopupReward));
    }
    const auto& dolls = manager->userData().listCharacters;
    ASSERT_EQ(dolls.size(), 2u);
    EXPECT_EQ(dolls[0].characterId, 5);
    EXPECT_EQ(dolls[0].characterName, "character5");
    EXPECT_EQ(dolls[1].characterId, 6);
    EXPECT_EQ(dolls[1].characterName, "character6");
    EXPECT_EQ(dolls[0].listSelectedItemId, looks[0]);
    EXPECT_EQ(dolls[1].listSelectedItemId, looks[1]);
    EXPECT_EQ(KZ_GameData::currentCharacterIdCount(), 6);
    EXPECT_NE(KZ_GameData::userData().find("character6"), std::string::npos) << "stored at once";
    EXPECT_EQ(KZ_GameData::questCountAds(), 2);
}

TEST_F(DollTestTest, TheCharacterRewardPlacesEachItemInItsCategorySlot) {
    holders->ShowCharacterReward(Premium(0));
    Run(0.5);
    auto* reward =
        holders->popupCacheCharacterReward->GetOriginComponent<KZ_PopupCharacterReward>();
    ASSERT_NE(reward, nullptr);
    const int kShirt = 7, kSkirt = 10, kSock = 12, kShoe = 13;
    // Shows a copy of premium doll 0 with other reward items and returns the sprite left in slot
    // 0. Sprites are compared by pointer, so equal results mean the same picture.
    auto slot0 = [&](std::vector<KZ_ItemInfoData> items) {
        KZ_PremiumCharacterScriptable d = Premium(0);
        d.rewardItems = items;
        reward->UpdateView(d);
        const ds::Sprite* s = reward->itemImages[0]->sprite();
        return s;
    };
    // Shirt and skirt share slot 0 and the shirt wins in either order, so the result doesn't
    // depend on how the items are listed. The skirt alone must give a different picture, which
    // shows that the first two really were the shirt.
    const ds::Sprite* shirtThenSkirt = slot0({{kShirt, 1}, {kSkirt, 2}});
    const ds::Sprite* skirtThenShirt = slot0({{kSkirt, 2}, {kShirt, 1}});
    const ds::Sprite* skirtAlone = slot0({{kSkirt, 2}});
    ASSERT_NE(shirtThenSkirt, nullptr);
    EXPECT_EQ(skirtThenShirt, shirtThenSkirt) << "the shirt replaces";
    EXPECT_NE(skirtAlone, shirtThenSkirt) << "the skirt fills an empty slot";
    EXPECT_NE(skirtAlone, nullptr);
    // Shoe fills slot 4, a sock replaces it; a neckbow gets no picture at all.
    KZ_PremiumCharacterScriptable d = Premium(0);
    d.rewardItems = {{kShoe, 1}, {15, 1}};
    reward->UpdateView(d);
    const ds::Sprite* shoe = reward->itemImages[4]->sprite();
    d.rewardItems = {{kShoe, 1}, {kSock, 1}};
    reward->UpdateView(d);
    EXPECT_NE(reward->itemImages[4]->sprite(), shoe);
    // Slot 0 held a picture in the earlier calls, so this also checks that UpdateView hides the
    // slots the new items don't use.
    for (int i : {0, 1, 2, 3, 5}) EXPECT_FALSE(Shows(reward->itemImages[i]->view())) << i;

    // The claim unlocks the doll and every item once.
    reward->UpdateView(Premium(5));
    reward->OnClaimTapped();
    EXPECT_TRUE(KZ_GameData::IsPremiumUnlocked(5));
    // The claim also fills the ad counter to the full COUNT_AD_UNLOCK, which the fixture sets to
    // 3.
    EXPECT_EQ(KZ_GameData::GetAdCountWardrobeCell(5), 3);
    for (const auto& it : Premium(5).rewardItems) EXPECT_TRUE(Owned(it));
    EXPECT_NE(KZ_GameData::userItemData().find("listUnlockedItems"), std::string::npos);
}

TEST_F(DollTestTest, TheTipCardShowsOneOfItsTips) {
    auto* card = popups->objPopupTabInter ? popups->objPopupTabInter->GetComponent<PopupTabInter>()
                                          : nullptr;
    ASSERT_NE(card, nullptr);
    // Mixes line endings with a blank line and a final newline. Only "first" and "second" count as
    // tips: a leftover carriage return or an empty line picked as a tip would fail the loop.
    card->listTextTipMessage = "first\r\n\nsecond\n";
    for (int i = 0; i < 10; ++i) {
        card->UpdateTipMessage();
        const std::string& t = card->txtTipMessage->text();
        EXPECT_TRUE(t == "first" || t == "second") << t;
    }
    popups->objPopupTabInter->SetActive(true);
    Frames(1);
    EXPECT_FALSE(card->txtTipMessage->text().empty());
}

// The price works out at 500, since 620 coins leave 120 after paying. The starting 120 is
// therefore too few, and the pay button has to wake by itself once the balance is raised.
TEST_F(DollTestTest, AnUnlockShortOfCoinsOffersMoreAndThePayButtonWakesWhenTheyCome) {
    // Registers a simple titled popup under the path the holder will ask for. This has to be done
    // before OnShortTapped opens the offer.
    ds::Resources::RegisterPrefab(popups->popupCacheMoreCoin->GetTemplatePath(), [] {
        auto root = std::make_unique<ds::View>("PopupMoreCoin");
        PopupKit::BuildPopup(root.get(), {.title = "MORE COINS"});
        return root;
    });
    PopupUnlockItem* popup = PopupUnlockItem::Build(popups->view());
    int paid = 0;
    KZ_GameData::SetCoin(120);
    popup->Open(nullptr, nullptr, [&] { ++paid; });
    Run(0.4);
    ASSERT_FALSE(popup->buttonPrice->interactable());
    // The pay button can't be pressed while coins are short, so this separate handler is what
    // leads to the offer.
    popup->OnShortTapped();
    Run(0.4);
    EXPECT_TRUE(Shows(popups->popupCacheMoreCoin->view())) << "the store's offer, above the popup";
    EXPECT_FALSE(Shows(popup->textNotice->view()));
    KZ_GameData::SetCoin(620);  // as the offer's video pays
    // Gives the open popup time to notice the new balance; nothing tells it directly that the
    // coins changed.
    Run(0.5);
    EXPECT_TRUE(popup->buttonPrice->interactable()) << "no need to reopen the popup";
    popup->OnGemTapped();
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(KZ_GameData::coin(), 120);
}

}  // namespace
