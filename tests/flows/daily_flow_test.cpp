// The daily systems as a new player meets them: the sign-in popup on the first day, day 1
// claimed, the free ticket spun, quests done by playing and collected, one skipped by a video;
// then the clock moves to the next day while the game runs: the quests start over and day 2 is
// offered.
#include <gtest/gtest.h>

#include <string>

#include "core/KZ_GameData.h"
#include "daily/KZ_PopupDailyReward.h"
#include "daily/KZ_TaskCell.h"
#include "platform/ui/Button.h"
#include "support/GameHarness.h"

namespace {

constexpr const char* kSignin =
    "UserDataManager/MainPopupController/PopupCacheDaily/PopupDailyReward";
constexpr const char* kSpin = "UserDataManager/MainPopupController/PopupCacheSpin/PopupSpin";
constexpr const char* kWardrobe =
    "UserDataManager/MainPopupController/PopupCacheWardrobe/PopupWardrobe";
constexpr const char* kCoinOk = "UserDataManager/PopupCoinReward/Panel/Body/CollectButton";
constexpr const char* kItemOk = "UserDataManager/PopupReceiveItem/Panel/Body/OkButton";
constexpr const char* kTasks = "Canvas/PopupHolder/PopupDailyQuest/Page/Scroll/Viewport/Content/";

std::string Task(const std::string& type, const std::string& part) {
    return std::string(kTasks) + "Task_" + type + "/" + part;
}

}  // namespace

