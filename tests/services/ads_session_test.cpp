// One whole session of the real game, headless, on the ad sandbox: the launch app-open ad, the
// banner, a paced interstitial, rewarded videos watched and closed early, the rewarded
// interstitial offer, the app-open ad on resume, the loading overlay with no fill, and no-ads.
// Closing is done by tapping the drawn close button. The session's analytics.jsonl is kept in
// the build folder (ads_session_analytics.jsonl).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/KZ_GameData.h"
#include "core/hub/KZ_GameService.h"
#include "core/hub/KZ_UserDataManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/services/GameServices.h"
#include "platform/services/ads/AdServices.h"
#include "platform/services/ads/SandboxAdNetwork.h"
#include "services/ads/KZ_AdsController.h"
#include "services/ads/KZ_VideoLoadingPopup.h"
#include "support/GameHarness.h"

namespace {

class AdsSessionTest : public ::testing::Test {
  protected:
    void SetUp() override { ds::GameServices::ResetToSandbox(); }
    void TearDown() override { ds::AdServices::ResetToSandbox(); }

    static KZ_AdsController* Ads() {
        return KZ_GameService::instance
                   ? dynamic_cast<KZ_AdsController*>(KZ_GameService::instance->adsController())
                   : nullptr;
    }
    // Waits for the test ad card, lets it run `watch` seconds and taps its close button.
    bool WatchAndClose(ds::test::GameHarness& game, double watch) {
        if (!game.WaitActive("SandboxAd/Close", 8)) return false;
        game.Wait(watch);
        if (!game.Tap("SandboxAd/Close")) return false;
        game.Wait(0.4);
        return ds::app::ScriptDriver::FindView("SandboxAd") == nullptr;
    }
    std::vector<std::string> Events(const std::filesystem::path& file) {
        std::vector<std::string> out;
        std::ifstream in(file);
        for (std::string line; std::getline(in, line);) {
            nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
            if (j.is_object() && j.value("sink", "") == "analytics")
                out.push_back(j.value("event", ""));
        }
        return out;
    }

