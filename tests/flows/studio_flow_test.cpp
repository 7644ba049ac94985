// The photo studio as a player meets it: from the home tab into the studio, a sticker, a bubble
// with typed text and a saved doll placed and moved, saved; the game closes, starts again on
// the same data and the studio shows the same picture.
#include <gtest/gtest.h>

#include <string>

#include "app/ScriptDriver.h"
#include "core/KZ_GameData.h"
#include "core/hub/KZ_UserDataManager.h"
#include "platform/ui/InputField.h"
#include "studio/KZ_ImageDecoreManager.h"
#include "studio/KZ_ItemImageDecore.h"
#include "support/GameHarness.h"

namespace {

// The first test fills a studio picture by taps and drags, saves it, ends the game and compares
// what a second game on the same data folder shows. The second goes into the doll maker through
// each of its doors and checks that leaving it leads back to the studio. Both begin by storing a
// doll list in the prefs and then reach the studio through OpenStudio. Picture copies the placed
// items into plain values, so they can be compared after the game they came from is gone.
constexpr const char* kStudio = "Canvas/Studio/";
constexpr const char* kPages = "Canvas/Studio/MainUI/Palette/Pages/";
// One saved doll with id 0, in the form of the keyUserData pref. It gives the doll page its
// Cell_0.
const char* const kDolls =
    R"({"listCharacters":[{"characterId":0,"characterName":"Lulu","listSelectedItemId":[2,3,3,1,0,1,-1,2,-1,1,-1,4,1,2,-1,1,-1,-1]}]})";

// Taking strings lets two literals or char pointers be joined, which a bare + cannot do.
std::string S(const std::string& a, const std::string& b) {
    return a + b;
}

// Consent, the main screen, the home scene, the studio.
void OpenStudio(ds::test::GameHarness& game, bool firstRun) {
    // Consent is given once and kept in the data folder, so a second start on the same folder has
    // no dialog to wait for.
    if (firstRun) {
        ASSERT_TRUE(game.WaitActive("ConsentDialog/GDPR", 3));
        ASSERT_TRUE(game.Tap("ConsentDialog/GDPR/Panel/Check"));
        ASSERT_TRUE(game.Tap("ConsentDialog/GDPR/Panel/OK"));
    }
    ASSERT_TRUE(game.WaitScene(6, 10));
    game.CloseDailySignin();
    ASSERT_TRUE(game.WaitActive("Canvas/Buttons/DollMakerButton", 2));
    ASSERT_TRUE(game.Tap("Canvas/Buttons/DollMakerButton"));
    ASSERT_TRUE(game.WaitScene(3, 6));
    ASSERT_TRUE(game.Tap("Canvas/PopupHolder/HomePopup/Page/StudioButton"));
    ASSERT_TRUE(game.WaitActive(S(kStudio, "MainUI/Palette"), 2));
    game.Wait(0.3);
}

// Values only, with no pointers to views or items, so a list of these outlives the harness.
struct Seen {
    std::string name, text;
    int characterId;
    float x, y, scale;
};

std::vector<Seen> Picture() {
    std::vector<Seen> out;
    KZ_ImageDecoreManager* studio = KZ_ImageDecoreManager::instance;
    // Without a studio the list is empty, and the callers' size check then fails instead of a null
    // pointer being followed.
    if (!studio) return out;
    for (KZ_ItemImageDecore* item : studio->PlacedItems()) {
        ds::View* v = item->view();
        // Positions are cut to whole units towards zero, so 150.6 and 150.0 both count as 150.
        // That lets the restart check compare them exactly.
        out.push_back({v->name(), item->messageText, item->characterId,
                       std::trunc(v->anchoredPosition().x), std::trunc(v->anchoredPosition().y),
                       v->localScale().x});
    }
    return out;
}

}  // namespace

