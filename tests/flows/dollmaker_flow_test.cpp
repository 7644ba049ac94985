// A new player's first doll, played with taps: main screen → home → the doll maker → a dress →
// a random look → undo → a name → save, and the doll is found in the saved records.
#include <gtest/gtest.h>

#include <string>

#include "app/ScriptDriver.h"
#include "core/hub/KZ_UserDataManager.h"
#include "doll/KZ_CharacterSkinController.h"
#include "platform/core/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/InputField.h"
#include "support/GameHarness.h"

namespace {

constexpr const char* kPage = "Canvas/Body/Panel/Pages/Decore_11_scrollview/Viewport/Content/";

TEST(DollMakerFlow, DressNameAndSaveANewDoll) {
    ds::test::GameHarness game({"--ads", "fill=0"});
    ASSERT_TRUE(game.ok()) << game.error();
    ASSERT_TRUE(game.AcceptConsent());

    ASSERT_TRUE(game.WaitScene(6, 8));
    game.CloseDailySignin();
    ASSERT_TRUE(game.WaitActive("Canvas/Buttons/DollMakerButton", 2));
    ASSERT_TRUE(game.Tap("Canvas/Buttons/DollMakerButton"));
    ASSERT_TRUE(game.WaitScene(3, 6));
    ASSERT_TRUE(game.TapLabel("Create"));
    ASSERT_TRUE(game.WaitScene(2, 6));
    KZ_CharacterSkinController* doll = KZ_CharacterSkinController::instance;
    ASSERT_NE(doll, nullptr);

    // A dress from the dress tab, then a random look taken back with undo.
    // The dress tab is off screen at first: the tab bar scrolls.
    ASSERT_TRUE(game.Drag("Canvas/Body/Panel/Tabs", -700, 0));
    game.Wait(1);
    ASSERT_TRUE(game.Tap("Canvas/Body/Panel/Tabs/Viewport/Content/Tab_11"));
    ASSERT_TRUE(game.WaitActive(std::string(kPage) + "Item_1", 2));
    ASSERT_TRUE(game.Tap(std::string(kPage) + "Item_1"));
    EXPECT_EQ(doll->data.listSelectedItemId[11], 1);
    EXPECT_TRUE(game.WaitActive(std::string(kPage) + "Item_1/Tick", 1));
    ASSERT_TRUE(game.Tap("Canvas/Buttons/RandomButton"));
    EXPECT_EQ(game.Pref("keyRandomFreeCount"), "keyRandomFreeCount=2");
    ASSERT_TRUE(game.Tap("Canvas/Buttons/UndoButton"));
    EXPECT_EQ(doll->data.listSelectedItemId[11], 1);

    // Name it and save.
    ASSERT_TRUE(game.Tap("Canvas/Buttons/SaveButton"));
    ASSERT_TRUE(game.WaitActive("Canvas/Popups/PopupSaveCharacter", 2));
    game.Wait(0.5);
    // The suggested name is selected when the field takes the focus: typing replaces it.
    ASSERT_TRUE(game.Tap("Canvas/Popups/PopupSaveCharacter/Panel/Body/InputName"));
    game.Type("Bellx");
    ASSERT_TRUE(game.Key("backspace"));
    game.Type("a");
    game.Wait(0.2);
    ASSERT_TRUE(game.Tap("Canvas/Popups/PopupSaveCharacter/Panel/Body/SaveButton"));
    EXPECT_TRUE(game.WaitScene(3, 6));  // back home
    KZ_UserDataManager* data = KZ_UserDataManager::instance;
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(data->userData().listCharacters.size(), 1u);
    const KZ_CharacterDecoreData& saved = data->userData().listCharacters[0];
    EXPECT_EQ(saved.characterName, "Bella");
    EXPECT_EQ(saved.listSelectedItemId[11], 1);
    std::string stored = game.Pref("keyUserData");
    EXPECT_NE(stored.find("\"characterName\":\"Bella\""), std::string::npos) << stored;
    EXPECT_NE(game.Pref("keySelectedCharacterId").find(std::to_string(saved.characterId)),
              std::string::npos);
}

}  // namespace