    std::shared_ptr<ds::SandboxAdNetwork> sandbox;
};

int CountOf(const std::vector<std::string>& v, const std::string& name) {
    return static_cast<int>(std::count(v.begin(), v.end(), name));
}

TEST_F(AdsSessionTest, EveryFormatShowsOnTheSandboxAndPaysOnlyWhenWatched) {
    ds::test::GameHarness game({"--ads", "latency=0.5,countdown=1,seed=11"});
    ASSERT_TRUE(game.ok()) << game.error();
    sandbox = std::dynamic_pointer_cast<ds::SandboxAdNetwork>(ds::AdServices::Get().network);
    ASSERT_NE(sandbox, nullptr);
    ASSERT_DOUBLE_EQ(sandbox->settings().countdown, 1);

    // No ad comes before the consent dialog is answered.
    ASSERT_TRUE(game.WaitActive("ConsentDialog/GDPR", 3));
    game.Wait(1);
    EXPECT_EQ(ds::app::ScriptDriver::FindView("SandboxAd"), nullptr);
    ASSERT_TRUE(game.Tap("ConsentDialog/GDPR/Panel/Check"));
    ASSERT_TRUE(game.Tap("ConsentDialog/GDPR/Panel/OK"));

    // Launch: the app-open card over the splash; closing it starts the game.
    ASSERT_TRUE(game.WaitActive("SandboxAd/Close", 5));
    game.Shot(std::string(DS_TEST_BINARY_DIR) + "/ads_session_launch.png");
    ASSERT_NE(KZ_UserDataManager::instance, nullptr);
    EXPECT_FALSE(KZ_UserDataManager::instance->isGameStarted);
    ASSERT_TRUE(WatchAndClose(game, 0.2));
    EXPECT_TRUE(KZ_UserDataManager::instance->isGameStarted);
    game.Wait(2);
    EXPECT_NE(ds::app::ScriptDriver::FindView("SandboxBanner/Bar"), nullptr);
    KZ_AdsController* ads = Ads();
    ASSERT_NE(ads, nullptr);

    // A paced interstitial once the first 20 s have passed.
    game.Wait(21 - ds::Time::time());
    ASSERT_TRUE(ads->adNetwork->IsInter());
    KZ_GameService::instance->ShowAdInter("tab_item");
    ASSERT_TRUE(WatchAndClose(game, 1.2));
    EXPECT_FALSE(ads->IsAdShowed());  // the resume after it cleared the flag

    // Rewarded videos: watched to the end pays; closed early does not.
    int rewards = 0;
    ads->ShowVideo("daily_quest", nullptr, nullptr, [&] { ++rewards; });
    ASSERT_TRUE(WatchAndClose(game, 1.3));
    EXPECT_EQ(rewards, 1);
    game.Wait(1);
    ads->ShowVideo("daily_quest", nullptr, nullptr, [&] { ++rewards; });
    ASSERT_TRUE(WatchAndClose(game, 0.3));
    EXPECT_EQ(rewards, 1);

    // The rewarded-interstitial offer counts down and starts the ad.
    int coinsBefore = KZ_GameData::coin();
    ads->adNetwork->LoadRewardedInter();
    game.Wait(1);
    ASSERT_TRUE(ads->adNetwork->IsRewardInterReady());
    KZ_GameService::instance->ShowRewardedInterPopup();
    game.Wait(1);
    game.Shot(std::string(DS_TEST_BINARY_DIR) + "/ads_session_offer.png");
    ASSERT_TRUE(WatchAndClose(game, 1.3));
    game.Wait(0.5);

    // The player leaves and comes back: the app-open card again.
    ds::Engine::Get().SetPaused(true);
    ds::Engine::Get().SetPaused(false);
    ASSERT_TRUE(WatchAndClose(game, 0.3));

    // No fill: the loading overlay says the reward is not ready, and nothing is paid.
    ds::SandboxAdSettings noFill = sandbox->settings();
    noFill.fill = 0;
    sandbox->SetSettings(noFill);
    game.Wait(1);
    bool spentLoadedVideo = ads->adNetwork->IsVideo();
    if (spentLoadedVideo) {  // the one loaded before the switch goes first
        ads->ShowVideo("daily_quest", nullptr, nullptr, [] {});
        ASSERT_TRUE(WatchAndClose(game, 0.2));
    }
    ads->ShowVideo("popup_more_coin", nullptr, nullptr, [&] { ++rewards; });
    KZ_VideoLoadingPopup* overlay = KZ_VideoLoadingPopup::Instance();
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(overlay->loadingPanel->activeInHierarchy());
    game.Wait(3.2);
    EXPECT_EQ(overlay->txtTitle->text(), overlay->notReadyText);
    game.Wait(1.5);
    EXPECT_FALSE(overlay->loadingPanel->activeInHierarchy());
    EXPECT_EQ(rewards, 1);

    // No ads: the banner goes and interstitials stop; rewarded videos still work.
    noFill.fill = 1;
    sandbox->SetSettings(noFill);
    ads->OnRemoveAds();
    ads->adNetwork->LoadVideo();
    game.Wait(1.5);
    EXPECT_EQ(ds::app::ScriptDriver::FindView("SandboxBanner"), nullptr);
    KZ_GameService::instance->ShowAdInter("popup_hide");
    game.Wait(0.5);
    EXPECT_EQ(ds::app::ScriptDriver::FindView("SandboxAd"), nullptr);
    ads->ShowVideo("daily_quest", nullptr, nullptr, [&] { ++rewards; });
    ASSERT_TRUE(WatchAndClose(game, 1.3));
    EXPECT_EQ(rewards, 2);

    std::filesystem::path journal = game.dataDir() / "analytics.jsonl";
    std::error_code ec;
    std::filesystem::copy_file(journal,
                               std::string(DS_TEST_BINARY_DIR) + "/ads_session_analytics.jsonl",
                               std::filesystem::copy_options::overwrite_existing, ec);
    std::vector<std::string> events = Events(journal);
    EXPECT_EQ(CountOf(events, "ad_open_show"), 2);
    EXPECT_EQ(CountOf(events, "ad_banner_load"), 1);
    EXPECT_EQ(CountOf(events, "ad_inter_show"), 1);
    EXPECT_EQ(CountOf(events, "ad_video_show"), spentLoadedVideo ? 4 : 3);
    EXPECT_EQ(CountOf(events, "ad_video_reward"), 2);
    EXPECT_EQ(CountOf(events, "ad_interreward_show"), 1);
    EXPECT_EQ(CountOf(events, "ad_interreward_paid"), 1);
    EXPECT_EQ(CountOf(events, "popup_video_not_ready"), 1);
    EXPECT_EQ(CountOf(events, "popup_rewardinter_coinreward") +
                  CountOf(events, "popup_rewardinter_unlockitem"),
              1);
    EXPECT_GE(CountOf(events, "paid_ad_impression"), 9);
    if (CountOf(events, "popup_rewardinter_coinreward") == 1) {
        EXPECT_EQ(KZ_GameData::coin(), coinsBefore + 1000);
    }
}

}  // namespace