TEST(StudioFlow, APictureOfAStickerABubbleAndADollSurvivesARestart) {
    // The folder is made outside both blocks below. Each block ends its own game, so the second
    // one starts from what is on disk.
    std::filesystem::path data = ds::test::MakeTempDir("ds-studio-flow");
    std::vector<Seen> made;
    std::string background;
    {
        ds::test::GameHarness game({"--ads", "fill=0", "--data-dir", data.string()});
        ASSERT_TRUE(game.ok()) << game.error();
        // The doll has to be stored before the studio is opened, as the doll page is used further
        // down.
        ASSERT_TRUE(game.SetPref("keyUserData", "string", kDolls));
        // An ASSERT inside a helper returns only from that helper. This wrapper makes the test
        // stop as well.
        ASSERT_NO_FATAL_FAILURE(OpenStudio(game, true));

        // The first page holds backgrounds: this choice comes back as selectedBackgroundId 5 after
        // the restart and is not one of the placed items.
        ASSERT_TRUE(game.Tap(S(kPages, "ImageDecore_0_scrollview/Viewport/Content/Item_5")));
        ASSERT_TRUE(game.Tap("Canvas/Studio/MainUI/Palette/Tabs/Tab_1"));
        ASSERT_TRUE(
            game.WaitActive(S(kPages, "ImageDecore_1_scrollview/Viewport/Content/Item_2"), 2));
        ASSERT_TRUE(game.Tap(S(kPages, "ImageDecore_1_scrollview/Viewport/Content/Item_2")));
        // Each item is dragged away from where it was put, so a restart that restored only default
        // places would fail.
        ASSERT_TRUE(game.Drag(S(kStudio, "Picture/DecoreView/Sticker_2"), -250, 450));
        ASSERT_TRUE(game.Tap("Canvas/Studio/MainUI/Palette/Tabs/Tab_2"));
        ASSERT_TRUE(
            game.WaitActive(S(kPages, "ImageDecore_2_scrollview/Viewport/Content/Item_1"), 2));
        ASSERT_TRUE(game.Tap(S(kPages, "ImageDecore_2_scrollview/Viewport/Content/Item_1")));
        game.Wait(0.3);
        ASSERT_TRUE(game.Drag(S(kStudio, "Picture/DecoreView/Bubble_1"), 150, 350));
        // The tap gives the bubble the keyboard; the typing that follows goes to whatever has the
        // focus.
        ASSERT_TRUE(game.Tap(S(kStudio, "Picture/DecoreView/Bubble_1")));
        game.Type("Best day!");
        game.Wait(0.2);
        ASSERT_TRUE(game.Tap("Canvas/Studio/MainUI/Palette/Tabs/Tab_3"));
        ASSERT_TRUE(
            game.WaitActive(S(kPages, "ImageDecore_3_scrollview/Viewport/Content/Cell_0"), 2));
        ASSERT_TRUE(game.Tap(S(kPages, "ImageDecore_3_scrollview/Viewport/Content/Cell_0/Doll")));
        game.Wait(0.3);
        ASSERT_TRUE(game.Drag(S(kStudio, "Picture/DecoreView/Doll_0/CharacterControl"), 200, -60));

        made = Picture();
        // Items are listed in the order they were placed: sticker, bubble, doll. The indexes 1 and
        // 2 below depend on that.
        ASSERT_EQ(made.size(), 3u);
        EXPECT_EQ(made[1].text, "Best day!");
        EXPECT_EQ(made[2].characterId, 0);
        EXPECT_FLOAT_EQ(made[1].scale, 1.5f);
        EXPECT_TRUE(KZ_ImageDecoreManager::instance->hasChangeData);

        ASSERT_TRUE(game.Tap(S(kStudio, "MainUI/Top/SaveButton")));
        ASSERT_TRUE(game.WaitActive(S(kStudio, "Popups/PopupSaved"), 2));
        game.Wait(0.5);  // the popup has grown to its place
        EXPECT_EQ(game.Pref("keyQuestCountPhoto"), "keyQuestCountPhoto=1");
        EXPECT_EQ(game.Pref("keyCurrentPhotoCount"), "keyCurrentPhotoCount=1");
        // Despite the variable's name this is the whole saved picture, bubble text included. It is
        // kept to compare with the pref after the restart.
        background = game.Pref("keyUserDecoreImageData");
        EXPECT_NE(background.find("Best day!"), std::string::npos);
        // Back with nothing changed since the save goes straight home.
        ASSERT_TRUE(game.Tap(S(kStudio, "Popups/PopupSaved/Panel/Body/OkButton")));
        game.Wait(0.3);
        EXPECT_FALSE(KZ_ImageDecoreManager::instance->hasChangeData);
        ASSERT_TRUE(game.Tap(S(kStudio, "MainUI/Top/BackButton")));
        // The save question must not appear, so this wait is meant to run out. It is kept short
        // because its full time is spent on each good run.
        EXPECT_FALSE(game.WaitActive(S(kStudio, "Popups/PopupSavePhoto"), 0.2));
        ASSERT_TRUE(game.WaitScene(3, 4));
        EXPECT_TRUE(game.WaitActive("Canvas/PopupHolder/HomePopup/Page/StudioButton", 2));
    }
    {
        ds::test::GameHarness game({"--ads", "fill=0", "--data-dir", data.string()});
        ASSERT_TRUE(game.ok()) << game.error();
        ASSERT_NO_FATAL_FAILURE(OpenStudio(game, false));
        std::vector<Seen> again = Picture();
        // The loop indexes both lists by the same number, so unequal lengths must stop the test
        // here.
        ASSERT_EQ(again.size(), made.size());
        for (size_t i = 0; i < made.size(); ++i) {
            EXPECT_EQ(again[i].name, made[i].name) << i;
            EXPECT_EQ(again[i].text, made[i].text) << i;
            EXPECT_EQ(again[i].characterId, made[i].characterId) << i;
            EXPECT_EQ(again[i].x, made[i].x) << i;
            EXPECT_EQ(again[i].y, made[i].y) << i;
            EXPECT_FLOAT_EQ(again[i].scale, made[i].scale) << i;
        }
        EXPECT_EQ(KZ_ImageDecoreManager::instance->selectedBackgroundId, 5);
        EXPECT_FALSE(KZ_ImageDecoreManager::instance->hasChangeData);
        // Rebuilding the picture from the pref must not write it back in another form, so the two
        // texts have to match exactly.
        EXPECT_EQ(game.Pref("keyUserDecoreImageData"), background) << "opening changes nothing";
    }
    // With an error code given, a failed clean-up does not throw and cannot fail the test.
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
}

