// A new player's first battle, played with taps: main screen → the versus intro → dressing for
// the drawn theme → a refused preview → a complete look → submit → the countdown and the judging
// show → the winner banner → the chest holder opens → home, with the game counted on the profile.
// With DS_BATTLE_SHOTS=DIR set, each stage is also written there as a PNG.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "battle/BattleController.h"
#include "battle/StartLevelAnimation.h"
#include "core/KZ_GameData.h"
#include "core/KZ_Utilities.h"
#include "core/hub/KZ_UserDataManager.h"
#include "doll/KZ_CharacterSkinController.h"
#include "doll/KZ_ItemButton.h"
#include "platform/core/Engine.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Text.h"
#include "support/GameHarness.h"
#include "ui/popup/KZ_PopupCache.h"

namespace {

using T = KZ_CharacterItemType;

class BattleFlow : public ::testing::Test {
  protected:
    void Shot(ds::test::GameHarness& game, const std::string& name) {
        if (const char* dir = std::getenv("DS_BATTLE_SHOTS"))
            game.Shot(std::string(dir) + "/" + name + ".png");
    }
};

TEST_F(BattleFlow, FromTheMainScreenThroughTheJudgingToTheChestAndHome) {
    std::vector<std::string> flags = {"--ads", "fill=0"};
    if (const char* device = std::getenv("DS_BATTLE_DEVICE"))
        flags.insert(flags.end(), {"--device", device});
    ds::test::GameHarness game(flags);
    ASSERT_TRUE(game.ok()) << game.error();
    // DS_BATTLE_LANG=N plays it in language N of the language popup's list minus one (6 German,
    // 3 Russian, 9 Japanese) for pictures of the translated screens.
    const char* lang = std::getenv("DS_BATTLE_LANG");
    if (lang) ASSERT_TRUE(game.SetPref("keySelectedLanguageIndex", "int", lang));
    // A stand-in chest popup: the chest screens register the real one.
    bool chestWin = false, chestAsked = false;
    ds::Resources::RegisterPrefab("Popups/PopupChest",
                                  [] { return std::make_unique<ds::View>("PopupChest"); });
    BattleController::hooks().setChestWin = [&](KZ_PopupCache*, bool win) {
        chestAsked = true;
        chestWin = win;
    };
    ASSERT_TRUE(game.AcceptConsent());
    ASSERT_TRUE(game.WaitScene(6, 8));
    game.CloseDailySignin();
    ASSERT_TRUE(game.WaitActive("Canvas/Buttons/BattleButton", 2));
    game.Wait(0.5);
    Shot(game, "1_main");

    KZ_Utilities::Seed(2);
    ASSERT_TRUE(game.Tap("Canvas/Buttons/BattleButton"));
    ASSERT_TRUE(game.WaitActive("UserDataManager/VersusIntro", 1));
    game.Wait(1.3);
    Shot(game, "2_intro");
    StartLevelAnimation* intro =
        KZ_UserDataManager::instance->view()->GetComponent<StartLevelAnimation>();
    ASSERT_NE(intro, nullptr);
    EXPECT_EQ(intro->textMyUsername->text(), "Melanie");
    EXPECT_EQ(intro->textEnemyUsername->text(), KZ_UserDataManager::instance->randomEnemyName);
    if (!lang) EXPECT_EQ(intro->textTopic->text(), "Battle");
    EXPECT_FALSE(KZ_UserDataManager::instance->enemyAvatar.icon.empty());
    ASSERT_TRUE(game.WaitScene(5, 4));
    game.Wait(1);
    EXPECT_FALSE(intro->IsPlaying());  // the closing animation has ended over the battle
    BattleController* battle = BattleController::instance;
    ASSERT_NE(battle, nullptr);
    EXPECT_FALSE(battle->theme.empty());
    Shot(game, "3_dressing");

    // A fresh doll is not dressed enough: the preview is refused.
    ASSERT_TRUE(game.Tap("Canvas/Body/Dressing/PreviewButton"));
    ASSERT_TRUE(game.WaitActive("Canvas/Popups/PopupPreviewDialog", 1));
    game.Wait(0.3);
    Shot(game, "4_refused");
    ASSERT_TRUE(game.Tap("Canvas/Popups/PopupPreviewDialog/Panel/Body/OkButton"));
    game.Wait(0.4);

    // Dress for the theme: the tab it opened on (a dress, or a coat) plus a bottom if needed.
    KZ_CharacterSkinController* doll = KZ_CharacterSkinController::instance;
    int tab = battle->theme == "dresses" ? T::dress : T::outcoat;
    std::string page = "Canvas/Body/Dressing/Panel/Pages/Decore_" + std::to_string(tab) +
                       "_scrollview/Viewport/Content/";
    // The first owned item of the open page (locked ones open the unlock popup instead).
    ds::View* content = ds::Engine::Get().scenes().FindView(page.substr(0, page.size() - 1));
    ASSERT_NE(content, nullptr);
    std::string owned;
    for (size_t i = 0; i < content->childCount() && owned.empty(); ++i) {
        auto* b = content->child(i)->GetComponent<KZ_ItemButton>();
        if (b && b->isAvailable && !b->isNoneItem && content->child(i)->activeSelf())
            owned = content->child(i)->name();
    }
    ASSERT_FALSE(owned.empty());
    ASSERT_TRUE(game.Tap(page + owned));
    if (battle->theme != "dresses") {
        doll->ChangeDecoreItem(battle->theme == "skirts" ? T::skirt : T::pant, 1);
        doll->listItemIdSelected()[battle->theme == "skirts" ? T::skirt : T::pant] = 1;
    }
    EXPECT_TRUE(battle->buttonPreview->interactable());
    ASSERT_TRUE(BattleController::IsLookComplete(doll->listItemIdSelected()));
    ASSERT_TRUE(game.Tap("Canvas/Body/Dressing/PreviewButton"));
    ASSERT_TRUE(game.WaitActive("Canvas/Body/Preview/SubmitButton", 1));
    game.Wait(0.4);
    Shot(game, "6_preview");

    ASSERT_TRUE(game.Tap("Canvas/Body/Preview/SubmitButton"));
    game.Wait(0.1);
    Shot(game, "6b_submitted");
    EXPECT_EQ(battle->txtEnemyCountdown->text(), "0:03");
    game.Wait(1.2);
    Shot(game, "7_countdown");
    ASSERT_TRUE(game.WaitActive("Canvas/Body/Stage/Enemy", 4));
    game.Wait(2.8);
    Shot(game, "8_judging");
    game.Wait(4);
    Shot(game, "9_judging");
    ASSERT_TRUE(game.WaitActive("Canvas/Body/Winner", 25));
    game.Wait(0.6);
    Shot(game, "10_winner");
    for (int i = 0; i < 40 && !chestAsked; ++i) game.Wait(0.1);
    EXPECT_TRUE(chestAsked);
    EXPECT_EQ(chestWin, battle->isWin);
    EXPECT_TRUE(battle->popupCacheWinReward->activeSelf());
    EXPECT_EQ(game.Pref("keyTotalGames"), "keyTotalGames=1");
    EXPECT_EQ(game.Pref("keyTotalWins"), battle->isWin ? "keyTotalWins=1" : "keyTotalWins");

    // The chest screens show the way home when they are done.
    battle->ShowHomeButton();
    ASSERT_TRUE(game.WaitActive("Canvas/Body/HomeButton", 1));
    game.Wait(0.4);
    Shot(game, "11_home_button");
    ASSERT_TRUE(game.Tap("Canvas/Body/HomeButton"));
    ASSERT_TRUE(game.WaitScene(6, 6));
    ASSERT_TRUE(game.WaitActive("Canvas/Profile", 2));
    ASSERT_TRUE(game.Tap("Canvas/Profile/Name"));
    ASSERT_TRUE(game.WaitActive("Canvas/Popups/PopupProfileHolder/PopupProfile", 2));
    game.Wait(0.8);
    Shot(game, "12_profile");
    ds::View* games = ds::Engine::Get().scenes().FindView(
        "Canvas/Popups/PopupProfileHolder/PopupProfile/Panel/Body/Games/Value");
    ASSERT_NE(games, nullptr);
    EXPECT_EQ(games->GetComponent<ds::Text>()->text(), "1");
    BattleController::hooks() = {};
}

}  // namespace
