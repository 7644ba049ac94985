// The home tab as a new player meets it: main screen → home tab → the doll maker → save → back on
// the home tab showing the saved doll; a second doll; the doll list picks the first one again;
// edit it and discard the changes.
#include <gtest/gtest.h>

#include <string>

#include "app/ScriptDriver.h"
#include "core/KZ_GameData.h"
#include "core/hub/KZ_UserDataManager.h"
#include "doll/KZ_CharacterImage.h"
#include "platform/core/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Text.h"
#include "support/GameHarness.h"
#include "ui/home/KZ_HomeController.h"
#include "ui/home/KZ_PopupListCharacters.h"
#include "ui/home/KZ_TabBarController.h"
#include "ui/tutorial/KZ_TutorialController.h"

namespace {

constexpr const char* kPage = "Canvas/PopupHolder/HomePopup/Page/";
constexpr const char* kList =
    "Canvas/Popups/PopupListCharacters/PopupListCharacters/Panel/Body/Scroll/Viewport/Content/";

// The saved doll the home tab shows now, by its name plate.
std::string ShownName() {
    auto* view = ds::app::ScriptDriver::FindView(std::string(kPage) + "NamePlate/Name");
    auto* text = view ? view->GetComponent<ds::Text>() : nullptr;
    return text ? text->text() : "";
}

// Makes a doll with a random look and saves it under its suggested name; back on the home tab.
void MakeDoll(ds::test::GameHarness& game, int randoms) {
    ASSERT_TRUE(game.Tap(std::string(kPage) + "Buttons/CreateButton"));
    ASSERT_TRUE(game.WaitScene(2, 6));
    for (int i = 0; i < randoms; ++i) {
        ASSERT_TRUE(game.Tap("Canvas/Buttons/RandomButton"));
        game.Wait(0.5);
    }
    ASSERT_TRUE(game.SaveDollFromMaker());
    game.Wait(0.3);
}

}  // namespace

TEST(HomeFlow, SaveComeBackPickAnotherEditAndDiscard) {
    ds::test::GameHarness game({"--ads", "fill=0"});
    ASSERT_TRUE(game.ok()) << game.error();
    ASSERT_TRUE(game.AcceptConsent());
    ASSERT_TRUE(game.WaitScene(6, 8));
    game.CloseDailySignin();

    // The main screen's doll-maker button opens the home scene on its home tab.
    ASSERT_TRUE(game.WaitActive("Canvas/Buttons/DollMakerButton", 2));
    ASSERT_TRUE(game.Tap("Canvas/Buttons/DollMakerButton"));
    ASSERT_TRUE(game.WaitScene(3, 6));
    KZ_HomeController* home = KZ_HomeController::instance;
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->tabBarController->lastSelectedIndex, 2);
    EXPECT_TRUE(game.WaitActive(std::string(kPage) + "EmptyHint", 0.1)) << "no doll saved yet";
    // The tutorial's first tip comes over the Create button and says the same: the hint goes.
    game.Wait(0.7);
    ASSERT_NE(KZ_TutorialController::instance, nullptr);
    EXPECT_TRUE(KZ_TutorialController::instance->IsTipShown());
    EXPECT_FALSE(game.WaitActive(std::string(kPage) + "EmptyHint", 0.05));

    ASSERT_NO_FATAL_FAILURE(MakeDoll(game, 1));
    KZ_UserDataManager* data = KZ_UserDataManager::instance;
    ASSERT_EQ(data->userData().listCharacters.size(), 1u);
    const KZ_CharacterDecoreData first = data->userData().listCharacters[0];
    EXPECT_EQ(ShownName(), first.characterName);
    home = KZ_HomeController::instance;
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(home->characterImage);
    for (int i = 0; i < 18; ++i) {
        if (i == 8 || i == 11) continue;  // the coat and dress exclusion may rewrite one of them
        EXPECT_EQ(home->characterImage->listItemId[i], first.listSelectedItemId[i])
            << "category " << i;
    }
    EXPECT_FALSE(game.WaitActive(std::string(kPage) + "EmptyHint", 0.1));

    ASSERT_NO_FATAL_FAILURE(MakeDoll(game, 2));
    ASSERT_EQ(data->userData().listCharacters.size(), 2u);
    const KZ_CharacterDecoreData second = data->userData().listCharacters[1];
    EXPECT_EQ(ShownName(), second.characterName);
    EXPECT_EQ(KZ_GameData::selectedCharacterId(), second.characterId);

    // The list: a new-doll cell and one cell per doll, built once the popup has settled.
    ASSERT_TRUE(game.Tap(std::string(kPage) + "ListButton"));
    ASSERT_TRUE(game.WaitActive(std::string(kList) + "Cell_1", 2));
    EXPECT_TRUE(game.WaitActive(std::string(kList) + "NewCell", 0.1));
    {
        ds::View* grid = ds::app::ScriptDriver::FindView(
            std::string(kList).substr(0, std::string(kList).size() - 1));
        ASSERT_NE(grid, nullptr);
        ASSERT_EQ(grid->childCount(), 3u);
        EXPECT_EQ(grid->child(1)->name(), "Cell_1") << "the newest doll comes first";
        EXPECT_EQ(grid->child(2)->name(), "Cell_0");
    }
    EXPECT_TRUE(game.WaitActive(std::string(kList) + "Cell_1/Tick", 0.1))
        << "the shown doll is marked";
    ASSERT_TRUE(game.Tap(std::string(kList) + "Cell_0"));
    game.Wait(0.5);
    EXPECT_EQ(KZ_GameData::selectedCharacterId(), first.characterId);
    EXPECT_EQ(ShownName(), first.characterName);
    EXPECT_FALSE(game.WaitActive("Canvas/Popups/PopupListCharacters", 0.1))
        << "picking closes the list";

    // Edit the picked doll, change it, leave without saving: nothing saved changes.
    ASSERT_TRUE(game.Tap(std::string(kPage) + "Buttons/EditButton"));
    ASSERT_TRUE(game.WaitScene(2, 6));
    // A dress (the free random looks are used up by now); the dress tab is off screen at first.
    ASSERT_TRUE(game.Drag("Canvas/Body/Panel/Tabs", -700, 0));
    game.Wait(1);
    ASSERT_TRUE(game.Tap("Canvas/Body/Panel/Tabs/Viewport/Content/Tab_11"));
    const std::string dress =
        "Canvas/Body/Panel/Pages/Decore_11_scrollview/Viewport/Content/Item_1";
    ASSERT_TRUE(game.WaitActive(dress, 2));
    ASSERT_TRUE(game.Tap(dress));
    game.Wait(0.5);
    game.Back();
    ASSERT_TRUE(game.WaitActive("Canvas/Popups/PopupSave/Panel/Body/DiscardButton", 2));
    game.Wait(0.3);
    ASSERT_TRUE(game.Tap("Canvas/Popups/PopupSave/Panel/Body/DiscardButton"));
    ASSERT_TRUE(game.WaitScene(3, 6));
    game.Wait(0.3);
    ASSERT_EQ(data->userData().listCharacters.size(), 2u);
    EXPECT_EQ(data->userData().listCharacters[0].listSelectedItemId, first.listSelectedItemId);
    EXPECT_EQ(ShownName(), first.characterName);
    EXPECT_EQ(KZ_HomeController::instance->tabBarController->lastSelectedIndex, 2);

    // And the back button leads to the main screen.
    ASSERT_TRUE(game.Tap("Canvas/TopBar/BackButton"));
    EXPECT_TRUE(game.WaitScene(6, 6));
}
