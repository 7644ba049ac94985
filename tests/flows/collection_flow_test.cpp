// The collection as a new player meets it, with taps and quick test ads: a premium doll unlocked
// in the wardrobe by videos and tried on in the doll maker; a flying gift tapped; the doll test
// taken and its doll kept (and shown on the home); wishes until a doll's set is complete; a
// locked battle item bought for coins. DS_FLOW_SHOTS=DIR writes the screens it passes through,
// DS_FLOW_DEVICE=phone|tablet|notch picks the screen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/ScriptDriver.h"
#include "battle/BattleController.h"
#include "collection/CollectionPrefabs.h"
#include "collection/KZ_CollectionHolders.h"
#include "collection/KZ_RandomGiftController.h"
#include "collection/KZ_WardrobeCharacterCell.h"
#include "collection/PopupUnlockItem.h"
#include "core/KZ_GameData.h"
#include "core/KZ_Utilities.h"
#include "core/hub/KZ_UserDataManager.h"
#include "doll/DollContent.h"
#include "doll/KZ_CharacterSkinController.h"
#include "doll/KZ_ItemButton.h"
#include "platform/core/Engine.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Text.h"
#include "support/GameHarness.h"
#include "ui/home/KZ_HomeController.h"
#include "ui/popup/KZ_PopupCache.h"

