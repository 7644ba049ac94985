// A new player wins three battles, collecting the coins and the key of each chest, and the third
// chest popup opens the chest room; every key opens a chest, the balance rises by exactly the
// amounts shown, and the room closes after the last key. The judging is made to go the player's
// way (it is a 70 % draw otherwise). DS_CHEST_SHOTS=DIR keeps pictures of the chest popup and
// the room; DS_CHEST_DEVICE picks a --device and DS_CHEST_LANG a language.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "battle/BattleController.h"
#include "battle/PopupChest.h"
#include "battle/PopupChestRoom.h"
#include "collection/KZ_RandomGiftController.h"
#include "core/KZ_CharacterItemType.h"
#include "core/KZ_GameData.h"
#include "core/hub/KZ_UserDataManager.h"
#include "doll/KZ_CharacterSkinController.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "support/GameHarness.h"
#include "ui/popup/KZ_PopupCache.h"
#include "ui/settings/KZ_PopupRate.h"

namespace {

using T = KZ_CharacterItemType;
const std::string kChest = "Canvas/Popups/PopupChestHolder/PopupChest/Fit/Panel/Body/";

class ChestFlow : public ::testing::Test {
  protected:
    void Shot(const std::string& name) {
        if (const char* dir = std::getenv("DS_CHEST_SHOTS"))
            game->Shot(std::string(dir) + "/flow_" + name + ".png");
    }
    int Coins() { return KZ_GameData::coin(); }

    // The rating popup comes up on its own after some wins; "not now" closes it.
    void CloseRatePopup() {
        auto* rate = KZ_UserDataManager::instance->view()->GetComponentInChildren<KZ_PopupRate>();
        ds::View* close = rate ? rate->view()->Find("Panel/CloseButton") : nullptr;
        if (!close || !close->activeInHierarchy()) return;
        close->GetComponent<ds::Button>()->onClick.Invoke();
        game->Wait(0.5);
    }

    // From the main screen through one battle, dressed for its theme, up to the chest popup.
    PopupChest* BattleToChest() {
        EXPECT_TRUE(game->Tap("Canvas/Buttons/BattleButton"));
        EXPECT_TRUE(game->WaitScene(5, 6));
        BattleController* battle = BattleController::instance;
        KZ_CharacterSkinController* doll = KZ_CharacterSkinController::instance;
        if (!battle || !doll) return nullptr;
        game->Wait(1.2);  // the versus intro closes over the battle
        auto wear = [doll](int category) {
            doll->ChangeDecoreItem(category, 1);
            doll->listItemIdSelected()[category] = 1;
        };
        if (battle->theme == "dresses") {
            wear(T::dress);
        } else {
            wear(T::outcoat);
            wear(battle->theme == "skirts" ? T::skirt : T::pant);
        }
        EXPECT_TRUE(BattleController::IsLookComplete(doll->listItemIdSelected()));
        game->Wait(0.2);
        // The preview opens once nothing is left over the dressing screen (the intro's closing,
        // a tip): tap again until it does.
        bool preview = false;
        for (int i = 0; i < 8 && !preview; ++i) {
            CloseRatePopup();
            if (ds::View* b = ds::app::ScriptDriver::FindView("Canvas/Body/Dressing/PreviewButton"))
                if (b->activeInHierarchy()) game->Tap("Canvas/Body/Dressing/PreviewButton");
            preview = game->WaitActive("Canvas/Body/Preview/SubmitButton", 0.5);
        }
        if (!preview) Shot("failed_preview");
        EXPECT_TRUE(preview);
        game->Wait(0.4);
        EXPECT_TRUE(game->Tap("Canvas/Body/Preview/SubmitButton"));
        // The countdown and the judging show run at four times their pace: fewer frames to draw.
        ds::Time::SetTimeScale(4);
        EXPECT_TRUE(game->WaitActive(kChest + "DiamondPrize/Collect", 15));
        ds::Time::SetTimeScale(1);
        auto* holder = battle->popupCacheWinReward->GetComponent<KZ_PopupCache>();
        return holder ? holder->GetOriginComponent<PopupChest>() : nullptr;
    }

