// Interstitial pacing on the manual clock, the ad counters and the no-ads rules.
#include "AdsTestEnv.h"

namespace ads_test {
namespace {

using ds::AdFormat;

// Checks when full-screen ads may show by moving the clock to just before a limit and then onto
// it. A typical test sets the remote values, makes the controller, readies an ad on the fake
// network, shows and closes it, drains the dispatcher and then reads nextTimeShowInter, which the
// close of an interstitial, a rewarded video or a rewarded interstitial pushes forward. Remote and
// asset settings are put in place before MakeController(), and the view counters and the no-ads
// flag live in KZ_ServiceData rather than in the controller.
class AdsPacingTest : public AdsTestEnv {};

TEST_F(AdsPacingTest, NoInterstitialBeforeTheFirstShowSecondEvenWhenLoaded) {
    MakeController();
    ds::FakeAdNetwork::Ad* inter = LoadReady(AdFormat::Interstitial);
    ASSERT_NE(inter, nullptr);
    ASSERT_TRUE(service().IsInter());

    // The limit itself counts as allowed: 19 s is refused, 20 s shows. A refused request leaves
    // IsAdShowed() false, so a later resume isn't taken for the return from an ad.
    RunUntil(19);
    ads->ShowInter("tab_item");
    EXPECT_EQ(inter->showCalls, 0);
    EXPECT_FALSE(ads->IsAdShowed());

    RunUntil(20);
    ads->ShowInter("tab_item");
    EXPECT_EQ(inter->showCalls, 1);
    EXPECT_TRUE(ads->IsAdShowed());
}

TEST_F(AdsPacingTest, AskingWithNothingLoadedStartsOneLoadAndShowsNothing) {
    MakeController();
    RunUntil(25);
    ads->ShowInter("battle_back");
    ads->ShowInter("battle_back");
    EXPECT_EQ(fake->Created(AdFormat::Interstitial), 1);  // the second ask sees it in flight
    EXPECT_EQ(fake->Last(AdFormat::Interstitial)->showCalls, 0);
    EXPECT_FALSE(ads->IsAdShowed());
}

TEST_F(AdsPacingTest, AClosedInterstitialBlocksTheNextForTheInterval) {
    remoteConfig.interTimestep = 30;
    MakeController();
    ds::FakeAdNetwork::Ad* first = LoadReady(AdFormat::Interstitial);
    RunUntil(21);
    ads->ShowInter("tab_item");
    ASSERT_EQ(first->showCalls, 1);
    Wait(4);  // closed at 25 s
    first->Open();
    first->Close();
    Drain();
    EXPECT_EQ(Count("ad_inter_show"), 1);
    EXPECT_EQ(ads_analytics->Param("ad_inter_show", "ad_inter_position"), "tab_item");
    EXPECT_EQ(KZ_ServiceData::interCount(), 1);
    EXPECT_EQ(checkAdInterCalls, 1);  // the hub is asked to preload after every close
    // Counted from the close, not the show: 25 + 30 = 55, where the show at 21 s would give 51.
    EXPECT_FLOAT_EQ(ads->nextTimeShowInter, 55);

    ds::FakeAdNetwork::Ad* second = LoadReady(AdFormat::Interstitial);
    ASSERT_NE(second, first);
    RunUntil(54.9);
    EXPECT_FALSE(ads->IsShowInterWhenCheckTime());
    ads->ShowInter("tab_item");
    EXPECT_EQ(second->showCalls, 0);
    RunUntil(55);
    ads->ShowInter("tab_item");
    EXPECT_EQ(second->showCalls, 1);
}

TEST_F(AdsPacingTest, ARewardedVideoCloseBlocksInterstitialsForTheVideoPause) {
    remoteConfig.interTimestep = 20;
    remoteConfig.interVideoTimestep = 35;
    MakeController();
    ds::FakeAdNetwork::Ad* video = LoadReady(AdFormat::Rewarded);
    RunUntil(30);
    ads->ShowVideo("daily_quest", nullptr, nullptr, [] {});
    ASSERT_EQ(video->showCalls, 1);
    video->Close();
    Drain();
    // The video pause applies from the close: 30 + 35 = 65; the interstitial interval would give
    // 50.
    EXPECT_FLOAT_EQ(ads->nextTimeShowInter, 65);
    EXPECT_EQ(KZ_ServiceData::videoCount(), 1);
    EXPECT_EQ(fake->Created(AdFormat::Rewarded), 2);  // the next video is asked for at once

    ds::FakeAdNetwork::Ad* inter = LoadReady(AdFormat::Interstitial);
    RunUntil(64.9);
    ads->ShowInter("dollmaker_back");
    EXPECT_EQ(inter->showCalls, 0);
    RunUntil(65);
    ads->ShowInter("dollmaker_back");
    EXPECT_EQ(inter->showCalls, 1);
}

TEST_F(AdsPacingTest, ARewardedInterstitialDismissLeavesTheVideoPauseNotTheInterval) {
    remoteConfig.interTimestep = 20;
    remoteConfig.interVideoTimestep = 35;
    MakeController();
    ds::FakeAdNetwork::Ad* rewardedInter = LoadReady(AdFormat::RewardedInterstitial);
    ASSERT_TRUE(service().IsRewardInterReady());
    RunUntil(30);
    // The test goes straight to the service, so it sets the reward handler itself before the show.
    service().rewardVideoHandler = [] {};
    service().ShowRewardedInter();
    ASSERT_EQ(rewardedInter->showCalls, 1);
    rewardedInter->Close();
    Drain();
    EXPECT_FLOAT_EQ(ads->nextTimeShowInter, 65);
    EXPECT_FALSE(service().IsRewardInterReady());
    EXPECT_EQ(KZ_ServiceData::videoCount(), 1);  // a rewarded interstitial counts as a video
    EXPECT_EQ(checkAdInterCalls, 1);
}

TEST_F(AdsPacingTest, AdCountersLogTheirMilestonesOnly) {
    struct Case {
        int interBefore, videoBefore;
        bool closeInter;  // else a video
        std::vector<std::string> events, attribution;
    };
    // Counts are those before one more view. With 4 and 0 the interstitial count and the total
    // both reach 5; 9 and 30 give 10 and 40, which only analytics hears of; 1 and 3 give 2 and 5,
    // so just the total is a milestone; 54 and 50 become 55 and 51, which log nothing. The two
    // services use different word orders in their event names.
    const Case cases[] = {
        {4,
         0,
         true,
         {"campaign_ad_inter_view_5", "campaign_ad_total_view_5"},
         {"campaign_ad_view_inter_5", "campaign_ad_view_total_5"}},
        {0,
         29,
         false,
         {"campaign_ad_video_view_30", "campaign_ad_total_view_30"},
         {"campaign_ad_view_video_30", "campaign_ad_view_total_30"}},
        {9, 30, true, {"campaign_ad_inter_view_10", "campaign_ad_total_view_40"}, {}},
        {1, 3, true, {"campaign_ad_total_view_5"}, {"campaign_ad_view_total_5"}},
        {54, 0, true, {}, {}},
        {0, 50, false, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("inter " + std::to_string(c.interBefore) + ", video " +
                     std::to_string(c.videoBefore));
        KZ_ServiceData::SetInterCount(c.interBefore);
        KZ_ServiceData::SetVideoCount(c.videoBefore);
        MakeController();
        // Cleared after the controller is made, so that what came before, earlier cases included,
        // isn't compared.
        ads_analytics->events.clear();
        attribution->events.clear();
        if (c.closeInter) {
            // Calls the counting step directly, so no ad has to be loaded or closed.
            ads->OnShowInter();
        } else {
            ads->OnShowVideo();
        }
        std::vector<std::string> names;
        for (const std::string& n : ads_analytics->Names())
            if (n.rfind("campaign_", 0) == 0) names.push_back(n);
        EXPECT_EQ(names, c.events);
        EXPECT_EQ(attribution->events, c.attribution);
    }
}

TEST_F(AdsPacingTest, NoAdsStopsBannerInterstitialsAndPreloadsButNotRewardedVideos) {
    KZ_ServiceData::SetNoAds(true);
    rewardedInterPercent = 0;
    MakeController();
    EXPECT_TRUE(ads->isNoAds);

    ads->ShowBanner();
    EXPECT_TRUE(fake->banners.empty());
    RunUntil(30);
    ads->ShowInter("tab_item");
    // The two percents cover both branches: 0 would preload an interstitial, 100 a rewarded
    // interstitial.
    KZ_AdEntryPoints::CheckAdInter(ads.get(), 0);
    KZ_AdEntryPoints::CheckAdInter(ads.get(), 100);
    EXPECT_EQ(fake->Created(AdFormat::Interstitial), 0);
    EXPECT_EQ(fake->Created(AdFormat::RewardedInterstitial), 0);
    // The hub's request still runs the pacing test and, with nothing ready, asks for a preload,
    // which again does nothing.
    bool popup = false;
    KZ_AdEntryPoints::ShowAdInter(ads.get(), 0, "popup_hide", [&] { popup = true; });
    EXPECT_FALSE(popup);
    EXPECT_EQ(fake->Created(AdFormat::Interstitial), 0);

    int rewards = 0;
    // Rewarded videos keep their whole path with ads removed: load, show, and one reward after the
    // drain.
    ds::FakeAdNetwork::Ad* video = LoadReady(AdFormat::Rewarded);
    ads->ShowVideo("wish_unlock_ad_reward", nullptr, nullptr, [&] { ++rewards; });
    ASSERT_EQ(video->showCalls, 1);
    video->Earn();
    video->Close();
    Drain();
    EXPECT_EQ(rewards, 1);
}

TEST_F(AdsPacingTest, RemovingAdsTakesTheBannerDownAndStoresTheFlag) {
    MakeController();
    ads->ShowBanner();
    ASSERT_EQ(fake->banners.size(), 1u);
    ds::FakeAdNetwork::Banner* banner = fake->LastBanner();
    EXPECT_EQ(banner->position, ds::AdPosition::Bottom);
    EXPECT_EQ(banner->adUnitId(), fake->TestAdUnitIds().banner);  // test ids on

    // Removing ads acts at once on the banner already up, and the next ShowBanner() then does
    // nothing, so the banner count stays at 1.
    ads->OnRemoveAds();
    EXPECT_TRUE(banner->destroyed);
    EXPECT_TRUE(KZ_ServiceData::noAds());
    ads->ShowBanner();
    EXPECT_EQ(fake->banners.size(), 1u);
}

TEST_F(AdsPacingTest, TheTestFlagReplacesProductionIdsAndTheAssetIdsApplyWithoutIt) {
    // Production ids are set while the fixture's test flag is still on, so the requests must carry
    // the network's test ids instead.
    config.interId.SetID("prod/inter");
    config.rewardedId.SetID("prod/rewarded");
    MakeController();
    service().LoadInter();
    EXPECT_EQ(fake->Last(AdFormat::Interstitial)->adUnitId(), "fake/inter");
    EXPECT_EQ(fake->Last(AdFormat::Rewarded), nullptr);  // the video waits for the SDK start
    fake->CompleteInit();
    Drain();
    ASSERT_NE(fake->Last(AdFormat::Rewarded), nullptr);
    EXPECT_EQ(fake->Last(AdFormat::Rewarded)->adUnitId(), "fake/rewarded");

    // The old controller is released before the flag changes; the second one is made with it off
    // and sends the asset id.
    ads.reset();
    config.enableTestID = false;
    MakeController();
    service().LoadInter();
    EXPECT_EQ(fake->Last(AdFormat::Interstitial)->adUnitId(), "prod/inter");
}

TEST_F(AdsPacingTest, TheFirstBannerResultIsLoggedOnceAndEveryLoadResizesTheBar) {
    std::vector<float> heights;
    KZ_AdsHooks::hooks().refreshHeightBannerBG = [&](float h) { heights.push_back(h); };
    KZ_AdsHooks::hooks().isBannerBottom = [] { return false; };
    MakeController();
    ads->ShowBanner();
    ds::FakeAdNetwork::Banner* banner = fake->LastBanner();
    EXPECT_EQ(banner->position, ds::AdPosition::Top);
    // The error flag follows the latest result, while ad_banner_load keeps the first, so the
    // success after this failure clears the flag but adds no second event. Only the success
    // carries a height, hence a single entry.
    banner->FailLoad();
    Drain();
    EXPECT_TRUE(service().IsLoadBannerError());
    banner->SucceedLoad(150);
    Drain();
    EXPECT_FALSE(service().IsLoadBannerError());
    EXPECT_EQ(Count("ad_banner_load"), 1);
    EXPECT_EQ(ads_analytics->Param("ad_banner_load", "ad_banner_load_result"), "failed");
    EXPECT_EQ(heights, std::vector<float>{150});

    banner->Tap();
    Drain();
    EXPECT_EQ(Count("ad_banner_show"), 1);
}

}  // namespace
}  // namespace ads_test