TEST(DailyFlow, FirstDaySigninSpinQuestsThenTheNextDay) {
    ds::test::GameHarness game(
        {"--ads", "fill=1,latency=0.2,countdown=1", "--now", "2026-12-24T10:00:00"});
    ASSERT_TRUE(game.ok()) << game.error();
    ASSERT_TRUE(game.AcceptConsent());

    // The first day: the sign-in popup opens by itself; day 1 is claimed.
    ASSERT_TRUE(game.WaitActive(std::string(kSignin) + "/Panel/Body/ClaimButton", 15));
    ASSERT_TRUE(game.WaitScene(6, 10));
    game.Wait(0.4);
    ASSERT_TRUE(game.Tap(std::string(kSignin) + "/Panel/Body/ClaimButton"));
    EXPECT_EQ(game.Pref("keyDaySignIn"), "keyDaySignIn=1");
    EXPECT_EQ(game.Pref("keyQuestCountLogin"), "keyQuestCountLogin=1");
    ASSERT_TRUE(game.WaitActive(kItemOk, 2));
    game.Wait(0.3);
    ASSERT_TRUE(game.Tap(kItemOk));
    game.Wait(0.5);

    // Into the home scene; the free ticket on the wheel.
    ASSERT_TRUE(game.WaitActive("Canvas/Buttons/DollMakerButton", 4));
    ASSERT_TRUE(game.Tap("Canvas/Buttons/DollMakerButton"));
    ASSERT_TRUE(game.WaitScene(3, 8));
    ASSERT_TRUE(game.Tap("Canvas/PopupHolder/HomePopup/Page/SpinButton"));
    ASSERT_TRUE(game.WaitActive(std::string(kSpin) + "/Panel/Body/FreeButton", 2));
    game.Wait(0.3);
    int coins = KZ_GameData::coin();
    ASSERT_TRUE(game.Tap(std::string(kSpin) + "/Panel/Body/FreeButton"));
    EXPECT_EQ(game.Pref("keySpinTicket"), "keySpinTicket=0");
    EXPECT_EQ(game.Pref("keyQuestCountSpin"), "keyQuestCountSpin=1");
    game.Wait(12);  // the wheel turns, slows and stops
    if (game.WaitActive(kCoinOk, 0.1)) {
        EXPECT_GT(KZ_GameData::coin(), coins);
        ASSERT_TRUE(game.Tap(kCoinOk));
    } else if (game.WaitActive(kItemOk, 0.1)) {
        ASSERT_TRUE(game.Tap(kItemOk));
    }
    game.Wait(0.5);
    ASSERT_TRUE(game.Tap(std::string(kSpin) + "/Panel/CloseButton"));
    game.Wait(0.5);

    // The quests tab: the sign-in quest waits to be collected.
    ASSERT_TRUE(game.Tap("Canvas/UIContainer/TabBar/Tab_4"));
    ASSERT_TRUE(game.WaitActive(Task("login", "CollectButton"), 2));
    game.Wait(0.5);  // the page slides in
    EXPECT_TRUE(game.WaitActive(Task("spin", "GoButton"), 0.1));
    coins = KZ_GameData::coin();
    ASSERT_TRUE(game.Tap(Task("login", "CollectButton"))) << game.app().driver().error();
    EXPECT_EQ(KZ_GameData::coin(), coins + 200);
    EXPECT_TRUE(game.WaitActive(Task("login", "Completed"), 0.2));
    ASSERT_TRUE(game.WaitActive(kCoinOk, 1));
    game.Wait(0.3);
    ASSERT_TRUE(game.Tap(kCoinOk));
    game.Wait(0.4);

    // A quest skipped by a video, then collected by hand.
    ASSERT_TRUE(game.Tap(Task("hair", "SkipButton")));
    ASSERT_TRUE(game.WaitActive(Task("hair", "CollectButton"), 8)) << "the video paid nothing";
    EXPECT_EQ(game.Pref("keyQuestCountHair"), "keyQuestCountHair=1");
    EXPECT_EQ(game.Pref("keyQuestCountAds"), "keyQuestCountAds=1");
    game.Wait(0.5);
    coins = KZ_GameData::coin();
    ASSERT_TRUE(game.Tap(Task("hair", "CollectButton")));
    EXPECT_EQ(KZ_GameData::coin(), coins + 200);
    ASSERT_TRUE(game.WaitActive(kCoinOk, 1));
    game.Wait(0.3);
    ASSERT_TRUE(game.Tap(kCoinOk));
    game.Wait(0.3);

    // A quest done by playing: its go-to opens the doll maker, a new doll is named and saved,
    // and back on the quests tab its item reward is collected.
    ASSERT_TRUE(game.Tap(Task("addDoll", "GoButton")));
    ASSERT_TRUE(game.WaitScene(2, 6));
    game.Wait(0.5);
    ASSERT_TRUE(game.SaveDollFromMaker());
    EXPECT_EQ(game.Pref("keyQuestCountAddDoll"), "keyQuestCountAddDoll=1");
    game.Wait(0.5);
    ASSERT_TRUE(game.Tap("Canvas/UIContainer/TabBar/Tab_4"));
    ASSERT_TRUE(game.WaitActive(Task("addDoll", "CollectButton"), 2));
    game.Wait(0.5);
    ASSERT_TRUE(game.Tap(Task("addDoll", "CollectButton")));
    ASSERT_TRUE(game.WaitActive(kItemOk, 1));
    game.Wait(0.3);
    ASSERT_TRUE(game.Tap(kItemOk));
    EXPECT_TRUE(game.WaitActive(Task("addDoll", "Completed"), 0.5));
    game.Wait(0.5);  // the popup hides

    // The wardrobe quest's go-to opens the wardrobe with its dolls listed.
    ASSERT_TRUE(game.Drag("Canvas/PopupHolder/PopupDailyQuest/Page/Scroll", 0, 1400));
    game.Wait(1.5);
    ASSERT_TRUE(game.Tap(Task("wardrobe", "GoButton")));
    EXPECT_TRUE(game.WaitActive(std::string(kWardrobe) + "/Panel/Body/Scroll", 3))
        << "the wardrobe opened without its dolls";
    ASSERT_TRUE(game.Tap(std::string(kWardrobe) + "/Panel/CloseButton"));
    game.Wait(0.6);

    // The next morning, with the game still open: back to the quests tab.
    ASSERT_TRUE(game.SetNow("2026-12-25T08:30:00"));
    ASSERT_TRUE(game.Tap("Canvas/UIContainer/TabBar/Tab_2"));
    game.Wait(0.5);
    ASSERT_TRUE(game.Tap("Canvas/UIContainer/TabBar/Tab_4"));
    game.Wait(0.3);
    EXPECT_TRUE(game.WaitActive(Task("login", "GoButton"), 0.2)) << "the quests did not start over";
    EXPECT_TRUE(game.WaitActive(Task("hair", "GoButton"), 0.1));
    EXPECT_EQ(game.Pref("keyQuestCountHair"), "keyQuestCountHair=0");
    // Day 2 of the sign-in is offered.
    ASSERT_TRUE(game.WaitActive(std::string(kSignin) + "/Panel/Body/ClaimButton", 3));
    game.Wait(0.4);
    EXPECT_TRUE(game.WaitActive(std::string(kSignin) + "/Panel/Body/Day_1/Claimed", 0.1));
    auto* popup = ds::app::ScriptDriver::FindView(kSignin)->GetComponent<KZ_PopupDailyReward>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->selectedRewardIndex, 1);
    EXPECT_TRUE(popup->buttonSign->interactable());
    game.Wait(1.2);
    EXPECT_EQ(game.Pref("keySpinTicket"), "keySpinTicket=1") << "the free spin of the new day";
}
