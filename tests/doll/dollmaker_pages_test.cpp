// The item pages and their buttons: lock badges, new tags, selection marks, the unlock by video
// and its quest, the tab bar with its interstitial and the hair tabs, and the battle's variant.
#include "doll/KZ_IBattleDressing.h"
#include "dollmaker_fixture.h"
#include "platform/device/Device.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "ui/popup/KZ_MainPopupController.h"

namespace dollmaker_test {
namespace {

using DollMakerPages = DollMakerFixture;

TEST_F(DollMakerPages, PagesHoldANothingButtonOnlyWhereTheCategoryMayBeEmpty) {
    OpenDollMaker();
    for (int c = 0; c < KZ_Const::CATEGORY_COUNT; ++c) {
        KZ_CharacterDecorePage* page = OpenTab(c);
        ASSERT_NE(page, nullptr) << c;
        // Where a category may be empty, button 0 is the nothing button and item i sits at index i
        // + 1; elsewhere item i sits at index i. The size check and the lookup below both use this
        // shift.
        bool none = !KZ_IsNotAllowNone(c);
        int n = content->decoreConfig.ItemCount(c);
        ASSERT_EQ(page->itemButtons.size(), size_t(n + (none ? 1 : 0))) << c;
        EXPECT_EQ(page->itemButtons[0]->isNoneItem, none) << c;
        for (int i = 0; i < n; ++i) {
            const KZ_ItemButton* b = page->itemButtons[i + (none ? 1 : 0)].get();
            EXPECT_EQ(b->decoreItemIndex, i);
            // The button's own copy of the condition has to agree with the content, as it decides
            // between lock badge, video and free pick.
            EXPECT_EQ(b->unlockCondition, content->UnlockCondition(c, i));
        }
        auto* grid = page->GridView()->GetComponent<ds::GridLayoutGroup>();
        EXPECT_EQ(grid->cellSize, (ds::Vec2{155, 155}));
    }
}

TEST_F(DollMakerPages, APageIsBuiltOnceAndKeptForTheScene) {
    OpenDollMaker();
    // Kept to compare addresses later: leaving the tab and coming back must give the very same
    // view, not an equal one built anew.
    ds::View* first = tabs->GetScrollItemWithDecoreId(kDress);
    OpenTab(kHat);
    OpenTab(kDress);
    EXPECT_EQ(tabs->GetScrollItemWithDecoreId(kDress), first);
    // The holder is searched by name as well, because a second dress page could hang there
    // unnoticed while the cache still returned the first. The 11 in the name is kDress.
    int pages = 0;
    for (size_t i = 0; i < tabs->decoreScrollHolder->childCount(); ++i)
        if (tabs->decoreScrollHolder->child(i)->name() == "Decore_11_scrollview") ++pages;
    EXPECT_EQ(pages, 1);
    // Leaving a tab only hides its page. It stays built for the next visit.
    EXPECT_FALSE(tabs->GetScrollItemWithDecoreId(kHat)->activeSelf());
    // CATEGORY_COUNT is one past the last category, and asking for it has to give null instead of
    // reading beyond the cache.
    EXPECT_EQ(tabs->GetScrollItemWithDecoreId(KZ_Const::CATEGORY_COUNT), nullptr);
}

TEST_F(DollMakerPages, PickingMarksTheItemAndTheNothingButtonTakesItOff) {
    OpenDollMaker();
    KZ_CharacterDecorePage* page = OpenTab(kHat);
    KZ_ItemButton* none = page->itemButtons[0].get();
    EXPECT_TRUE(Shows(none->objSelectedChecked));  // the doll wears no hat
    // An item without a condition is worn at the first tap, with no video in between.
    KZ_ItemButton* hat = Button(kHat, FirstItem(kHat, ItemConditionType::NONE));
    size_t history = doll->decoreHistory.size();
    hat->OnClick();
    EXPECT_EQ(doll->data.listSelectedItemId[kHat], hat->decoreItemIndex);
    // Each pick adds one entry to the history, which is what the undo at the end of the test goes
    // back to.
    EXPECT_EQ(doll->decoreHistory.size(), history + 1);
    EXPECT_TRUE(Shows(hat->objSelectedChecked));
    EXPECT_FALSE(Shows(none->objSelectedChecked));
    EXPECT_TRUE(doll->hasChangeData);

    // The nothing button writes -1, the value for an empty slot, and takes the mark over from the
    // hat.
    none->OnClick();
    EXPECT_EQ(doll->data.listSelectedItemId[kHat], -1);
    EXPECT_TRUE(Shows(none->objSelectedChecked));
    EXPECT_FALSE(Shows(hat->objSelectedChecked));

    // Undo refreshes the open page: the marks follow the doll.
    doll->OnUndoDecore();
    // The frame lets the open page take in the restored doll before the marks are read.
    Frames(1);
    EXPECT_TRUE(Shows(hat->objSelectedChecked));
    EXPECT_FALSE(Shows(none->objSelectedChecked));
}

TEST_F(DollMakerPages, ANewItemLosesItsTagOnTheFirstPick) {
    int item = FirstItem(kDress, ItemConditionType::AD);
    ASSERT_GE(item, 0);
    // State 2 is an unlocked item the player has not picked yet. It shows the new tag and no ad
    // icon, although its condition is still AD; the first pick turns the state into 1.
    KZ_GameData::SetCharacterItemUnlockState(kDress, item, 2);
    OpenDollMaker();
    KZ_ItemButton* b = Button(kDress, item);
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(Shows(b->objNewTag));
    EXPECT_FALSE(Shows(b->objAdIcon));
    b->OnClick();
    EXPECT_TRUE(videos.empty());
    EXPECT_FALSE(Shows(b->objNewTag));
    EXPECT_EQ(KZ_GameData::GetCharacterItemUnlockState(kDress, item), 1);
    // Draws the page again from the stored state. The tag would come back here if the pick had
    // only hidden it and not saved the 1.
    tabs->RefreshCurrentPage();
    EXPECT_FALSE(Shows(b->objNewTag));
}

TEST_F(DollMakerPages, AdItemsArePickableAfterTheUnlockAllPurchaseRewardItemsStayHidden) {
    // The purchase is set as a flag alone, without touching the state of any item, so availability
    // has to follow from the flag.
    KZ_GameData::SetIsUnlockedAllCharacterItems(true);
    OpenDollMaker();
    int ad = FirstItem(kFront, ItemConditionType::AD);
    int buy = FirstItem(kFront, ItemConditionType::BUY);
    ASSERT_GE(ad, 0);
    ASSERT_GE(buy, 0);
    KZ_ItemButton* b = Button(kFront, ad);
    EXPECT_TRUE(b->isAvailable);
    EXPECT_FALSE(Shows(b->objAdIcon));
    EXPECT_FALSE(Shows(b->objNewTag));
    b->OnClick();
    EXPECT_TRUE(videos.empty());
    EXPECT_EQ(doll->data.listSelectedItemId[kFront], ad);
    // The purchase covers the ad items only. A BUY item keeps its button in the page's list, but
    // the button's view is switched off.
    EXPECT_FALSE(Button(kFront, buy)->view()->activeSelf());
}

// Unlocking by video: nothing until the video completes, then the item is worn, the quest of
// its category counts, and the received-item card shows the item as its cell does (cut to what it
// covers, not its whole doll-sized layer).
TEST_F(DollMakerPages, UnlockByVideoCountsTheQuestOfTheCategory) {
    // Takes the place of the received-item card, so the sprite that the unlock puts on it can be
    // read back and compared with the cell's.
    ds::View card("Card");
    manager->imageIconPopupReceiveItem = card.AddComponent<ds::Image>();
    struct Case {
        int category;
        int dress, subface, hair;
    };
    // The expected quest counts by category: a hat counts for the subface quest, a dress for
    // dress, front hair for hair, and a shoe for none of the three.
    for (const Case& c : {Case{kHat, 0, 1, 0}, Case{kShoe, 0, 0, 0}, Case{kDress, 1, 0, 0},
                          Case{kFront, 0, 0, 1}}) {
        SCOPED_TRACE(c.category);
        // The cases share one preference store, so without this reset the hat's subface count
        // would still be there in the shoe's round.
        for (DailyTaskType t : {DailyTaskType::dress, DailyTaskType::subface, DailyTaskType::hair})
            KZ_GameData::SetQuestCount(t, 0);
        KZ_GameData::SetQuestCountAds(0);
        // Emptied so that videos[0] below is the video of this case and not the one from the round
        // before.
        videos.clear();
        OpenDollMaker();
        int item = FirstItem(c.category, ItemConditionType::AD);
        ASSERT_GE(item, 0);
        KZ_ItemButton* b = Button(c.category, item);
        EXPECT_TRUE(Shows(b->objAdIcon));
        // Remembered before the tap, since asking for the video must leave the doll in what it
        // wore and the item in state 0, still locked.
        int worn = doll->data.listSelectedItemId[c.category];
        b->OnClick();
        ASSERT_EQ(videos.size(), 1u);
        EXPECT_EQ(videos[0].place, "item_unlock");
        EXPECT_EQ(doll->data.listSelectedItemId[c.category], worn);
        EXPECT_EQ(KZ_GameData::GetCharacterItemUnlockState(c.category, item), 0);

        // The reward does the whole unlock in this one call: wears the item, frees its button,
        // stores state 1 and counts both the ad and the category's quest.
        videos[0].rewarded();
        EXPECT_EQ(doll->data.listSelectedItemId[c.category], item);
        EXPECT_TRUE(b->isAvailable);
        EXPECT_FALSE(Shows(b->objAdIcon));
        ASSERT_NE(b->image->sprite(), nullptr);
        EXPECT_EQ(manager->imageIconPopupReceiveItem->sprite(), b->image->sprite());
        EXPECT_EQ(KZ_GameData::GetCharacterItemUnlockState(c.category, item), 1);
        EXPECT_EQ(KZ_GameData::questCountAds(), 1);
        EXPECT_EQ(KZ_GameData::questCountDress(), c.dress);
        EXPECT_EQ(KZ_GameData::questCountSubface(), c.subface);
        EXPECT_EQ(KZ_GameData::questCountHair(), c.hair);
        // The event names an item by category and index, so hat 3 would be reported as "14_3".
        std::string id = std::to_string(c.category) + "_" + std::to_string(item);
        EXPECT_NE(
            std::find(events.begin(), events.end(), "ad_rewarded_character_item item_id=" + id),
            events.end());
        // The unlock also has to reach the saved item record, not just the state kept for each
        // item.
        EXPECT_NE(KZ_GameData::userItemData().find("\"itemId\":" + std::to_string(item)),
                  std::string::npos);
    }
}

TEST_F(DollMakerPages, AQuestOpensTheDressTabOnceThenTheFirstTabAgain) {
    // The manager carries the wanted tab into the scene, so it has to be set before the doll maker
    // opens.
    manager->selectedCharacterItemTab = 11;
    OpenDollMaker();
    EXPECT_EQ(tabs->lastDecoreIndex, kDress);
    EXPECT_TRUE(tabs->GetScrollItemWithDecoreId(kDress)->activeSelf());
    // Child 2 of a bar button is its selected mark, which must be on for the opened tab and off
    // for the first one.
    EXPECT_TRUE(tabs->decoreBarButtons[kDress]->view()->child(2)->activeSelf());
    EXPECT_FALSE(tabs->decoreBarButtons[0]->view()->child(2)->activeSelf());
    EXPECT_EQ(tabs->listScrollCache[0].get(), nullptr);  // never built on the way
    // The request is used up on opening and falls back to 0. If it stayed, every later visit would
    // land on the dress tab.
    EXPECT_EQ(manager->selectedCharacterItemTab, 0);
    OpenDollMaker();
    EXPECT_EQ(tabs->lastDecoreIndex, 0);
}

TEST_F(DollMakerPages, EveryTabChangeAsksForTheInterstitialOrTheOffer) {
    OpenDollMaker();
    // Counted after opening, so anything asked for while the scene started does not enter the sums
    // below.
    size_t before = inters.size();
    OpenTab(kEye);
    OpenTab(kHat);
    ASSERT_EQ(inters.size(), before + 2);
    EXPECT_EQ(inters.back(), "tab_item");
    // The offer is on by default, but until its tip card exists the plain interstitial stays.
    manager->enablePopupTipInter = true;
    OpenTab(kShoe);
    ASSERT_EQ(inters.size(), before + 3);
    EXPECT_EQ(inters.back(), "tab_item");
    // With the card, the offer's check replaces the interstitial.
    ds::View* shared = engine.scenes().GetActiveScene()->CreateRoot("SharedPopups");
    auto* popups = shared->AddComponent<KZ_MainPopupController>();
    ds::View* card = shared->CreateChild("PopupTabInter");
    // The card has to exist for the offer to replace the interstitial, but it starts hidden, as a
    // popup does before it is shown.
    card->SetActive(false);
    popups->objPopupTabInter = card;
    manager->mainPopupController = popups;
    OpenTab(kEye);
    // The count stays where it was after the shoe tab: the offer's check takes the place of the
    // interstitial and does not come on top of it.
    EXPECT_EQ(inters.size(), before + 3);
    // The controller belongs to the doll maker's scene, while the manager is held apart from it,
    // so the link is dropped before the scene goes.
    manager->mainPopupController = nullptr;
}

TEST_F(DollMakerPages, HairTabsShowTheStripAndSlideTheDollAside) {
    OpenDollMaker();
    ds::View* holder = tabs->characterTransform.get();
    ds::View* strip = tabs->objHairColorPicker.get();
    ASSERT_NE(strip, nullptr);
    EXPECT_FALSE(strip->activeSelf());
    for (int c : {kFront, kBack}) {
        // Each round starts from a tab without the strip, and half a second lets the doll get back
        // to its default place. Otherwise the back hair's round would begin with the doll already
        // aside.
        OpenTab(kEye);
        Frames(30);
        EXPECT_FLOAT_EQ(holder->anchoredPosition().x, tabs->defaultCharacterPosX);
        OpenTab(c);
        EXPECT_TRUE(strip->activeSelf());
        // The slide lasts 0.3 s, or 18 frames. OpenTab has already run one frame before these
        // nine, and the tolerance of 8 units leaves room for it.
        Frames(9);  // 0.15 s: half way, linear
        float half = (tabs->defaultCharacterPosX + tabs->pickColorCharacterPosX) / 2;
        EXPECT_NEAR(holder->anchoredPosition().x, half, 8);
        // Twelve more frames go past the end of the slide, so the position must now be the exact
        // target and not merely close to it.
        Frames(12);
        EXPECT_FLOAT_EQ(holder->anchoredPosition().x, tabs->pickColorCharacterPosX);
        EXPECT_FLOAT_EQ(holder->anchoredPosition().y, tabs->positionY);
    }
    OpenTab(kHat);
    EXPECT_FALSE(strip->activeSelf());
}

// On every screen shape the hair strip shows the palette button and at least four whole swatches
// between the item panel and the back button, and the right column's buttons stay off the panel.
TEST_F(DollMakerPages, TheHairStripAndTheButtonsFitPhoneTabletAndNotch) {
    // The screen profile is shared by all tests and the fixture's TearDown does not touch it, so
    // it is kept here and put back at the end.
    const ds::DeviceProfile before = ds::Screen::profile();
    // With a share flow the top row holds more than the back button, as in the game.
    DollMakerServices::hooks().share = [](std::function<void()>, std::function<void()>) {};
    for (const char* name : {"phone", "tablet", "notch"}) {
        SCOPED_TRACE(name);
        ds::DeviceProfile profile;
        ASSERT_TRUE(ds::DeviceProfile::FromName(name, profile));
        // Set before the scene opens, so that the doll maker lays itself out for this shape from
        // the start.
        ds::Screen::SetProfile(profile);
        OpenDollMaker();
        OpenTab(kFront);
        Frames(30);
        ds::View* strip = tabs->objHairColorPicker.get();
        ASSERT_NE(strip, nullptr);
        // Climbs to the top view, because the paths looked up next begin at the scene's root and
        // not at the strip.
        ds::View* root = strip;
        while (root->parent()) root = root->parent();
        ds::View* panel = root->Find("Body/Panel");
        ds::View* viewport = strip->Find("Viewport");
        ds::View* back = root->Find("Buttons/BackButton");
        ASSERT_TRUE(panel && viewport && back);
        float panelTop = panel->WorldRect().yMax();
        ds::Rect s = strip->WorldRect(), v = viewport->WorldRect();
        // World rects grow upwards: y is the lower edge and yMax() the upper. The strip has to
        // start at or above the panel's top and end at or below the back button's lower edge.
        EXPECT_GE(s.y, panelTop);
        EXPECT_LE(s.yMax(), back->WorldRect().y);
        int whole = 0;
        for (const auto& swatch : viewport->Find("Content")->children()) {
            ds::Rect r = swatch->WorldRect();
            // Counts only active swatches that lie wholly inside the viewport. Half a unit of
            // slack keeps rounding from dropping one that just touches the edge.
            if (swatch->activeSelf() && r.y >= v.y - 0.5f && r.yMax() <= v.yMax() + 0.5f) ++whole;
        }
        EXPECT_GE(whole, 4);
        for (const char* b : {"SaveButton", "RandomButton", "UndoButton", "ClearButton"})
            EXPECT_GE(root->Find(std::string("Buttons/") + b)->WorldRect().y, panelTop) << b;
    }
    ds::Screen::SetProfile(before);
}

// ---- the battle's variant ----------------------------------------------------------------------

class FakeBattle : public KZ_IBattleDressing {
  public:
    void AddLockedIcon(const ds::Sprite*) override { ++lockedIcons; }
    // Keeps the category of each try, so the test can see which one was asked for and how often.
    void AddTryAdItem(int c) override { tries.push_back(c); }
    void RemoveTryAdItem(int c) override { removed.push_back(c); }
    void DisableAllTryAdItems() override { ++disables; }
    std::string iconCoin() const override { return "ui/badge_coin"; }
    std::string itemButtonBg() const override { return "ui/cell"; }
    // Null here means that the battle brings no hair colour strip of its own.
    ds::View* goHairColorPicker() const override { return nullptr; }
    // Shows nothing and keeps both callbacks, so the test can make the player's choice by calling
    // watchAd or useGem when it wants.
    void ShowUnlockPopup(const ds::Sprite*, std::function<void()> ad,
                         std::function<void()> gem) override {
        watchAd = std::move(ad);
        useGem = std::move(gem);
    }
    void HideUnlockPopup() override { ++hides; }
    int lockedIcons = 0, disables = 0, hides = 0;
    std::vector<int> tries, removed;
    std::function<void()> watchAd, useGem;
};

TEST_F(DollMakerPages, BattlePagesAreOneShuffledRowWithCoinBadgesAndTheUnlockPopup) {
    FakeBattle battle;
    // Set before the doll maker opens, as the pages take their battle form while they are built.
    KZ_IBattleDressing::current = &battle;
    OpenDollMaker();
    KZ_CharacterDecorePage* page = OpenTab(kDress);
    Frames(3);
    EXPECT_TRUE(page->isBattle);
    auto* grid = page->GridView()->GetComponent<ds::GridLayoutGroup>();
    EXPECT_EQ(grid->cellSize, (ds::Vec2{160, 200}));
    EXPECT_EQ(grid->constraint, ds::GridLayoutGroup::Constraint::FixedRowCount);
    // One fixed row that scrolls sideways, where the normal page is a grid of 155 by 155 cells.
    EXPECT_EQ(grid->constraintCount, 1);
    auto* scroll = page->GetComponent<ds::ScrollRect>();
    EXPECT_TRUE(scroll->horizontal);
    EXPECT_FALSE(scroll->vertical);
    // The shuffle must leave the nothing button alone, so that taking an item off is found at the
    // same place in every battle.
    EXPECT_EQ(page->itemButtons[0]->view()->GetSiblingIndex(), 0);  // the nothing button first
    std::vector<int> order;
    // Reads the item indexes in the order of the child views, which is the order the player sees
    // and the one the shuffle changes.
    for (size_t i = 0; i < page->GridView()->childCount(); ++i)
        order.push_back(page->GridView()->child(i)->GetComponent<KZ_ItemButton>()->decoreItemIndex);
    EXPECT_FALSE(std::is_sorted(order.begin(), order.end()));
    EXPECT_GT(battle.lockedIcons, 0);

    int item = FirstItem(kDress, ItemConditionType::AD);
    KZ_ItemButton* b = Button(kDress, item);
    EXPECT_EQ(b->objAdIcon->GetComponent<ds::Image>()->sprite()->name, "ui/badge_coin");
    b->OnClick();
    // In battle a tap on a locked item opens the unlock popup, and a video is asked for only if
    // the player chooses it there.
    EXPECT_TRUE(videos.empty());
    // Stops here when the popup was never asked for, since calling an empty std::function throws.
    ASSERT_TRUE(battle.useGem);
    EXPECT_EQ(battle.tries, std::vector<int>{kDress});
    battle.useGem();  // the popup took the coins
    EXPECT_EQ(doll->data.listSelectedItemId[kDress], item);
    // Either unlocked state will do, 1 for picked or 2 for new; what counts is that the item is no
    // longer at 0.
    EXPECT_GE(KZ_GameData::GetCharacterItemUnlockState(kDress, item), 1);
    EXPECT_EQ(KZ_GameData::questCountDress(), 1);
    EXPECT_NE(std::find(events.begin(), events.end(), "item_unlock unlock_type=coin"),
              events.end());
    // The fake lives on this test's stack and the pointer is static, so it must be cleared before
    // the fake goes out of scope.
    KZ_IBattleDressing::current = nullptr;
}

TEST_F(DollMakerPages, ADressOrACoatTakesOffThePaintedDressOtherItemsKeepIt) {
    struct Case {
        int category;
        bool takesItOff;
    } cases[] = {{kDress, true}, {kCoat, true}, {kHat, false}, {kShoe, false}};
    for (const Case& c : cases) {
        // SaveAndSelect adds a doll with id 7 each time, so the list is emptied to keep one entry
        // per round.
        manager->userData().listCharacters.clear();
        SaveAndSelect(KZ_DefaultItemIds(), ds::Color::White(), "Saves/dress_a0.jpg");
        OpenDollMaker();
        ASSERT_EQ(doll->data.paintImagePath, "Saves/dress_a0.jpg");
        // Picks an item without a condition, so the click dresses the doll at once and no video
        // stands between the tap and the check.
        Button(c.category, FirstItem(c.category, ItemConditionType::NONE))->OnClick();
        EXPECT_EQ(doll->data.paintImagePath.empty(), c.takesItOff) << "category " << c.category;
        // Path and icon name have to go or stay together. An icon left without its path would
        // still show a painted dress the doll no longer wears.
        EXPECT_EQ(doll->data.iconImageName.empty(), c.takesItOff) << "category " << c.category;
    }
}

}  // namespace
}  // namespace dollmaker_test