namespace {

constexpr const char* kCell =
    "Canvas/PopupHolder/PopupWardrobe/Page/Panel/Body/Scroll/Viewport/Content/Cell_0/Face/";
constexpr const char* kShared = "UserDataManager/MainPopupController/Collection/";

std::string Label(const std::string& path) {
    ds::View* v = ds::app::ScriptDriver::FindView(path);
    ds::Text* t = v ? v->GetComponent<ds::Text>() : nullptr;
    return t ? t->text() : "";
}

void Shot(ds::test::GameHarness& game, const std::string& name) {
    if (const char* dir = std::getenv("DS_FLOW_SHOTS"))
        game.Shot(std::string(dir) + "/" + name + ".png");
}

std::vector<std::string> GameArgs() {
    std::vector<std::string> args = {"--ads", "fill=1,latency=0,countdown=0.3,autoclose=1"};
    if (const char* device = std::getenv("DS_FLOW_DEVICE")) {
        args.push_back("--device");
        args.push_back(device);
    }
    return args;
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
    ds::test::GameHarness game(GameArgs());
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
    Shot(game, "1_receive");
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
    Shot(game, "2_test_reward");
    ASSERT_TRUE(game.TapLabel("Great!"));
    const auto& dolls = KZ_UserDataManager::instance->userData().listCharacters;
    ASSERT_EQ(dolls.size(), 1u);
    EXPECT_EQ(dolls[0].characterName, "character" + std::to_string(dolls[0].characterId));
    // The home shows her at once: no more "make your first doll".
    game.Wait(0.5);
    ASSERT_TRUE(game.Tap("Canvas/UIContainer/TabBar/Tab_2"));
    game.Wait(0.8);
    Shot(game, "3_home");
    ASSERT_NE(KZ_HomeController::instance, nullptr);
    EXPECT_FALSE(KZ_HomeController::instance->objEmptyHint->activeInHierarchy());
    EXPECT_EQ(KZ_GameData::selectedCharacterId(), dolls[0].characterId);

    // Wishes, from the wardrobe: earlier wishes left two of Ember's items to find; the two free
    // wishes find them and she is ours.
    const DollContent* content = DollContent::Get();
    ASSERT_NE(content, nullptr);
    const KZ_PremiumCharacterScriptable* ember =
        content->FindPremium(CollectionPrefabs::kThisPeriodIds[0]);
    ASSERT_NE(ember, nullptr);
    ASSERT_GE(ember->rewardItems.size(), 2u);
    for (int id : CollectionPrefabs::kThisPeriodIds)
        for (const auto& it : content->FindPremium(id)->rewardItems)
            KZ_GameData::SetCharacterItemUnlockState(it.decoreId, it.itemId, 1);
    for (size_t j = 0; j < 2; ++j)
        KZ_GameData::SetCharacterItemUnlockState(ember->rewardItems[j].decoreId,
                                                 ember->rewardItems[j].itemId, 0);
    ASSERT_TRUE(game.Tap("Canvas/UIContainer/TabBar/Tab_1"));
    game.Wait(0.8);
    ASSERT_TRUE(game.Tap("Canvas/PopupHolder/PopupWardrobe/Page/Panel/Body/Categories/WishTab"));
    const std::string wish = std::string(kShared) + "PopupCacheWish/PopupWish/Panel/Body/";
    ASSERT_TRUE(game.WaitActive(wish + "FreeButton", 1));
    game.Wait(0.5);
    Shot(game, "4_wish");
    for (int free = 2; free > 0; --free) {
        EXPECT_EQ(Label(wish + "FreeButton/Label"), "Free (" + std::to_string(free) + ")");
        ASSERT_TRUE(game.Tap(wish + "FreeButton"));
        ASSERT_TRUE(game.WaitActive("UserDataManager/PopupReceiveItem/Panel/Body/OkButton", 1));
        game.Wait(0.4);
        ASSERT_TRUE(game.Tap("UserDataManager/PopupReceiveItem/Panel/Body/OkButton"));
        game.Wait(0.4);
    }
    EXPECT_EQ(KZ_GameData::freeWish(), 0);
    ASSERT_TRUE(game.WaitActive(std::string(kShared) + "PopupCacheCharacterReward", 1))
        << "the completed doll is celebrated";
    Shot(game, "5_new_doll");
    ASSERT_TRUE(game.TapLabel("Collect"));
    EXPECT_TRUE(KZ_GameData::IsPremiumUnlocked(ember->characterId));
    EXPECT_TRUE(KZ_GameData::isGotNewSkin());
    game.Wait(0.5);
    ASSERT_TRUE(game.Tap(std::string(kShared) + "PopupCacheWish/PopupWish/Panel/CloseButton"));
    game.Wait(0.5);

    // A battle: a locked item of the open page, bought for 500 coins (as won battles would pay).
    ASSERT_TRUE(game.Tap("Canvas/TopBar/BackButton"));
    ASSERT_TRUE(game.WaitScene(6, 8));
    game.Wait(1);
    KZ_Utilities::Seed(2);  // the same theme every run
    ASSERT_TRUE(game.Tap("Canvas/Buttons/BattleButton"));
    ASSERT_TRUE(game.WaitScene(5, 8));
    game.Wait(1.5);
    KZ_GameData::SetCoin(600);
    ds::View* pages = ds::app::ScriptDriver::FindView("Canvas/Body/Dressing/Panel/Pages");
    ASSERT_NE(pages, nullptr);
    KZ_ItemButton* bought = nullptr;
    for (KZ_ItemButton* b : pages->GetComponentsInChildren<KZ_ItemButton>()) {
        if (b->isAvailable || b->isNoneItem || !b->view()->activeInHierarchy()) continue;
        // Scrolled into the middle of its page's strip, as a finger would.
        ds::View* content = b->view()->parent();
        ds::View* port = content ? content->parent() : nullptr;
        if (!port) continue;
        float dx = port->WorldRect().center().x - b->view()->WorldRect().center().x;
        content->SetPosition(content->position() + ds::Vec2{dx, 0});
        game.Wait(0.4);
        if (!port->WorldRect().Contains(b->view()->WorldRect().center())) continue;
        std::string path;
        for (ds::View* v = b->view(); v; v = v->parent())
            path = v->name() + (path.empty() ? "" : "/" + path);
        if (game.Tap(path)) {
            bought = b;
            break;
        }
    }
    ASSERT_NE(bought, nullptr) << "a locked item on the open page";
    PopupUnlockItem* unlock = BattleController::instance->popupUnlockItem.get();
    ASSERT_NE(unlock, nullptr);
    game.Wait(0.5);
    ASSERT_TRUE(unlock->view()->activeInHierarchy());
    EXPECT_TRUE(unlock->buttonPrice->interactable());
    Shot(game, "6_unlock_item");
    ASSERT_TRUE(game.TapLabel("500"));
    game.Wait(0.5);
    EXPECT_EQ(KZ_GameData::coin(), 100);
    EXPECT_TRUE(KZ_GameData::IsCharacterItemUnlock(bought->decoreId, bought->decoreItemIndex));
    EXPECT_FALSE(unlock->view()->activeInHierarchy());
    Shot(game, "7_bought");
}

}  // namespace
