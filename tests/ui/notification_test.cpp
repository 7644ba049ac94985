// The notification dots against the game state they read: each dot follows the setters of its
// inputs at once (no polling), the quest dot lights only at exactly a completion count that is
// not collected, and visiting the store or the wardrobe clears their dots.
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <memory>

#include "core/KZ_GameData.h"
#include "core/KZ_Utilities.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/scene/Resources.h"
#include "popup_fixture.h"
#include "support/GameHarness.h"
#include "ui/notification/KZ_NotificationManager.h"

namespace {

class NotificationTest : public popup_test::PopupFixture {
  protected:
    void SetUp() override {
        dir_ = ds::test::MakeTempDir("ds-dots");
        ds::PrefsStore::SetDefault(std::make_unique<ds::PrefsStore>(dir_ / "prefs.sqlite"));
        KZ_GameData::ResetHooks();
        KZ_Utilities::SetClockForTests([this] { return now_; });
        PopupFixture::SetUp();
        KZ_NotificationWish::wishPrice() = [] { return 100; };
        canvasView->CreateChild("Manager")->AddComponent<KZ_NotificationManager>();
        spin = Dot<KZ_NotificationSpin>("Spin");
        wish = Dot<KZ_NotificationWish>("Wish");
        login = Dot<KZ_NotificationLogin>("Login");
        shop = Dot<KZ_NotificationShop>("Shop");
        wardrobe = Dot<KZ_NotificationWardrobe>("Wardrobe");
        quest = Dot<KZ_NotificationQuest>("Quest");
    }
    void TearDown() override {
        PopupFixture::TearDown();
        KZ_NotificationWish::wishPrice() = nullptr;
        KZ_Utilities::SetClockForTests(nullptr);
        KZ_GameData::ResetHooks();
        ds::PrefsStore::ResetDefault();
        ds::Resources::ClearAll();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    template <class T>
    T* Dot(const char* name) {
        return KZ_NotificationDot::AddTo<T>(canvasView->CreateChild(name));
    }
    static bool Shown(const KZ_NotificationDot* d) { return d->objDot->activeSelf(); }

    std::filesystem::path dir_;
    std::time_t now_ = 1798200000;  // a fixed day
    KZ_NotificationDot *spin, *wish, *login, *shop, *wardrobe;
    KZ_NotificationQuest* quest;
};

TEST_F(NotificationTest, DotsFollowTheirStateTheMomentItIsWritten) {
    KZ_GameData::SetSpinTicket(0);
    EXPECT_FALSE(Shown(spin));
    KZ_GameData::SetSpinTicket(1);
    EXPECT_TRUE(Shown(spin));

    KZ_GameData::SetFreeWish(0);
    KZ_GameData::SetCoin(99);
    EXPECT_FALSE(Shown(wish)) << "one coin short of the price";
    KZ_GameData::SetCoin(100);
    EXPECT_TRUE(Shown(wish));
    KZ_GameData::SetCoin(0);
    KZ_GameData::SetFreeWish(1);
    EXPECT_TRUE(Shown(wish));

    Run(0.05);  // the dots' first run
    EXPECT_TRUE(Shown(login)) << "no sign-in today";
    KZ_GameData::SetDateSignin(KZ_Utilities::GetTodayString());
    EXPECT_FALSE(Shown(login));
    now_ += 24 * 3600;
    KZ_NotificationManager::RefreshLogin();  // a new day, seen when the scene starts
    EXPECT_TRUE(Shown(login));

    EXPECT_TRUE(Shown(shop));
    KZ_NotificationManager::CompleteShop();
    EXPECT_FALSE(Shown(shop));
    EXPECT_EQ(KZ_GameData::shopVersionPremium(), 1);
    EXPECT_EQ(KZ_GameData::shopVersionSpecial(), 1);

    EXPECT_FALSE(Shown(wardrobe));
    KZ_GameData::UnlockPremiumCharacter(3);
    EXPECT_TRUE(Shown(wardrobe));
    KZ_NotificationManager::CompleteWardrobe();
    EXPECT_FALSE(Shown(wardrobe));
}

TEST_F(NotificationTest, TheQuestDotLightsAtExactlyTheCountAndGoesWithTheCollection) {
    Run(0.05);
    EXPECT_FALSE(Shown(quest));
    KZ_GameData::SetQuestCountSpin(1);
    KZ_GameData::SetQuestCountSpin(2);
    EXPECT_FALSE(Shown(quest));
    KZ_GameData::SetQuestCountSpin(3);
    EXPECT_TRUE(Shown(quest));
    KZ_GameData::SetQuestCompleted(DailyTaskType::spin, true);  // the reward collected
    EXPECT_FALSE(Shown(quest));
    KZ_GameData::SetQuestCountSpin(4);  // a fourth spin the same day
    EXPECT_FALSE(Shown(quest));

    // Another quest at its count keeps the dot after one is collected.
    KZ_GameData::SetQuestCountPhoto(1);
    KZ_GameData::SetQuestCountShare(1);
    KZ_GameData::SetQuestCompleted(DailyTaskType::photo, true);
    EXPECT_TRUE(Shown(quest));
    // The daily-deal quest never lights it.
    KZ_GameData::SetQuestCompleted(DailyTaskType::share, true);
    KZ_GameData::SetQuestCountDailyDeal(1);
    quest->CheckQuestComplete();
    quest->Refresh();
    EXPECT_FALSE(Shown(quest));
}

}  // namespace
