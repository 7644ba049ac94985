// The doll maker's controller: random dressing and its free uses, undo, clearing, saving and
// discarding, on the real scene with a stand-in for the ads.
#include <map>
#include <set>

#include "core/KZ_CharacterDecoreOps.h"
#include "doll/ColorPickerHooks.h"
#include "doll/KZ_CharacterImage.h"
#include "doll/KZ_ItemButton.h"
#include "doll/KZ_SaveCharacterPreview.h"
#include "dollmaker_fixture.h"
#include "platform/ui/Text.h"
#include "services/KZ_RemoteConfigController.h"

namespace dollmaker_test {
namespace {

using DollMakerController = DollMakerFixture;

// The decore data keeps hair as separate hairR, hairG and hairB floats, so the tests read it
// through the game's own accessor and compare whole colours. Every expected colour here has alpha
// 1.
ds::Color Hair(const KZ_CharacterDecoreData& d) {
    return KZ_CharacterDecoreOps::GetHairColor(d);
}

// Three comes from the fixture: SetUp puts MAX_FREE_RANDOM_COUNT at 3 and opens an empty
// preference store, so the first start has the full allowance. The taps leave 2, 1 and 0; the next
// one has to wait for a video.
TEST_F(DollMakerController, ThreeFreeRandomsThenAVideoRefillsWithoutDressing) {
    OpenDollMaker();
    ASSERT_EQ(KZ_GameData::randomFreeCount(), 3);
    EXPECT_EQ(doll->txtRandomFreeCount->text(), "3");
    for (int left : {2, 1, 0}) {
        // Taken before the tap, because the draw replaces the items in place. The history entry
        // must hold this earlier look, which is what an undo needs, and not the look just drawn.
        KZ_ItemArray before = doll->data.listSelectedItemId;
        size_t history = doll->decoreHistory.size();
        doll->OnRandomSkin();
        EXPECT_EQ(KZ_GameData::randomFreeCount(), left);
        EXPECT_EQ(doll->decoreHistory.size(), history + 1);
        EXPECT_EQ(doll->decoreHistory.back().items, before);
    }
    EXPECT_TRUE(videos.empty());
    // At zero the badge changes its face: the number goes and the ad image takes its place, which
    // tells the player that the next tap costs a video.
    EXPECT_TRUE(Shows(doll->objRandomAdImage));
    EXPECT_FALSE(doll->txtRandomFreeCount->view()->activeSelf());

    // The fourth tap asks for a video; until it completes nothing changes.
    KZ_CharacterDecoreData look = doll->data;
    // Taken with the look above, so the end of the test can tell a refill from a dressing: a draw
    // would add one entry, while the reward must add none.
    size_t history = doll->decoreHistory.size();
    doll->OnRandomSkin();
    // An ASSERT, since the lines below index videos[0] and must not run on an empty list.
    ASSERT_EQ(videos.size(), 1u);
    EXPECT_EQ(videos[0].place, "character_random");
    EXPECT_EQ(KZ_GameData::randomFreeCount(), 0);

    // Runs the reward callback as if the video had been watched to its end. It refills the count
    // to 3 and counts one watched ad for the quest, but the player still has to tap again to get a
    // new look.
    videos[0].rewarded();
    EXPECT_EQ(KZ_GameData::randomFreeCount(), 3);
    EXPECT_EQ(KZ_GameData::questCountAds(), 1);
    EXPECT_EQ(doll->txtRandomFreeCount->text(), "3");
    EXPECT_FALSE(Shows(doll->objRandomAdImage));
    EXPECT_EQ(doll->data.listSelectedItemId, look.listSelectedItemId);
    EXPECT_EQ(Hair(doll->data), Hair(look));
    EXPECT_EQ(doll->decoreHistory.size(), history);
}

TEST_F(DollMakerController, RemoteFreeCountReachesAFreshInstallAndEveryRefill) {
    // Fills the remote config slot that carries the free count. The test then calls that slot
    // directly, in place of a fetched config.
    KZ_CharacterSkinController::InstallRemoteTarget();
    auto& apply = KZ_RemoteConfigController::targets().setMaxFreeRandomCount;
    ASSERT_TRUE(apply);
    apply(5);  // before the doll maker opened, nothing stored yet
    OpenDollMaker();
    EXPECT_EQ(KZ_GameData::randomFreeCount(), 5);
    EXPECT_EQ(doll->txtRandomFreeCount->text(), "5");

    // An existing player keeps the stored count; the next video refills to the remote value.
    KZ_GameData::SetRandomFreeCount(0);
    // A stored zero differs from nothing stored. The first apply(5) gave a fresh install five
    // uses, but here the 0 has to stay, or each config fetch would hand out free draws.
    apply(5);
    EXPECT_EQ(KZ_GameData::randomFreeCount(), 0);
    doll->OnRandomSkin();
    ASSERT_EQ(videos.size(), 1u);
    videos[0].rewarded();
    EXPECT_EQ(KZ_GameData::randomFreeCount(), 5);
    // The targets are static and the fixture's TearDown leaves them alone, so the slot is emptied
    // here. MAX_FREE_RANDOM_COUNT needs no such step, as the next SetUp writes 3 again.
    KZ_RemoteConfigController::targets().setMaxFreeRandomCount = nullptr;
}

// Random dressing over many draws, with the player's own items and after the unlock-all purchase.
TEST_F(DollMakerController, RandomDressingKeepsTheBasicsAndLeavesOptionalsEmptyHalfTheTime) {
    // Both passes share one preference store and one random sequence, seeded once in SetUp. The
    // doll maker is opened again in each pass, after the purchase flag is set.
    for (bool all : {false, true}) {
        SCOPED_TRACE(all ? "all items unlocked" : "own items");
        KZ_GameData::SetIsUnlockedAllCharacterItems(all);
        OpenDollMaker();
        constexpr int kDraws = 600;
        std::map<int, int> empty;
        std::map<int, std::set<int>> seen;
        for (int i = 0; i < kDraws; ++i) {
            // Calls the dressing step itself, as OnRandomSkin would use up its three free taps and
            // then wait for a video instead of drawing 600 times.
            doll->ExecuteRandomSkin();
            const KZ_ItemArray& s = doll->data.listSelectedItemId;
            // The categories that must be filled after every single draw, among them skin, front
            // hair, eyes, shirt and pants. One -1 in 600 draws ends the test.
            for (int c : {0, 1, 3, 4, 5, 7, 9}) ASSERT_NE(s[c], -1) << "category " << c;
            for (int c = 0; c < KZ_Const::CATEGORY_COUNT; ++c) {
                if (s[c] == -1) ++empty[c];
                // An empty slot goes in as -1 too, so the set holds every outcome of the category
                // and not just item indexes.
                seen[c].insert(s[c]);
                if (s[c] >= 0) {
                    ASSERT_LT(s[c], content->decoreConfig.ItemCount(c));
                }
            }
        }
        // Categories 10 and 11 stand in neither list. For them only the index range is checked
        // above, and for the dress also the locked item below.
        for (int c : {2, 6, 8, 12, 13, 14, 15, 16, 17}) {
            // Outcoat and dress exclude each other, so the outcoat is empty a little more often.
            EXPECT_NEAR(empty[c] / double(kDraws), 0.5, c == kCoat ? 0.2 : 0.09)
                << "category " << c;
        }
        // Own items: only free items are drawn; all items: locked ones too.
        int locked = FirstItem(kDress, ItemConditionType::AD);
        ASSERT_GE(locked, 0);
        // One locked dress stands for the rest. With own items it must not turn up in any draw;
        // after the purchase it has to turn up at least once in the 600.
        EXPECT_EQ(seen[kDress].count(locked) == 1, all);
    }
}

TEST_F(DollMakerController, FreeItemsJoinTheRecordOnceForRandomDressing) {
    OpenDollMaker();
    // A reference into the manager's live record, so the sizes read below are those after each
    // draw.
    auto& record = manager->userItem().listUnlockedItems;
    ASSERT_TRUE(record[kDress].listItemsInfo.empty());
    doll->ExecuteRandomSkin();
    size_t dresses = record[kDress].listItemsInfo.size();
    // The first draw copies the whole free list of the category into the record, not just the
    // dress it picked.
    EXPECT_EQ(dresses, content->listAvailableItems.listItemsInfo[kDress].listItemsInfo.size());
    doll->ExecuteRandomSkin();
    // The second draw finds the free items already recorded. Were they added again, the record
    // would grow with every tap and be saved with the duplicates.
    EXPECT_EQ(record[kDress].listItemsInfo.size(), dresses);
}

TEST_F(DollMakerController, UndoRightAfterOpeningChangesNothing) {
    KZ_ItemArray items = KZ_DefaultItemIds();
    items[kDress] = 2;
    SaveAndSelect(items, {0.8f, 0.4f, 0.2f, 1}, "paint/p1.png");
    OpenDollMaker();
    EXPECT_FALSE(doll->hasChangeData);
    // Loading a doll already leaves two entries in the history. The first two undos below use them
    // up and must not alter the look, and the third meets an empty history.
    ASSERT_EQ(doll->decoreHistory.size(), 2u);
    doll->OnUndoDecore();
    EXPECT_EQ(doll->data.listSelectedItemId, items);
    EXPECT_EQ(Hair(doll->data), (ds::Color{0.8f, 0.4f, 0.2f, 1}));
    EXPECT_EQ(doll->data.paintImagePath, "paint/p1.png");
    // The picture is checked as well as the data, because the hair colour is also held by the
    // image that draws the doll.
    EXPECT_EQ(doll->characterImage->GetHairColor(), (ds::Color{0.8f, 0.4f, 0.2f, 1}));
    // An undo that restores the same look must not mark the doll as changed, or Back would bring
    // up the leave prompt for nothing.
    EXPECT_FALSE(doll->hasChangeData);
    doll->OnUndoDecore();
    doll->OnUndoDecore();  // empty history: nothing
    EXPECT_EQ(doll->data.listSelectedItemId, items);
}

TEST_F(DollMakerController, UndoAfterRandomBringsBackTheLookHairAndPaintedDress) {
    KZ_ItemArray items = KZ_DefaultItemIds();
    items[kHat] = 1;
    SaveAndSelect(items, {0.2f, 0.3f, 0.9f, 1}, "paint/p2.png");
    OpenDollMaker();
    doll->ExecuteRandomSkin();
    // A random look cannot keep the painted dress, so the draw empties its path. The undo
    // therefore has to bring the path back along with the items and the hair.
    EXPECT_TRUE(doll->data.paintImagePath.empty());
    EXPECT_TRUE(doll->hasChangeData);
    doll->OnUndoDecore();
    EXPECT_EQ(doll->data.listSelectedItemId, items);
    EXPECT_EQ(Hair(doll->data), (ds::Color{0.2f, 0.3f, 0.9f, 1}));
    EXPECT_EQ(doll->characterImage->GetHairColor(), (ds::Color{0.2f, 0.3f, 0.9f, 1}));
    EXPECT_EQ(doll->data.paintImagePath, "paint/p2.png");
    // SaveAndSelect builds the icon name as "icon_" plus the paint path. It has to return together
    // with the path, since the two describe the same painted dress.
    EXPECT_EQ(doll->data.iconImageName, "icon_paint/p2.png");
    EXPECT_EQ(events.back(), "character_undo");
}

TEST_F(DollMakerController, ClearThenUndoOnceGivesBackOnlyThePaintedDressTwiceTheLook) {
    KZ_ItemArray items = KZ_DefaultItemIds();
    items[kBack] = 3;
    items[kHat] = 2;
    items[kShoe] = 1;
    items[kEye] = 4;
    SaveAndSelect(items, {0.9f, 0.5f, 0.6f, 1}, "paint/p3.png");
    OpenDollMaker();
    // Clear leaves two steps to undo. The newest holds the cleared items with the painted dress,
    // and the one below it holds the items and hair as they were before.
    doll->ClearSkinDecore();
    KZ_ItemArray cleared = KZ_DefaultItemIds();
    EXPECT_EQ(doll->data.listSelectedItemId, cleared);
    EXPECT_EQ(Hair(doll->data), ds::Color::White());
    EXPECT_TRUE(doll->data.paintImagePath.empty());
    EXPECT_EQ(events.back(), "reset_character_decore");

    doll->OnUndoDecore();
    EXPECT_EQ(doll->data.listSelectedItemId, cleared);
    EXPECT_EQ(Hair(doll->data), ds::Color::White());
    EXPECT_EQ(doll->data.paintImagePath, "paint/p3.png");

    // The second undo brings back items and hair, and must leave the painted dress that the first
    // one restored.
    doll->OnUndoDecore();
    EXPECT_EQ(doll->data.listSelectedItemId, items);
    EXPECT_EQ(Hair(doll->data), (ds::Color{0.9f, 0.5f, 0.6f, 1}));
    EXPECT_EQ(doll->data.paintImagePath, "paint/p3.png");
}

TEST_F(DollMakerController, DiscardRestoresTheLoadedLookAlsoInTheSavedList) {
    KZ_ItemArray items = KZ_DefaultItemIds();
    items[kDress] = 1;
    KZ_CharacterDecoreData saved = SaveAndSelect(items, {0.5f, 0.5f, 0.1f, 1});
    // The stored text as it was before any edit. Discarding must leave the preferences with
    // exactly this text.
    std::string stored = KZ_GameData::userData();
    OpenDollMaker();
    doll->ChangeDecoreItem(kHat, 3);
    doll->ChangeHairColor({0.1f, 0.9f, 0.1f, 1});
    ASSERT_TRUE(doll->hasChangeData);
    // An unsaved edit that reached the list in memory must not survive the discard.
    manager->userData().listCharacters[0].listSelectedItemId[kHat] = 3;

    doll->ResetSkinData();
    EXPECT_EQ(doll->data.listSelectedItemId, items);
    EXPECT_EQ(Hair(doll->data), (ds::Color{0.5f, 0.5f, 0.1f, 1}));
    // The entry has to be put right in place. Adding the loaded look as a further entry would
    // leave the player with two copies of the doll.
    ASSERT_EQ(manager->userData().listCharacters.size(), 1u);
    EXPECT_EQ(manager->userData().listCharacters[0].listSelectedItemId, saved.listSelectedItemId);
    EXPECT_EQ(KZ_GameData::userData(), stored);
    EXPECT_TRUE(manager->IsLoading());  // on its way to the home scene
}

// Which saves count the add-doll quest: the save choice only when the doll changed.
TEST_F(DollMakerController, SaveCountsTheAddDollQuestOnlyWithChanges) {
    struct Case {
        const char* name;
        bool existing, change;
        int quest;
    };
    for (const Case& c : {Case{"new doll", false, false, 1}, Case{"unchanged", true, false, 0},
                          Case{"changed", true, true, 1}}) {
        SCOPED_TRACE(c.name);
        // The rounds share one preference store, so the quest count and the saved list of the last
        // round are wiped first. Otherwise neither the expected count nor the list size of one
        // would hold.
        KZ_GameData::SetQuestCountAddDoll(0);
        manager->userData().listCharacters.clear();
        manager->SaveData();
        if (c.existing) {
            SaveAndSelect(KZ_DefaultItemIds(), ds::Color::White());
        } else {
            // A default-built record with no id of its own is what makes the doll maker treat the
            // doll as new.
            manager->SetSelectedCharacter(KZ_CharacterDecoreData{});
        }
        OpenDollMaker();
        if (c.change) doll->ChangeDecoreItem(kShoe, 2);
        doll->SaveCurrentCharacter();
        EXPECT_EQ(KZ_GameData::questCountAddDoll(), c.quest);
        // Saving an existing doll has to replace its entry, and saving a new one has to add it, so
        // each case ends with one doll.
        ASSERT_EQ(manager->userData().listCharacters.size(), 1u);
        EXPECT_EQ(manager->userData().listCharacters[0].listSelectedItemId[kShoe],
                  c.change ? 2 : -1);
        EXPECT_NE(KZ_GameData::userData().find(c.existing ? "Rosie" : "character"),
                  std::string::npos);
    }
}

TEST_F(DollMakerController, ANewDollTakesTheNextIdAndAName) {
    KZ_GameData::SetCurrentCharacterIdCount(4);
    manager->SetSelectedCharacter(KZ_CharacterDecoreData{});
    OpenDollMaker();
    // The id is the stored counter plus one: 4 gives 5, and the provisional name is made from it
    // as "character5".
    EXPECT_EQ(doll->data.characterId, 5);
    EXPECT_EQ(doll->data.characterName, "character5");
    // A new doll counts as changed from the start, before any edit, so leaving without a save
    // brings up the prompt.
    EXPECT_TRUE(doll->hasChangeData);
    // The naming popup's save goes through SaveDecoreData and counts no quest.
    doll->SaveDecoreData("Lulu");
    ASSERT_EQ(manager->userData().listCharacters.size(), 1u);
    EXPECT_EQ(manager->userData().listCharacters[0].characterName, "Lulu");
    EXPECT_EQ(KZ_GameData::currentCharacterIdCount(), 5);
    EXPECT_EQ(KZ_GameData::questCountAddDoll(), 0);
}

// The naming popup's save (what a new doll goes through) counts the add-doll quest once the new
// doll is in the saved list; renaming a doll that is already saved does not.
TEST_F(DollMakerController, NamingANewDollCountsTheAddDollQuest) {
    for (bool existing : {false, true}) {
        SCOPED_TRACE(existing ? "already saved" : "new doll");
        KZ_GameData::SetQuestCountAddDoll(0);
        manager->userData().listCharacters.clear();
        manager->SaveData();
        if (existing) {
            SaveAndSelect(KZ_DefaultItemIds(), ds::Color::White());
        } else {
            manager->SetSelectedCharacter(KZ_CharacterDecoreData{});
        }
        OpenDollMaker();
        // The popup reaches the controller only through this hook, which has to be in place once
        // the doll maker is open.
        ASSERT_TRUE(KZ_SaveCharacterPreview::hooks().saveDecoreData);
        // Goes through the hook and not through doll->SaveDecoreData, because the quest is counted
        // on the popup's way in; the direct call counts none.
        KZ_SaveCharacterPreview::hooks().saveDecoreData("Lulu");
        ASSERT_EQ(manager->userData().listCharacters.size(), 1u);
        EXPECT_EQ(manager->userData().listCharacters[0].characterName, "Lulu");
        EXPECT_EQ(KZ_GameData::questCountAddDoll(), existing ? 0 : 1);
    }
}

TEST_F(DollMakerController, BackShowsTheLeavePromptOnlyWithChangesAndTogglesIt) {
    SaveAndSelect(KZ_DefaultItemIds(), ds::Color::White());
    OpenDollMaker();
    doll->OnBackToHomeTapped();  // nothing changed: straight out
    EXPECT_FALSE(doll->objPopupSave->activeSelf());
    EXPECT_TRUE(manager->IsLoading());

    OpenDollMaker();
    // Item 0 is a real hat, as an empty slot is -1, so this does change the doll.
    doll->ChangeDecoreItem(kHat, 0);
    doll->OnBackToHomeTapped();
    EXPECT_TRUE(doll->objPopupSave->activeSelf());
    // Thirty frames are half a second, enough for the popup's animation to end before the next key
    // press. After the hide it matters again, since the popup stays active until its animation is
    // over.
    Frames(30);
    doll->OnBackTapped();  // the back key hides it again, with its animation
    Frames(30);
    EXPECT_FALSE(doll->objPopupSave->activeSelf());
    doll->OnBackTapped();
    EXPECT_TRUE(doll->objPopupSave->activeSelf());
}

// The open page follows the doll: Clear moves the tick, a new hair colour tints the hair cells.
TEST_F(DollMakerController, TheOpenPageFollowsClearAndHairColourPicks) {
    KZ_ItemArray items = KZ_DefaultItemIds();
    items[kBack] = 3;
    SaveAndSelect(items, {0.2f, 0.4f, 0.9f, 1});
    OpenDollMaker();
    // Button opens the back hair tab, so this cell lies on the open page. Pages are kept for the
    // scene, which keeps the pointer good through the steps below.
    KZ_ItemButton* worn = Button(kBack, 3);
    ASSERT_NE(worn, nullptr);
    EXPECT_TRUE(Shows(worn->objSelectedChecked));
    EXPECT_EQ(worn->image->color(), (ds::Color{0.2f, 0.4f, 0.9f, 1}));

    // Takes the colour picker's hook instead of calling ChangeHairColor, so the link between the
    // strip and the doll is tested too.
    ColorPickerHooks::Get().changeHairColor(ds::Color{0.9f, 0.3f, 0.3f, 1});  // a strip swatch
    Frames(1);
    EXPECT_EQ(worn->image->color(), (ds::Color{0.9f, 0.3f, 0.3f, 1}));

    doll->ClearSkinDecore();
    Frames(1);
    EXPECT_FALSE(Shows(worn->objSelectedChecked)) << "the back hair is off after Clear";
    EXPECT_EQ(worn->image->color(), ds::Color::White())
        << "white hair: the cells drop the old tint and show the hair as the doll wears it";
}

// Back closes the topmost popup first; the leave prompt opens only with nothing open, on top.
TEST_F(DollMakerController, BackClosesTheTopmostPopupBeforeOfferingToLeave) {
    SaveAndSelect(KZ_DefaultItemIds(), ds::Color::White());
    OpenDollMaker();
    doll->ChangeDecoreItem(kHat, 0);
    for (ds::View* popup : {doll->objPopupName.get(), doll->objPopupHairColor.get()}) {
        SCOPED_TRACE(popup->name());
        // Switched on directly, without the popup's own opening, since only the way Back treats an
        // active popup matters here.
        popup->SetActive(true);
        Frames(30);
        doll->OnBackTapped();
        Frames(30);
        EXPECT_FALSE(popup->activeSelf()) << "back closes the open popup";
        EXPECT_FALSE(doll->objPopupSave->activeSelf()) << "and opens nothing beneath it";
    }
    // Puts the inactive naming popup in front of the leave prompt. The prompt has to move itself
    // to the end of the siblings when it opens, because the last child draws on top.
    doll->objPopupName->SetAsLastSibling();  // drawn last before the prompt opens
    doll->OnBackTapped();
    EXPECT_TRUE(doll->objPopupSave->activeSelf());
    ds::View* popups = doll->objPopupSave->parent();
    EXPECT_EQ(popups->child(popups->childCount() - 1), doll->objPopupSave.get())
        << "the leave prompt draws above every other popup";
}

// An edited doll saves under its own name: no naming popup, straight home.
TEST_F(DollMakerController, SavingAnEditedDollKeepsItsNameWithoutTheNamingPopup) {
    SaveAndSelect(KZ_DefaultItemIds(), ds::Color::White());
    OpenDollMaker();
    doll->ChangeDecoreItem(kShoe, 2);
    doll->OnSaveTapped();
    EXPECT_FALSE(doll->objPopupName->activeSelf());
    ASSERT_EQ(manager->userData().listCharacters.size(), 1u);
    EXPECT_EQ(manager->userData().listCharacters[0].characterName, "Rosie");
    EXPECT_EQ(manager->userData().listCharacters[0].listSelectedItemId[kShoe], 2);
    EXPECT_TRUE(manager->IsLoading());

    // The same button takes the other way for a doll that has never been saved: it opens the
    // naming popup and leaves the saving to it.
    manager->SetSelectedCharacter(KZ_CharacterDecoreData{});  // a new doll still gets named
    OpenDollMaker();
    doll->OnSaveTapped();
    EXPECT_TRUE(doll->objPopupName->activeSelf());
}

}  // namespace
}  // namespace dollmaker_test