// Every way the studio opens the doll maker (its doll-maker button, the doll list's add cell and a
// doll's edit-look button) comes back to the studio: a new doll named and saved, a saved doll
// saved again, or the doll maker left as it was.
TEST(StudioFlow, TheDollMakerOpenedFromTheStudioComesBackToIt) {
    ds::test::GameHarness game({"--ads", "fill=0"});
    ASSERT_TRUE(game.ok()) << game.error();
    ASSERT_TRUE(game.SetPref("keyUserData", "string", kDolls));
    ASSERT_NO_FATAL_FAILURE(OpenStudio(game, true));

    const std::string list = S(kPages, "ImageDecore_3_scrollview/Viewport/Content/");
    // Named saves a new doll through the name popup, Saved stores an existing one without it, and
    // Back leaves without saving.
    enum class Leave { Named, Saved, Back };
    struct Way {
        std::string door;  // under the doll list when `inList`, else a studio path
        bool inList;
        Leave leave;
    };
    // The order counts. The first way adds a second doll, and only then is there a Cell_1 for the
    // third way to open.
    const Way ways[] = {
        {"AddCell", true, Leave::Named},
        {"Cell_0/Buttons/EditSkinButton", true, Leave::Saved},
        {"Cell_1/Buttons/EditSkinButton", true, Leave::Back},
        {S(kStudio, "MainUI/Side/DollMakerButton"), false, Leave::Back},
    };
    for (const Way& way : ways) {
        // A failure inside the loop names the door and the way out as a number: 0 for Named, 1 for
        // Saved, 2 for Back.
        SCOPED_TRACE(way.door + " then " + std::to_string(static_cast<int>(way.leave)));
        std::string door = way.door;
        if (way.inList) {
            // The page is chosen again on each round, so the test does not rely on which tab the
            // studio shows after coming back.
            ASSERT_TRUE(game.Tap(S(kStudio, "MainUI/Palette/Tabs/Tab_3")));
            ASSERT_TRUE(game.WaitActive(list + door, 2));
            door = list + door;
        }
        ASSERT_TRUE(game.Tap(door));
        ASSERT_TRUE(game.WaitScene(2, 6));
        game.Wait(0.5);
        if (way.leave == Leave::Back) {
            ASSERT_TRUE(game.Tap("Canvas/Buttons/BackButton"));
        } else {
            // Named and Saved share this button. Only the new doll is asked for a name next; the
            // existing one goes straight back to the scene.
            ASSERT_TRUE(game.Tap("Canvas/Buttons/SaveButton"));
        }
        if (way.leave == Leave::Named) {
            ASSERT_TRUE(game.WaitActive("Canvas/Popups/PopupSaveCharacter", 2));
            game.Wait(0.5);
            ASSERT_TRUE(game.Tap("Canvas/Popups/PopupSaveCharacter/Panel/Body/InputName"));
            game.Type("Pia");
            game.Wait(0.2);
            ASSERT_TRUE(game.Tap("Canvas/Popups/PopupSaveCharacter/Panel/Body/SaveButton"));
        }
        ASSERT_TRUE(game.WaitScene(3, 6));
        // The home page and the studio both live in scene 3, so the scene number alone proves
        // little. The palette must be up and the home page's studio button must not be.
        EXPECT_TRUE(game.WaitActive(S(kStudio, "MainUI/Palette"), 2));
        EXPECT_FALSE(game.WaitActive("Canvas/PopupHolder/HomePopup/Page/StudioButton", 0.1));
    }
    std::string dolls = game.Pref("keyUserData");
    // The quotes make each name match as a whole JSON string. Lulu must still be there after being
    // saved again and after a second doll was added.
    EXPECT_NE(dolls.find("\"Pia\""), std::string::npos) << dolls;
    EXPECT_NE(dolls.find("\"Lulu\""), std::string::npos) << dolls;
}
