// The wardrobe: videos toward a premium doll, the 100-coin payments, the unlock of the doll and
// all its items exactly once, the remote count, the two variants, the try-on, and cards that fit
// a short list whole.
#include "collection/KZ_PopupWardrobe.h"
#include "collection_fixture.h"
#include "core/KZ_CharacterDecoreData.h"
#include "doll/KZ_CharacterImage.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "services/KZ_RemoteConfigController.h"
#include "ui/popup/PopupKit.h"

using collection_test::CollectionFixture;

namespace {

class WardrobeTest : public CollectionFixture {
  protected:
    KZ_PopupWardrobe* Open(bool holiday = false) {
        popups->DisplayWardrobe(holiday);
        Run(1);  // shown and settled
        return popups->popupCacheWardrobe->GetOriginComponent<KZ_PopupWardrobe>();
    }
    static KZ_WardrobeCharacterCell* Cell(KZ_PopupWardrobe* w, int id) {
        for (auto& c : w->listWardrobeCells)
            if (c && c->premiumCharacterData.characterId == id) return c.get();
        return nullptr;
    }
    static std::string AdLabel(KZ_WardrobeCharacterCell* c) {
        ds::Text* t = PopupKit::ButtonLabel(c->adButton->GetComponent<ds::Button>());
        return t ? t->text() : "";
    }
};

TEST_F(WardrobeTest, VideosPayCoinsUntilTheLastUnlocksTheDollAndItsItemsOnce) {
    KZ_PopupWardrobe* wardrobe = Open();
    ASSERT_NE(wardrobe, nullptr);
    KZ_WardrobeCharacterCell* cell = Cell(wardrobe, 0);
    ASSERT_NE(cell, nullptr);
    const KZ_PremiumCharacterScriptable& doll = Premium(0);
    EXPECT_EQ(AdLabel(cell), "AD (0/3)");
    EXPECT_FALSE(Shows(cell->tryButton));

    struct Step {
        int coins;
        const char* label;
        bool unlocked;
    };
    const Step steps[] = {{100, "AD (1/3)", false}, {200, "AD (2/3)", false}, {200, "", true}};
    for (const Step& step : steps) {
        cell->OnAdTapped();
        ASSERT_EQ(videos.back().place, "wardrobe_video_unlock_0");
        videos.back().rewarded();
        // The coin popup takes one reward at a time: close it as the player would.
        if (manager->objPopupCoinReward) manager->objPopupCoinReward->SetActive(false);
        EXPECT_EQ(KZ_GameData::coin(), step.coins);
        EXPECT_EQ(cell->IsUnlocked(), step.unlocked);
        if (!step.unlocked) EXPECT_EQ(AdLabel(cell), step.label);
    }
    EXPECT_EQ(KZ_GameData::GetAdCountWardrobeCell(0), 3);
    EXPECT_TRUE(KZ_GameData::IsPremiumUnlocked(0));
    EXPECT_TRUE(Shows(cell->tryButton));
    EXPECT_FALSE(Shows(cell->adButton));
    EXPECT_TRUE(Shows(wardrobe->objPopupReceive)) << "the unlock is celebrated";
    EXPECT_TRUE(KZ_GameData::isGotNewSkin());
    EXPECT_EQ(KZ_GameData::questCountWardrobe(), 1);
    for (const KZ_ItemInfoData& it : doll.rewardItems)
        EXPECT_EQ(KZ_GameData::GetCharacterItemUnlockState(it.decoreId, it.itemId), 2);
    size_t listed = 0;
    for (const auto& e : manager->userItem().listUnlockedItems) listed += e.listItemsInfo.size();
    EXPECT_EQ(listed, doll.rewardItems.size());

    // The network reports the last reward again, and an old request comes back late: nothing
    // more is paid, counted or listed.
    videos.back().rewarded();
    videos.front().rewarded();
    EXPECT_EQ(KZ_GameData::coin(), 200);
    EXPECT_EQ(KZ_GameData::GetAdCountWardrobeCell(0), 3);
    EXPECT_EQ(KZ_GameData::questCountWardrobe(), 1);
    size_t after = 0;
    for (const auto& e : manager->userItem().listUnlockedItems) after += e.listItemsInfo.size();
    EXPECT_EQ(after, listed);
}

TEST_F(WardrobeTest, AVideoNotWatchedToTheEndChangesNothing) {
    KZ_WardrobeCharacterCell* cell = Cell(Open(), 1);
    ASSERT_NE(cell, nullptr);
    cell->OnAdTapped();
    ASSERT_EQ(videos.size(), 1u);  // never granted
    Run(0.5);
    EXPECT_EQ(KZ_GameData::coin(), 0);
    EXPECT_EQ(KZ_GameData::GetAdCountWardrobeCell(1), 0);
    EXPECT_FALSE(cell->IsUnlocked());
}

TEST_F(WardrobeTest, TheRemoteCountUnlocksADollThatReachedItOnTheNextRefresh) {
    KZ_GameData::IncreaseAdCountWardrobe(2);
    KZ_GameData::IncreaseAdCountWardrobe(2);
    KZ_WardrobeCharacterCell::InstallRemoteTarget();
    KZ_RemoteConfigController::targets().setCountAdUnlock(2);
    EXPECT_EQ(KZ_WardrobeCharacterCell::COUNT_AD_UNLOCK, 2);
    KZ_WardrobeCharacterCell* cell = Cell(Open(), 2);
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(cell->IsUnlocked());
    EXPECT_TRUE(KZ_GameData::IsPremiumUnlocked(2));
    EXPECT_FALSE(Shows(cell->adText->view()));
    // A count below one would give every doll away.
    KZ_RemoteConfigController::targets().setCountAdUnlock(0);
    EXPECT_EQ(KZ_WardrobeCharacterCell::COUNT_AD_UNLOCK, 2);
}

TEST_F(WardrobeTest, EachVariantShowsItsOwnDolls) {
    // Doll 3 (normal) and holiday doll 14 unlocked elsewhere; holiday doll 15 still locked.
    KZ_GameData::SetPremiumUnlocked(3);
    KZ_GameData::SetPremiumUnlocked(14);
    KZ_PopupWardrobe* wardrobe = Open(false);
    ASSERT_NE(wardrobe, nullptr);
    EXPECT_EQ(wardrobe->txtTitle->text(), "WARDROBE");
    struct Case {
        int id;
        bool normal, holiday;
    };
    const Case cases[] = {
        {0, true, false},    // obtainable in the wardrobe
        {3, true, false},    // unlocked, but no holiday doll
        {10, false, false},  // a wish doll, still locked
        {14, true, true},    // holiday doll unlocked: in both
        {15, false, true},   // holiday doll locked: only in the holiday variant
    };
    for (const Case& c : cases) EXPECT_EQ(Shows(Cell(wardrobe, c.id)->view()), c.normal) << c.id;
    EXPECT_TRUE(Shows(Cell(wardrobe, 3)->tryButton)) << "unlocked by a wish: no video needed";

    // Opened as the holiday wardrobe straight away: its own dolls and title from the first frame.
    popups->popupCacheWardrobe->OnHide();
    Run(0.5);
    wardrobe = Open(true);
    EXPECT_EQ(wardrobe->txtTitle->text(), "CHRISTMAS");
    for (const Case& c : cases) EXPECT_EQ(Shows(Cell(wardrobe, c.id)->view()), c.holiday) << c.id;
    EXPECT_EQ(AdLabel(Cell(wardrobe, 15)), "AD (0/3)");
}

TEST_F(WardrobeTest, OnAListShorterThanACardTheCardsShrinkWholeButtonsIncluded) {
    KZ_PopupWardrobe* wardrobe = Open();
    ASSERT_NE(wardrobe, nullptr);
    KZ_WardrobeCharacterCell* cell = Cell(wardrobe, 0);
    ASSERT_NE(cell->face, nullptr);
    EXPECT_EQ(cell->face->localScale().x, 1.0f) << "a phone's list holds a card at full size";
    // A tablet's tab page leaves the list about 560 units.
    ds::View* scroll = wardrobe->objListCells.get();
    for (float height : {560.0f, 300.0f}) {
        scroll->StretchToParent(0, 0, 0, scroll->parent()->size().y - height);
        wardrobe->FitCells();
        Run(0.2);
        float scale = cell->face->localScale().x;
        EXPECT_GE(scale, KZ_PopupWardrobe::kMinCellScale) << height;
        EXPECT_LT(scale, 1.0f) << height;
        if (height < 400) continue;  // below the smallest card the list scrolls
        ds::Rect port = wardrobe->rectListCells->parent()->WorldRect();
        for (ds::View* part : {cell->adButton.get(), cell->characterImage->view()}) {
            ds::Rect r = part->WorldRect();
            EXPECT_TRUE(port.Contains(r.min()) && port.Contains({r.xMax(), r.yMax()}))
                << part->name() << " at " << height;
        }
    }
}

TEST_F(WardrobeTest, TryingADollSelectsACopyOfItsLookAndOpensTheDollMaker) {
    KZ_GameData::SetPremiumUnlocked(4);
    KZ_WardrobeCharacterCell* cell = Cell(Open(), 4);
    ASSERT_NE(cell, nullptr);
    ASSERT_TRUE(Shows(cell->tryButton));
    cell->OnTryTapped();
    EXPECT_TRUE(manager->isTryingWardrobe);
    EXPECT_EQ(manager->selectedCharacter().listSelectedItemId, Premium(4).itemIds);
    EXPECT_FLOAT_EQ(manager->selectedCharacter().hairR, Premium(4).hairColor.r);
    EXPECT_TRUE(manager->IsLoading()) << "the doll maker is on its way";
    manager->selectedCharacter().listSelectedItemId[1] = 0;
    EXPECT_EQ(cell->premiumCharacterData.itemIds, Premium(4).itemIds);
    EXPECT_NE(Premium(4).itemIds[1], 0);
}

}  // namespace
