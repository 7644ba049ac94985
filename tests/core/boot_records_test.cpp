// The user data manager's records and shared popups: saving dolls and pictures, the order of
// placed items, loads that meet unreadable text, coin rewards and the banner bars.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "boot_fixture.h"
#include "core/KZ_Keyname.h"
#include "core/KZ_RecordStore.h"
#include "platform/device/Device.h"
#include "platform/ui/Text.h"

namespace {

using boot_test::BootFixture;

// Each test body starts with the game already booted, so Manager() and its records can be used
// straight away. Doll() fills in only the id and the name and leaves the other fields at their
// defaults.
class BootRecords : public BootFixture {
  protected:
    void SetUp() override {
        BootFixture::SetUp();
        Boot();
    }
    static KZ_CharacterDecoreData Doll(int id, const std::string& name) {
        KZ_CharacterDecoreData d;
        d.characterId = id;
        d.characterName = name;
        return d;
    }
};

TEST_F(BootRecords, SavingTheSameDollTwiceAddsItOnceAndKeepsItsEdits) {
    KZ_CharacterDecoreData doll = Doll(1, "character1");
    // The first call appends doll 1 and raises the id count to 1. The second carries the same
    // characterId, so it overwrites the stored entry: one doll named "Mia", no second count and no
    // second event. The number in the event name is the count before the save, hence _0.
    Manager().SaveNewCharacter(doll);
    doll.characterName = "Mia";
    Manager().SaveNewCharacter(doll);
    ASSERT_EQ(Manager().userData().listCharacters.size(), 1u);
    EXPECT_EQ(Manager().userData().listCharacters[0].characterName, "Mia");
    EXPECT_EQ(KZ_GameData::currentCharacterIdCount(), 1);
    EXPECT_EQ(Logged("campaign_doll_save_0"), 1);
    EXPECT_EQ(Attributed("campaign_doll_save_0"), 1);

    // What was written is what a fresh load reads back.
    UserData stored;
    // Loading into a separate UserData checks the text in the preferences, not the copy the
    // manager holds in memory.
    ASSERT_EQ(KZ_RecordStore::LoadUserData(stored), KZ_RecordStore::LoadResult::kLoaded);
    ASSERT_EQ(stored.listCharacters.size(), 1u);
    EXPECT_EQ(stored.listCharacters[0].characterName, "Mia");

    // Only the first six dolls are campaign milestones.
    KZ_GameData::SetCurrentCharacterIdCount(6);
    // Setting the count to 6 stands in for six earlier saves. This save still raises it to 7 but
    // logs no _6 event, so the milestones carry the numbers 0 to 5.
    Manager().SaveNewCharacter(Doll(7, "character7"));
    EXPECT_EQ(Logged("campaign_doll_save_6"), 0);
    EXPECT_EQ(KZ_GameData::currentCharacterIdCount(), 7);

    EXPECT_EQ(Manager().GetCharacterDataWithId(7)->characterName, "character7");
    // An unknown id gives a null pointer, so callers have to test the result before they
    // dereference it.
    EXPECT_EQ(Manager().GetCharacterDataWithId(99), nullptr);
    // The list holds dolls 1 and 7 here. Taking out 1 moves 7 to index 0, which shows that a
    // position in the list is not an id.
    Manager().RemoveCharacter(*Manager().GetCharacterDataWithId(1));
    ASSERT_EQ(Manager().userData().listCharacters.size(), 1u);
    EXPECT_EQ(Manager().userData().listCharacters[0].characterId, 7);
}

TEST_F(BootRecords, SavingAPictureTwiceAddsAndCountsItOnce) {
    ImageDecoreData picture;
    // The new picture takes the current photo count, 0, as its id. It has to be read before the
    // save, because the save raises the count to 1.
    picture.imageId = KZ_GameData::currentPhotoCount();
    Manager().SetSelectedPhoto(picture);
    Manager().SaveImageDecoreData(true);
    // The edit goes to the selected picture. The next save passes true again, yet finds entry 0
    // already in the list and updates it, so neither the photo count nor the quest count moves a
    // second time.
    Manager().ChangeDataBackgroundColor({0.2f, 0.4f, 0.6f, 1});
    Manager().SaveImageDecoreData(true);
    ASSERT_EQ(Manager().userDecoreData().listImageDatas.size(), 1u);
    EXPECT_FLOAT_EQ(Manager().userDecoreData().listImageDatas[0].bgColor.g, 0.4f)
        << "the saved entry takes the selected picture's edits";
    EXPECT_EQ(KZ_GameData::currentPhotoCount(), 1);
    EXPECT_EQ(KZ_GameData::questCountPhoto(), 1);
    EXPECT_EQ(KZ_GameData::selectedPhoto(), 0);

    // Not new and not saved yet: nothing is added.
    ImageDecoreData other;
    other.imageId = 5;
    Manager().SetSelectedPhoto(other);
    Manager().SaveImageDecoreData(false);
    EXPECT_EQ(Manager().userDecoreData().listImageDatas.size(), 1u);
}

TEST_F(BootRecords, PlacedItemsAreStoredFrontMostFirstWithTruncatedPositions) {
    std::vector<KZ_UserDataManager::PlacedItem> placed(3);
    placed[0].itemId = 0;  // A, at the back
    placed[1].itemId = 1;  // B
    placed[2].itemId = 2;  // C, in front
    // Positions are cut towards zero when they are stored: -12.7 becomes -12, where rounding down
    // would give -13, and 40.9 becomes 40, where rounding to nearest would give 41.
    placed[2].localPosition = {-12.7f, 40.9f};
    placed[2].localScale = {-1, 1.5f};
    placed[2].messageText = "hi";
    // The manager asks for the placed items through this hook. The lambda captures the vector by
    // value, so it does not depend on the local one staying alive.
    KZ_UserDataManager::hooks().collectPlacedItems = [placed] { return placed; };
    KZ_UserDataManager::hooks().selectedBackgroundId = [] { return 3; };
    Manager().SaveDataWithImageDecore();
    // The hooks are shared by the whole class, so they are emptied again before another test can
    // meet these lambdas.
    KZ_UserDataManager::hooks() = {};

    const ImageDecoreData& saved = Manager().userDecoreData().listImageDatas.at(0);
    ASSERT_EQ(saved.listImageDecoreItems.size(), 3u);
    // The items were handed over back to front as 0, 1, 2 and are stored as 2, 1, 0.
    EXPECT_EQ(saved.listImageDecoreItems[0].itemId, 2);
    EXPECT_EQ(saved.listImageDecoreItems[1].itemId, 1);
    EXPECT_EQ(saved.listImageDecoreItems[2].itemId, 0);
    EXPECT_EQ(saved.listImageDecoreItems[0].posX, -12);
    EXPECT_EQ(saved.listImageDecoreItems[0].posY, 40);
    EXPECT_FLOAT_EQ(saved.listImageDecoreItems[0].scaleX, -1);
    EXPECT_EQ(saved.listImageDecoreItems[0].messageText, "hi");
    EXPECT_EQ(saved.idBackground, 3);
}

TEST_F(BootRecords, AnUnreadableRecordLeavesTheDollsInMemoryAndItsTextIsKept) {
    Manager().SaveNewCharacter(Doll(1, "kept"));
    // The text breaks off inside the array, so it cannot be parsed. It replaces the good record
    // that the save above has just written.
    const std::string broken = "{\"listCharacters\": [";
    KZ_GameData::SetUserData(broken);
    Manager().LoadData();
    ASSERT_EQ(Manager().userData().listCharacters.size(), 1u);
    EXPECT_EQ(Manager().userData().listCharacters[0].characterName, "kept");
    // The whole string is compared, so the text set aside has to match the unreadable record
    // character for character.
    EXPECT_EQ(ds::PrefsStore::Default().GetString(
                  KZ_RecordStore::UnreadableKey(KZ_Keyname::keyUserData, 1), ""),
              broken);
}

TEST_F(BootRecords, UnlockedItemsGoToTheirCategoryThroughTheGameDataHook) {
    // The manager is not called directly here: the unlock set on KZ_GameData has to reach its
    // lists by itself. 11 is the index of the category and 4 the item id inside it.
    KZ_GameData::SetCharacterItemUnlock(11, 4, true);
    ASSERT_EQ(Manager().userItem().listUnlockedItems[11].listItemsInfo.size(), 1u);
    EXPECT_EQ(Manager().userItem().listUnlockedItems[11].listItemsInfo[0].itemId, 4);
    Manager().SaveItemsData();
    UserItemManager stored;
    ASSERT_EQ(KZ_RecordStore::LoadUserItemData(stored), KZ_RecordStore::LoadResult::kLoaded);
    EXPECT_EQ(stored.listUnlockedItems[11].listItemsInfo.size(), 1u);
}

TEST_F(BootRecords, ACoinRewardWhileItsPopupIsUpIsDropped) {
    KZ_GameData::SetCoin(100);
    // The coins are credited as the popup opens, not when it is collected: 100 + 250 = 350. The
    // second reward would have made 1350, but it changes neither the balance nor the amount on
    // show.
    Manager().OnCoinReward(250);
    EXPECT_EQ(KZ_GameData::coin(), 350);
    ASSERT_TRUE(Shown("UserDataManager/PopupCoinReward"));
    EXPECT_EQ(Manager().txtCoinRewardValue->text(), "250");
    Manager().OnCoinReward(1000);
    EXPECT_EQ(KZ_GameData::coin(), 350);
    EXPECT_EQ(Manager().txtCoinRewardValue->text(), "250");
}

// The coin and received-item popups stack their picture, their line and their button in bands
// of their own inside the panel: nothing cuts into the amount or the line.
TEST_F(BootRecords, TheRewardPopupsKeepPictureLineAndButtonApart) {
    struct Case {
        const char* line;
        const char* button;
        std::function<ds::View*()> open;
    } cases[] = {
        {"Amount", "CollectButton",
         [this] {
             Manager().OnCoinReward(2500);
             return Manager().objPopupCoinReward.get();
         }},
        {"Message", "OkButton",
         [this] {
             // With no picture given, the popup still opens and its stage must keep its band.
             Manager().ShowPopupReceiveItem(nullptr);
             return Manager().objPopupReceiveItem.get();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        ds::View* popup = c.open();
        ASSERT_NE(popup, nullptr);
        Run(1);  // the scale-in has settled
        ds::View* panel = popup->Find("Panel");
        ds::View* stage = popup->Find("Panel/Body/Stage");
        ds::View* line = popup->Find(std::string("Panel/Body/") + c.line);
        ds::View* button = popup->Find(std::string("Panel/Body/") + c.button);
        ASSERT_TRUE(panel && stage && line && button);
        // y is the lower edge and yMax the upper one, as y grows upwards. The four checks climb
        // the panel: button, line, picture, panel top. Edges that touch still pass.
        ds::Rect p = panel->WorldRect(), s = stage->WorldRect(), l = line->WorldRect(),
                 b = button->WorldRect();
        EXPECT_GE(s.y, l.yMax()) << "the picture above the line";
        EXPECT_GE(l.y, b.yMax()) << "the line above the button";
        EXPECT_GE(b.y, p.y);
        EXPECT_LE(s.yMax(), p.yMax());
    }
}

TEST_F(BootRecords, TheBannerBarTakesTheBannerHeightWithItsMargin) {
    Run(0.2);
    ASSERT_TRUE(Manager().isBannerBottom);
    EXPECT_TRUE(Shown("UserDataManager/BannerBottom"));
    EXPECT_FALSE(Shown("UserDataManager/BannerTop"));
    EXPECT_EQ(Manager().GetCurrentBannerBackground(), Find("UserDataManager/BannerBottom"));

    struct Case {
        const char* device;
        float margin;  // 8 where a notch cuts the safe area
    } cases[] = {{"phone", 4}, {"notch", 8}};
    // The screen profile is global, so it is put back after the loop. The loop uses only EXPECT
    // checks, so a failure inside it still reaches that line.
    ds::DeviceProfile before = ds::Screen::profile();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device);
        ds::DeviceProfile p;
        ds::DeviceProfile::FromName(c.device, p);
        ds::Screen::SetProfile(p);
        Manager().scaleFactor = 2.5f;
        Manager().RefreshHeightBannerBG(150);
        ds::View* bar = Find("UserDataManager/BannerBottom");
        // Phone: (4 + 150) * 2 / 2.5 = 123.2 high, of which 61.6 shows. Notch: (8 + 150) * 2 / 2.5
        // = 126.4, of which 63.2 shows.
        EXPECT_FLOAT_EQ(bar->sizeDelta().y, (c.margin + 150) * 2 / 2.5f);
        // Half of it is below the screen: what shows is the banner and its margin.
        EXPECT_NEAR(bar->WorldRect().yMax(), (c.margin + 150) / 2.5f, 0.01f);
    }
    ds::Screen::SetProfile(before);
}

TEST_F(BootRecords, OpponentNamesSkipEmptyPieces) {
    // One empty piece lies between the two semicolons and another after the last one.
    Manager().strListNames = "Ann;;Bo;";
    Manager().GetListEnemyName();
    EXPECT_EQ(Manager().listEnemyNames, (std::vector<std::string>{"Ann", "Bo"}));
    // The draw is random, so it is repeated to give a wrong name a fair chance to turn up.
    for (int i = 0; i < 20; ++i) {
        Manager().SetRandomEnemyName();
        EXPECT_TRUE(Manager().randomEnemyName == "Ann" || Manager().randomEnemyName == "Bo");
    }
}

}  // namespace
