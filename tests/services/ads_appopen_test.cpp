// The app-open ad at launch (load success, failure, no answer before the game's own fallback),
// with ads removed, and on later resumes.
#include "AdsTestEnv.h"
#include "services/ads/KZ_AppOpenAdManager.h"

namespace ads_test {
namespace {

using ds::AdFormat;

// Drives one app-open ad manager against the fake ad network on a manual clock. SetUp wires the
// game hooks to this fixture, makes the controller, waits 0.1 s and then makes the manager, which
// asks for its first ad at once; a test answers that load, drains the dispatcher and checks
// whether the game started or the ad was shown. gameStarted is shared with the code under test
// through the hooks, so setting it in a test plays the part of a start from elsewhere. The game is
// started through the dispatcher, which is why those expectations follow a Drain().
class AdsAppOpenTest : public AdsTestEnv {
  protected:
    void SetUp() override {
        AdsTestEnv::SetUp();
        KZ_AdsHooks::hooks().isGameStarted = [this] { return gameStarted; };
        KZ_AdsHooks::hooks().startGame = [this] {
            ++startGameCalls;
            gameStarted = true;
        };
        MakeController();
        RunUntil(0.1);  // the hub makes the manager 0.1 s after start-up
        appOpen = KZ_AdEntryPoints::InitAppOpenAd(30);
    }
    void TearDown() override {
        // The manager is destroyed before the base fixture takes down what it was built on.
        appOpen.reset();
        AdsTestEnv::TearDown();
    }
    ds::FakeAdNetwork::Ad* Current() const { return fake->Last(AdFormat::AppOpen); }