    std::unique_ptr<ds::test::GameHarness> game;
};

TEST_F(ChestFlow, ThreeWinsOpenTheChestRoomAndItsChestsPayWhatTheyShow) {
    std::vector<std::string> flags = {"--ads", "fill=0"};
    if (const char* device = std::getenv("DS_CHEST_DEVICE"))
        flags.insert(flags.end(), {"--device", device});
    game = std::make_unique<ds::test::GameHarness>(flags);
    ASSERT_TRUE(game->ok()) << game->error();
    BattleController::hooks().drawResult = [] { return true; };
    // DS_CHEST_LANG=N plays it in language N of the language popup's list minus one (6 German,
    // 9 Japanese) for pictures of the translated screens.
    if (const char* lang = std::getenv("DS_CHEST_LANG"))
        ASSERT_TRUE(game->SetPref("keySelectedLanguageIndex", "int", lang));
    ASSERT_TRUE(game->WaitActive("ConsentDialog/GDPR", 3));
    // The rating prompt may come after a won battle, depending on when the remote level arrives
    // from its background fetch; this flow is about the chests.
    ASSERT_TRUE(game->SetPref("keyRateDone", "int", "1"));
    ASSERT_TRUE(game->Tap("ConsentDialog/GDPR/Panel/Check"));
    ASSERT_TRUE(game->Tap("ConsentDialog/GDPR/Panel/OK"));
    ASSERT_TRUE(game->WaitScene(6, 8));
    game->CloseDailySignin();
    ASSERT_TRUE(game->WaitActive("Canvas/Buttons/BattleButton", 2));
    EXPECT_EQ(KZ_GameData::currentKey(), 0);
    // The random gift drifting down every minute would catch a tap meant for the home button.
    auto* gift =
        KZ_UserDataManager::instance->view()->GetComponentInChildren<KZ_RandomGiftController>(true);
    ASSERT_NE(gift, nullptr);
    gift->secondTimestepEnableGift = 1e6f;
    gift->DisableGiftImmediate();

    for (int battle = 1; battle <= 3; ++battle) {
        SCOPED_TRACE("battle " + std::to_string(battle));
        PopupChest* chest = BattleToChest();
        ASSERT_NE(chest, nullptr);
        EXPECT_TRUE(chest->isWin);
        game->Wait(2.2);  // the chest has dropped in and opened
        if (battle == 3) Shot("1_chest_won");
        int before = Coins();
        ASSERT_TRUE(game->Tap(kChest + "DiamondPrize/Collect"));
        EXPECT_EQ(Coins(), before + PopupChest::win_diamond_reward);
        ASSERT_TRUE(game->Tap(kChest + "TicketPrize/Collect"));
        EXPECT_EQ(game->Pref("keyCurrentKey"), "keyCurrentKey=" + std::to_string(battle));
        if (battle == 3) {
            game->Wait(0.5);
            Shot("2_coins_flying");
        }
        ASSERT_TRUE(game->WaitActive(kChest + "Close", 4));
        game->Wait(0.3);
        if (battle == 3) Shot("3_collected");
        ASSERT_TRUE(game->Tap(kChest + "Close"));
        if (battle < 3) {
            ASSERT_TRUE(game->WaitActive("Canvas/Body/HomeButton", 2));
            game->Wait(0.4);
            ASSERT_TRUE(game->Tap("Canvas/Body/HomeButton"));
            ASSERT_TRUE(game->WaitScene(6, 10));
            ASSERT_TRUE(game->WaitActive("Canvas/Buttons/BattleButton", 2));
        }
    }

    // Three keys: the chest room instead of the way home.
    const std::string room = "Canvas/Popups/PopupChestRoomHolder/PopupChestRoom";
    ASSERT_TRUE(game->WaitActive(room, 2));
    game->Wait(0.6);
    Shot("4_room");
    EXPECT_FALSE(BattleController::instance->homeButton->activeSelf());
    auto* holder = BattleController::instance->goPopupChestRoom->GetComponent<KZ_PopupCache>();
    PopupChestRoom* chests = holder->GetOriginComponent<PopupChestRoom>();
    ASSERT_NE(chests, nullptr);
    int start = Coins(), revealed = 0;
    const int picks[] = {0, 4, 8};
    for (int n = 0; n < 3; ++n) {
        int i = picks[n];
        ASSERT_TRUE(game->Tap(room + "/Fit/Panel/Body/Slot_" + std::to_string(i) + "/Chest"));
        game->Wait(0.9);  // the key has flown in and the amount is shown
        const std::string shown = chests->listTextRewards[i]->text();
        ASSERT_FALSE(shown.empty());
        revealed += std::stoi(shown);
        EXPECT_EQ(Coins(), start + revealed);
        EXPECT_EQ(KZ_GameData::currentKey(), 2 - n);
        if (n == 0) Shot("5_room_reveal");
        if (n < 2) game->Wait(1.5);
    }
    EXPECT_GE(revealed, 6 + 10 + 15);
    EXPECT_LE(revealed, 80 + 50 + 38);
    // The room closes once the last chest's coins have landed, and the way home is shown.
    ds::Ref<ds::View> roomView = chests->view();
    ASSERT_TRUE(game->WaitActive("Canvas/Body/HomeButton", 3));
    game->Wait(0.6);
    EXPECT_TRUE(!roomView || !roomView->activeInHierarchy()) << "the room is still open";
    EXPECT_EQ(game->Pref("keyCoin"), "keyCoin=" + std::to_string(start + revealed));
    EXPECT_EQ(game->Pref("keyCurrentKey"), "keyCurrentKey=0");
    Shot("6_home");
    BattleController::hooks().drawResult = nullptr;
}

}  // namespace
