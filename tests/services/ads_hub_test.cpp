// The hub's ad entry points: which full-screen format is preloaded and shown for a given
// rewarded_inter_percent, and what a resume does after the game's own full-screen ad.
#include "AdsTestEnv.h"
#include "services/ads/KZ_AppOpenAdManager.h"

namespace ads_test {
namespace {

using ds::AdFormat;

class AdsHubTest : public AdsTestEnv {};

TEST_F(AdsHubTest, PreloadFollowsTheRewardedInterPercentAtItsEnds) {
    // Past the ends the percent keeps its meaning: 150 always, -20 never.
    for (int percent : {0, 100, 150, -20}) {
        SCOPED_TRACE("percent " + std::to_string(percent));
        MakeController();
        for (int i = 0; i < 40; ++i) {
            KZ_AdEntryPoints::CheckAdInter(ads.get(), percent);
            // Fail whatever was asked for so the next preload asks again.
            for (AdFormat f : {AdFormat::Interstitial, AdFormat::RewardedInterstitial})
                if (ds::FakeAdNetwork::Ad* a = fake->Last(f); a && a->loading) a->FailLoad();
            Drain();
        }
        int inter = fake->Created(AdFormat::Interstitial);
        int rewarded = fake->Created(AdFormat::RewardedInterstitial);
        EXPECT_EQ(inter, percent <= 0 ? 40 : 0);
        EXPECT_EQ(rewarded, percent >= 100 ? 40 : 0);
        ads.reset();
        fake->ads.clear();
    }
    EXPECT_FALSE(LinesWith("config_rewardedInterPercent: 100").empty());
}

TEST_F(AdsHubTest, WithBothReadyThePercentPicksTheInterstitialOrTheOffer) {
    struct Case {
        int percent;
        bool inter, rewarded;
        int wantInterShows, wantPopups, wantExtraLoads;
    };
    const Case cases[] = {
        {0, true, true, 1, 0, 0},  {100, true, true, 0, 1, 0},  {100, true, false, 1, 0, 0},
        {0, false, true, 0, 1, 0}, {50, false, false, 0, 0, 1},  // neither: a preload starts,
                                                                 // nothing shows
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("percent " + std::to_string(c.percent) + (c.inter ? " inter" : "") +
                     (c.rewarded ? " rewarded" : ""));
        fake->ads.clear();
        MakeController();
        if (c.inter) LoadReady(AdFormat::Interstitial);
        if (c.rewarded) LoadReady(AdFormat::RewardedInterstitial);
        RunUntil(ds::Time::time() + 30);
        int popups = 0;
        KZ_AdEntryPoints::ShowAdInter(ads.get(), c.percent, "tab_item", [&] { ++popups; });
        ds::FakeAdNetwork::Ad* inter = fake->Last(AdFormat::Interstitial);
        EXPECT_EQ(inter ? inter->showCalls : 0, c.wantInterShows);
        EXPECT_EQ(popups, c.wantPopups);
        int created =
            fake->Created(AdFormat::Interstitial) + fake->Created(AdFormat::RewardedInterstitial);
        EXPECT_EQ(created, (c.inter ? 1 : 0) + (c.rewarded ? 1 : 0) + c.wantExtraLoads);
        ads.reset();
    }
}

TEST_F(AdsHubTest, NothingIsShownBeforeTheInterstitialTimeEvenWithBothReady) {
    MakeController();
    LoadReady(AdFormat::Interstitial);
    LoadReady(AdFormat::RewardedInterstitial);
    int popups = 0;
    RunUntil(4);  // nextTimeShowInter starts at 5 s
    KZ_AdEntryPoints::ShowAdInter(ads.get(), 100, "popup_hide", [&] { ++popups; });
    EXPECT_EQ(popups, 0);
    RunUntil(5);
    KZ_AdEntryPoints::ShowAdInter(ads.get(), 100, "popup_hide", [&] { ++popups; });
    EXPECT_EQ(popups, 1);  // the offer needs only the time condition
}

TEST_F(AdsHubTest, ResumeRightAfterTheGamesOwnAdShowsNoAppOpenAdAndClearsTheFlag) {
    MakeController();
    KZ_AdsHooks::hooks().isGameStarted = [] { return true; };
    std::unique_ptr<KZ_AppOpenAdManager> appOpen = KZ_AdEntryPoints::InitAppOpenAd(20);
    ds::FakeAdNetwork::Ad* openAd = fake->Last(AdFormat::AppOpen);
    ASSERT_NE(openAd, nullptr);
    openAd->SucceedLoad();
    Drain();
    EXPECT_TRUE(appOpen->firstShowed);  // the game was already running: no launch ad
    EXPECT_EQ(openAd->showCalls, 0);

    ds::FakeAdNetwork::Ad* inter = LoadReady(AdFormat::Interstitial);
    RunUntil(25);
    ads->ShowInter("battle_back");
    ASSERT_EQ(inter->showCalls, 1);
    KZ_AdEntryPoints::OnApplicationPause(true, ads.get(), appOpen.get());
    inter->Close();
    Drain();
    KZ_AdEntryPoints::OnApplicationPause(false, ads.get(), appOpen.get());
    EXPECT_EQ(openAd->showCalls, 0);
    EXPECT_FALSE(ads->IsAdShowed());

    // The next resume is the player's own: the app-open ad shows.
    KZ_AdEntryPoints::OnApplicationPause(false, ads.get(), appOpen.get());
    EXPECT_EQ(openAd->showCalls, 1);
    EXPECT_EQ(Count("ad_open_show"), 1);
}

TEST_F(AdsHubTest, ResumeBeforeTheAppOpenManagerExistsDoesNothing) {
    MakeController();
    ads->SetIsAdShowed(true);
    KZ_AdEntryPoints::OnApplicationPause(false, ads.get(), nullptr);
    EXPECT_TRUE(ads->IsAdShowed());  // untouched until the manager exists
}

TEST_F(AdsHubTest, AControllerOfAnotherKindMakesThePreloadAndTheRequestDoNothing) {
    KZ_AdsControllerBase stub;
    int popups = 0;
    KZ_AdEntryPoints::CheckAdInter(&stub, 0);
    KZ_AdEntryPoints::ShowAdInter(&stub, 100, "tab_item", [&] { ++popups; });
    EXPECT_TRUE(fake->ads.empty());
    EXPECT_EQ(popups, 0);
}

}  // namespace
}  // namespace ads_test