    std::unique_ptr<KZ_AppOpenAdManager> appOpen;
    bool gameStarted = false;
};

TEST_F(AdsAppOpenTest, ALaunchAdOverTheSplashStartsTheGameWhenDismissed) {
    ds::FakeAdNetwork::Ad* ad = Current();
    ASSERT_NE(ad, nullptr);
    EXPECT_EQ(ad->adUnitId(), KZ_AppOpenAdManager::kAdUnitId);  // no test id for app-open
    EXPECT_EQ(fake->appOpenOrientation, ds::AdOrientation::Portrait);
    Wait(1);
    ad->SucceedLoad();
    Drain();
    EXPECT_EQ(ad->showCalls, 1);
    // The show event comes ahead of the load event, so the launch ad is presented from within the
    // handling of its load; it is logged on the request to show, before the ad opens.
    EXPECT_EQ(ads_analytics->Names(),
              (std::vector<std::string>{"ad_open_show", "ad_open_load_success"}));
    ad->Open();
    ad->Pay(4000);
    EXPECT_TRUE(appOpen->isShowingAppOpenAd);
    EXPECT_EQ(startGameCalls, 0);

    Wait(3);
    ad->Close();
    EXPECT_FALSE(appOpen->isShowingAppOpenAd);
    Drain();
    EXPECT_EQ(startGameCalls, 1);
    EXPECT_TRUE(appOpen->firstShowed);
    EXPECT_TRUE(ad->destroyed);
    // The ad closes at 0.1 + 1 + 3 = 4.1 s and the interval counts from the close, so the next
    // show is due at 34.1 s: the resume at 34 s is refused, the one at 34.2 s shows.
    EXPECT_NEAR(appOpen->nextTimeShow, 4.1 + 30, 0.01);
    EXPECT_FALSE(LinesWith("AppOpenAd dismissed.").empty());
    ASSERT_NE(Current(), ad);  // the next one is on its way
    EXPECT_TRUE(Current()->loading);
    EXPECT_EQ(ads_analytics->Param("paid_ad_impression", "network"), "fake");
    ASSERT_FALSE(attribution->revenues.empty());
    EXPECT_EQ(attribution->revenues.back().extra.front().name, "ad_type");

    // The next ad comes back only after the interval.
    Current()->SucceedLoad();
    Drain();
    EXPECT_EQ(Current()->showCalls, 0);  // loaded after the launch step: held for a resume
    RunUntil(34);
    KZ_AdEntryPoints::OnApplicationPause(false, ads.get(), appOpen.get());
    EXPECT_EQ(Current()->showCalls, 0);
    RunUntil(34.2);
    KZ_AdEntryPoints::OnApplicationPause(false, ads.get(), appOpen.get());
    EXPECT_EQ(Current()->showCalls, 1);
    Current()->Close();
    Drain();
    EXPECT_EQ(startGameCalls, 1);  // only the launch ad starts the game
}

TEST_F(AdsAppOpenTest, ALoadFailureOnTheSplashStartsTheGameAndEndsAppOpenAds) {
    ds::FakeAdNetwork::Ad* ad = Current();
    ad->FailLoad("Request timed out.");
    EXPECT_EQ(startGameCalls, 0);  // only through the main thread
    Drain();
    EXPECT_EQ(startGameCalls, 1);
    EXPECT_EQ(ads_analytics->Param("ad_open_load_failed", "ad_open_failed_message"),
              "Request timed out.");
    EXPECT_EQ(fake->Created(AdFormat::AppOpen), 1);  // never retried in the run
    KZ_AdEntryPoints::OnApplicationPause(false, ads.get(), appOpen.get());
    EXPECT_EQ(Count("ad_open_show"), 0);
}

TEST_F(AdsAppOpenTest, ALoadFailureAfterTheSplashLeavesTheGameAlone) {
    // Out of the splash scene a failed load is still logged but no longer starts the game.
    engine->scenes().LoadSceneNow(KZ_SceneType::main);
    Current()->FailLoad();
    Drain();
    EXPECT_EQ(startGameCalls, 0);
    EXPECT_EQ(Count("ad_open_load_failed"), 1);
}

TEST_F(AdsAppOpenTest, AnAdThatAnswersAfterTheFallbackStartedTheGameOnlyEndsTheLaunchStep) {
    Wait(5);
    gameStarted = true;  // the user data manager's own 5 s start
    Wait(2);
    Current()->SucceedLoad();
    Drain();
    EXPECT_TRUE(appOpen->firstShowed);
    EXPECT_EQ(Current()->showCalls, 0);
    EXPECT_EQ(startGameCalls, 0);
    EXPECT_EQ(Count("ad_open_load_success"), 1);
}

TEST_F(AdsAppOpenTest, WithAdsRemovedTheLaunchAdStartsTheGameAndNoneShowsAgain) {
    // Ads are removed while the launch ad is already in flight, so its answer still has to end the
    // launch step: the game starts, the ad stays unshown.
    KZ_ServiceData::SetNoAds(true);
    Current()->SucceedLoad();
    Drain();
    EXPECT_EQ(Current()->showCalls, 0);
    EXPECT_EQ(startGameCalls, 1);
    EXPECT_FLOAT_EQ(appOpen->nextTimeShow, KZ_AppOpenAdManager::kNever);
    EXPECT_EQ(Count("ad_open_load_success"), 0);
    KZ_AdEntryPoints::OnApplicationPause(false, ads.get(), appOpen.get());
    EXPECT_EQ(Count("ad_open_show"), 0);
}

TEST_F(AdsAppOpenTest, AFailedPresentDropsTheAdWithoutANewLoad) {
    // A running game makes the loaded ad wait for a resume; no ad has closed yet, so the interval
    // doesn't hold back the first one.
    gameStarted = true;
    Current()->SucceedLoad();
    Drain();
    ds::FakeAdNetwork::Ad* ad = Current();
    KZ_AdEntryPoints::OnApplicationPause(false, ads.get(), appOpen.get());
    ASSERT_EQ(ad->showCalls, 1);
    ad->FailShow();
    Drain();
    EXPECT_EQ(appOpen->appOpenAd, nullptr);
    EXPECT_TRUE(ad->destroyed);
    EXPECT_EQ(fake->Created(AdFormat::AppOpen), 1);
}

}  // namespace
}  // namespace ads_test
