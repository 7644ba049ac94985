// The collection as a new player meets it, with taps and quick test ads: a premium doll unlocked
// in the wardrobe by videos and tried on in the doll maker; a flying gift tapped; the doll test
// taken and its doll kept.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/ScriptDriver.h"
#include "collection/KZ_RandomGiftController.h"
#include "collection/KZ_WardrobeCharacterCell.h"
#include "core/KZ_GameData.h"
#include "core/hub/KZ_UserDataManager.h"
#include "doll/KZ_CharacterSkinController.h"
#include "platform/ui/Text.h"
#include "support/GameHarness.h"

namespace {

constexpr const char* kCell =
    "Canvas/PopupHolder/PopupWardrobe/Page/Panel/Body/Scroll/Viewport/Content/Cell_0/";
constexpr const char* kShared = "UserDataManager/MainPopupController/Collection/";

std::string Label(const std::string& path) {
    ds::View* v = ds::app::ScriptDriver::FindView(path);
    ds::Text* t = v ? v->GetComponent<ds::Text>() : nullptr;
    return t ? t->text() : "";
}

// Lets a rewarded test ad run to its reward and closes the coin popup it pays, if any.
void WatchVideo(ds::test::GameHarness& game) {
    game.Wait(1.5);
    if (game.WaitActive("UserDataManager/PopupCoinReward/Panel/Body/CollectButton", 0.3)) {
        game.Wait(0.3);
        ASSERT_TRUE(game.Tap("UserDataManager/PopupCoinReward/Panel/Body/CollectButton"));
        game.Wait(0.4);
    }
}

TEST(CollectionFlow, UnlockAndTryADollCatchAGiftTakeTheDollTest) {
    ds::test::GameHarness game({"--ads", "fill=1,latency=0,countdown=0.3,autoclose=1"});
    ASSERT_TRUE(game.ok()) << game.error();
    ASSERT_TRUE(game.WaitActive("ConsentDialog/GDPR", 3));
    ASSERT_TRUE(game.Tap("ConsentDialog/GDPR/Panel/Check"));
    ASSERT_TRUE(game.WaitScene(6, 10));
    // The launch ad covers the screen for a moment: tap again until the answer and the hub
    // got through.
    bool home = false;
    for (int tries = 0; tries < 8 && !home; ++tries) {
        game.Wait(1);
        if (game.WaitActive("ConsentDialog/GDPR/Panel/OK", 0.05)) {
            game.Tap("ConsentDialog/GDPR/Panel/OK");
            continue;
        }
        game.CloseDailySignin(0.1);
        game.Tap("Canvas/Buttons/DollMakerButton");
        home = game.WaitScene(3, 3);
    }
    ASSERT_TRUE(home);

    // The wardrobe tab: videos until Rosalie is ours; each one short of the goal pays 100.
    ASSERT_TRUE(game.Tap("Canvas/UIContainer/TabBar/Tab_1"));
    ASSERT_TRUE(game.WaitActive(std::string(kCell) + "AdButton", 3));
    game.Wait(0.8);
    int need = KZ_WardrobeCharacterCell::COUNT_AD_UNLOCK;
    for (int watched = 0; watched < need; ++watched) {
        EXPECT_EQ(Label(std::string(kCell) + "AdButton/Label"),
                  "AD (" + std::to_string(watched) + "/" + std::to_string(need) + ")");
        ASSERT_TRUE(game.Tap(std::string(kCell) + "AdButton"));
        ASSERT_NO_FATAL_FAILURE(WatchVideo(game));
    }
    EXPECT_EQ(KZ_GameData::coin(), 100 * (need - 1));
    EXPECT_TRUE(KZ_GameData::IsPremiumUnlocked(0));
    ASSERT_TRUE(game.WaitActive("Canvas/PopupHolder/PopupWardrobe/Page/Panel/PopupReceive", 1));
    game.Wait(0.4);
    if (const char* dir = std::getenv("DS_FLOW_SHOTS"))
        game.Shot(std::string(dir) + "/receive.png");
    ASSERT_TRUE(game.TapLabel("Yay!"));
    game.Wait(0.3);
    ASSERT_TRUE(game.WaitActive(std::string(kCell) + "TryButton", 1));
    ASSERT_TRUE(game.Tap(std::string(kCell) + "TryButton"));
    ASSERT_TRUE(game.WaitScene(2, 6));
    ASSERT_NE(KZ_CharacterSkinController::instance, nullptr);
    EXPECT_TRUE(KZ_CharacterSkinController::instance->isTryData) << "the doll maker tries her on";
    game.Wait(0.5);
    ASSERT_TRUE(game.Tap("Canvas/Buttons/BackButton"));
    game.Wait(0.5);
    // Leaving a try-on asks first: leave without keeping her.
    ASSERT_TRUE(game.TapLabel("Discard"));
    ASSERT_TRUE(game.WaitScene(3, 6));

    // A gift falls; a tap opens it.
    auto* gift = dynamic_cast<KZ_RandomGiftController*>(
        KZ_UserDataManager::instance->mainPopupController->giftController.get());
    ASSERT_NE(gift, nullptr);
    gift->EnableGift();
    game.Wait(gift->movingDuration * 0.3f);  // well inside the screen
    ASSERT_TRUE(game.Tap(std::string(kShared) + "GiftLayer/RandomGift/Gift"));
    ASSERT_TRUE(game.WaitActive(std::string(kShared) + "PopupCacheRandomGift", 1));
    game.Wait(0.5);
    ASSERT_TRUE(game.WaitActive(
        std::string(kShared) + "PopupCacheRandomGift/PopupRandomGiftReward/Panel/Body/SkinPopup",
        1))
        << "a doll is left to offer";
    ASSERT_TRUE(game.Tap(std::string(kShared) +
                         "PopupCacheRandomGift/PopupRandomGiftReward/Panel/CloseButton"));
    game.Wait(0.5);

    // The doll test, from the wardrobe: draw, keep her, find her among the saved dolls.
    if (!game.WaitActive("Canvas/PopupHolder/PopupWardrobe/Page/Panel/Body/Categories", 0.1)) {
        ASSERT_TRUE(game.Tap("Canvas/UIContainer/TabBar/Tab_1"));
        game.Wait(0.8);
    }
    ASSERT_TRUE(game.TapLabel("Doll test"));
    ASSERT_TRUE(game.WaitActive(std::string(kShared) + "PopupCacheDollTest", 1));
    game.Wait(0.5);
    ASSERT_TRUE(game.TapLabel("Start the test"));
    game.Wait(0.2);
    ASSERT_TRUE(game.TapLabel("Keep her"));
    ASSERT_NO_FATAL_FAILURE(WatchVideo(game));
    ASSERT_TRUE(game.TapLabel("Great!"));
    const auto& dolls = KZ_UserDataManager::instance->userData().listCharacters;
    ASSERT_EQ(dolls.size(), 1u);
    EXPECT_EQ(dolls[0].characterName, "character" + std::to_string(dolls[0].characterId));
}

}  // namespace
