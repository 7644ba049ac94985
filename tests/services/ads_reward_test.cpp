// Rewards are paid only inside the completion callbacks, once per ad; the video-loading
// overlay, the rewarded-interstitial offer and the watch-video popup.
#include "AdsTestEnv.h"
#include "core/KZ_GameData.h"
#include "doll/KZ_LockedItemScriptable.h"
#include "platform/scene/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "services/ads/AdsPrefabs.h"
#include "services/ads/KZ_PopupInterReward.h"
#include "services/ads/KZ_PopupWatchVideo.h"
#include "services/ads/KZ_VideoLoadingPopup.h"

namespace ads_test {
namespace {

using ds::AdFormat;

// Follows each ad from the request to the reward and checks that nothing is paid early, twice or
// for an unwatched ad. Earn() is the network's reward report, Pay() only its revenue event and
// Close() the dismissal; a test fires them in turn and drains the dispatcher before it counts
// rewards. Popups are instantiated inactive from registered prefabs under the fixture's canvas and
// start their work on SetActive(true). Tests on this fixture make their own controller; the
// derived offer fixture makes one in its SetUp.
class AdsRewardTest : public AdsTestEnv {
  protected:
    void SetUp() override {
        AdsTestEnv::SetUp();
        AdsPrefabs::RegisterPrefabs();
        canvas = engine->scenes().GetActiveScene()->CreateRoot("Canvas");
        canvas->AddComponent<ds::Canvas>();
    }
    void TearDown() override {
        // Cached templates are dropped before the base fixture tears down, so none is carried into
        // the next test.
        ds::Resources::ClearCache();
        AdsTestEnv::TearDown();
    }
    // An instance of a registered popup template under the test canvas (still inactive).
    ds::View* Popup(const char* path) {
        // EXPECT_NE doesn't stop the test, so a missing prefab is returned as null and the caller
        // has to check.
        const ds::View* prefab = ds::Resources::LoadPrefab(path);
        EXPECT_NE(prefab, nullptr);
        return prefab ? ds::Instantiate(prefab, canvas) : nullptr;
    }
    // A missing text yields a marker instead of a null access, so a comparison fails with a
    // readable message.
    static std::string TextOf(const ds::Ref<ds::Text>& t) { return t ? t->text() : "<none>"; }

    ds::View* canvas = nullptr;
};

TEST_F(AdsRewardTest, AVideoPaysOnlyWhenWatchedToTheEndAndOnlyOnce) {
    MakeController();
    RunUntil(30);
    struct Case {
        const char* name;
        int earnReports;
        int wantRewards;
    };
    // Two reward reports still want one reward, since payment is per ad, not per report; none at
    // all means an early close, which triggers rewardMissed once instead.
    const Case cases[] = {
        {"closed before the end", 0, 0}, {"watched", 1, 1}, {"reported twice", 2, 1}};
    int missed = 0;
    KZ_AdsHooks::hooks().rewardMissed = [&] { ++missed; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        missed = 0;
        ads_analytics->events.clear();
        ds::FakeAdNetwork::Ad* video = LoadReady(AdFormat::Rewarded);
        int rewards = 0, opens = 0, closes = 0;
        ads->ShowVideo(
            "daily_quest", [&] { ++opens; }, [&] { ++closes; }, [&] { ++rewards; });
        ASSERT_EQ(video->showCalls, 1);
        EXPECT_TRUE(ads->IsAdShowed());
        video->Open();
        video->Pay(25000);
        Drain();
        EXPECT_EQ(rewards, 0);  // on screen and paid for, but not watched yet
        for (int i = 0; i < c.earnReports; ++i) video->Earn();
        video->Close();
        Drain();
        EXPECT_EQ(rewards, c.wantRewards);
        EXPECT_EQ(missed, c.wantRewards == 0 ? 1 : 0) << "an early close is explained, once";
        EXPECT_EQ(opens, 1);
        EXPECT_EQ(closes, 1);
        EXPECT_EQ(Count("ad_video_show"), 1);
        EXPECT_EQ(Count("ad_video_reward"), c.wantRewards);
        EXPECT_EQ(ads_analytics->Param("ad_video_show", "screen_name"), "daily_quest");
        EXPECT_EQ(Count("paid_ad_impression"), 1);
        // A late repeat after the close pays nothing either.
        video->Earn();
        Drain();
        EXPECT_EQ(rewards, c.wantRewards);
    }
    // The hook refers to a local of this test, so it is taken out before that variable goes away.
    KZ_AdsHooks::hooks().rewardMissed = nullptr;
    ASSERT_FALSE(attribution->revenues.empty());
    // Pay() takes millionths of a currency unit: 25000 / 1000000 = 0.025.
    EXPECT_DOUBLE_EQ(attribution->revenues.back().revenue, 0.025);
    EXPECT_EQ(attribution->revenues.back().extra.front().name, "ad_type");
}

TEST_F(AdsRewardTest, ARewardedInterstitialPaysOnItsRewardNotOnItsPaidEvent) {
    MakeController();
    for (int earnReports : {0, 2}) {
        SCOPED_TRACE(std::to_string(earnReports) + " reward reports");
        ads_analytics->events.clear();
        ds::FakeAdNetwork::Ad* ad = LoadReady(AdFormat::RewardedInterstitial);
        int rewards = 0;
        service().rewardVideoHandler = [&] { ++rewards; };
        service().ShowRewardedInter();
        ASSERT_EQ(ad->showCalls, 1);
        ad->Open();
        ad->Pay();
        Drain();
        EXPECT_EQ(rewards, 0);
        // The two passes cover both ends: without a report the revenue event alone pays nothing,
        // and two reports pay once.
        for (int i = 0; i < earnReports; ++i) ad->Earn();
        ad->Close();
        Drain();
        EXPECT_EQ(rewards, earnReports > 0 ? 1 : 0);
        EXPECT_EQ(Count("ad_interreward_show"), 1);
        EXPECT_EQ(Count("ad_interreward_paid"), earnReports > 0 ? 1 : 0);
        EXPECT_EQ(Count("paid_ad_impression"), 1);
    }
}

TEST_F(AdsRewardTest, AVideoThatIsNotReadyWaitsOnTheOverlayAndFailsWithoutPaying) {
    MakeController();
    RunUntil(1);
    int rewards = 0;
    ads->ShowVideo("popup_more_coin", nullptr, nullptr, [&] { ++rewards; });
    KZ_VideoLoadingPopup* overlay = KZ_VideoLoadingPopup::Instance();
    ASSERT_NE(overlay, nullptr);
    ds::View* panel = overlay->loadingPanel.get();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(TextOf(overlay->txtTitle), "Loading...");
    ds::FakeAdNetwork::Ad* video = fake->Last(AdFormat::Rewarded);
    ASSERT_NE(video, nullptr);  // the overlay asked for a load
    EXPECT_TRUE(video->loading);

    // Within 3.05 s of the request the overlay gives up and changes its title, but stays up for a
    // moment; by 4.55 s it is gone. The load that succeeds in between is left unshown, because its
    // request has already ended.
    Wait(3.05);
    EXPECT_EQ(TextOf(overlay->txtTitle), "Reward is not ready\nTry again");
    EXPECT_EQ(Count("popup_video_not_ready"), 1);
    EXPECT_TRUE(panel->activeSelf());
    video->SucceedLoad();  // too late for this request
    Wait(1.5);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(video->showCalls, 0);
    EXPECT_EQ(rewards, 0);
}

TEST_F(AdsRewardTest, AVideoThatLoadsWhileTheOverlayWaitsIsShownWithTheRequestsCallbacks) {
    MakeController();
    int rewards = 0;
    ads->ShowVideo("wish_unlock_ad_reward", nullptr, nullptr, [&] { ++rewards; });
    KZ_VideoLoadingPopup* overlay = KZ_VideoLoadingPopup::Instance();
    ASSERT_NE(overlay, nullptr);
    ds::FakeAdNetwork::Ad* video = fake->Last(AdFormat::Rewarded);
    Wait(2);
    video->SucceedLoad();
    // The waits add up to 3.1 s, past the point where an unanswered request is given up, so the
    // load must be picked up during the wait and shown with the screen name and reward callback of
    // the original request.
    Wait(1.1);
    EXPECT_EQ(video->showCalls, 1);
    EXPECT_FALSE(overlay->loadingPanel->activeSelf());
    EXPECT_EQ(ads_analytics->Param("ad_video_show", "screen_name"), "wish_unlock_ad_reward");
    video->Earn();
    video->Close();
    Drain();
    EXPECT_EQ(rewards, 1);
}

// Adds the surroundings of the offer popup: a pool of two locked items, hooks that count the item
// popup and the saves, a controller and a clock at 30 s. Each pair in the pool, such as 11 and 3,
// is the key the tests pass to the unlock-state calls.
class AdsOfferTest : public AdsRewardTest {
  protected:
    void SetUp() override {
        AdsRewardTest::SetUp();
        pool.lockedItems = {{{11, 3}, "doll/no_such_dress"}, {{14, 2}, "doll/no_such_hat"}};
        KZ_AdsHooks::hooks().showPopupReceiveItem = [this](const ds::Sprite*) { ++receivedPopups; };
        KZ_AdsHooks::hooks().saveItemsData = [this] { ++saves; };
        MakeController();
        RunUntil(30);
    }
    // Opens the offer the way its holder does.
    KZ_PopupInterReward* Open() {
        ds::View* v = Popup(KZ_PopupInterReward::kPrefab);
        KZ_PopupInterReward* offer = v ? v->GetComponent<KZ_PopupInterReward>() : nullptr;
        if (!offer) return nullptr;
        // The pool is handed over while the popup is inactive, since activation already works out
        // what to offer.
        offer->lockedItemsData = &pool;
        v->SetActive(true);
        return offer;
    }

    KZ_LockedItemScriptable pool;
    int receivedPopups = 0;
    int saves = 0;
};

TEST_F(AdsOfferTest, TheCountdownReadsFiveToZeroAndStartsTheAdAtZero) {
    ds::FakeAdNetwork::Ad* ad = LoadReady(AdFormat::RewardedInterstitial);
    KZ_PopupInterReward* offer = Open();
    ASSERT_NE(offer, nullptr);
    std::vector<std::string> seen{TextOf(offer->txtTimer)};
    // 60 steps of 0.1 s give the 5 s countdown room to finish and end the loop if the ad never
    // starts. Only changes of the text are kept, so each number is expected once.
    for (int i = 0; i < 60 && ad->showCalls == 0; ++i) {
        Step(0.1);
        if (TextOf(offer->txtTimer) != seen.back()) seen.push_back(TextOf(offer->txtTimer));
    }
    std::vector<std::string> want;
    for (int n = 5; n >= 0; --n) want.push_back("Video staring in " + std::to_string(n) + "...");
    EXPECT_EQ(seen, want);
    EXPECT_EQ(ad->showCalls, 1);
    // 30 s from SetUp plus 5 s of countdown; the tolerance covers a step or so of 0.1 s.
    EXPECT_NEAR(ds::Time::time(), 35, 0.15);
    EXPECT_FALSE(service().isVideoRewarded);
    EXPECT_TRUE(ads->IsAdShowed());
}

TEST_F(AdsOfferTest, TheFirstLockedItemIsOfferedAndPaidOnlyOnTheReward) {
    KZ_GameData::SetCharacterItemUnlockState(11, 3, 1);  // the first is owned already
    ds::FakeAdNetwork::Ad* ad = LoadReady(AdFormat::RewardedInterstitial);
    KZ_PopupInterReward* offer = Open();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(TextOf(offer->txtDescription), "Watch this video to unlock a new hat");
    Wait(5.1);
    ASSERT_EQ(ad->showCalls, 1);
    ad->Open();
    ad->Pay();
    Drain();
    // The ad has opened and its revenue is reported, yet the item is still locked; only the reward
    // report below moves the state from 0 to 2.
    EXPECT_EQ(KZ_GameData::GetCharacterItemUnlockState(14, 2), 0);
    ad->Earn();
    ad->Close();
    Drain();
    EXPECT_EQ(KZ_GameData::GetCharacterItemUnlockState(14, 2), 2);  // unlocked and new
    EXPECT_EQ(receivedPopups, 1);
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(Count("popup_rewardinter_unlockitem"), 1);
    EXPECT_EQ(coinsRewarded, 0);
}

TEST_F(AdsOfferTest, WithEveryItemOwnedTheOfferIsCoinsAndAnEarlyCloseOfTheAdPaysNothing) {
    KZ_GameData::SetCharacterItemUnlockState(11, 3, 1);
    // States 1 and 2 both count as owned, so neither item is left to offer.
    KZ_GameData::SetCharacterItemUnlockState(14, 2, 2);
    // The unwatched pass has to come first: coinsRewarded and the events aren't reset between
    // passes, so the coins go 0, then 1000.
    for (bool watched : {false, true}) {
        SCOPED_TRACE(watched ? "watched" : "closed early");
        ds::FakeAdNetwork::Ad* ad = LoadReady(AdFormat::RewardedInterstitial);
        KZ_PopupInterReward* offer = Open();
        ASSERT_NE(offer, nullptr);
        EXPECT_EQ(TextOf(offer->txtDescription), "Watch this video to unlock a new 1000 coins");
        Wait(5.1);
        ASSERT_EQ(ad->showCalls, 1);
        if (watched) ad->Earn();
        ad->Close();
        Drain();
        EXPECT_EQ(coinsRewarded, watched ? 1000 : 0);
        EXPECT_EQ(Count("popup_rewardinter_coinreward"), watched ? 1 : 0);
        offer->view()->SetActive(false);
    }
}

TEST_F(AdsOfferTest, DecliningTheOfferShowsNoAdRestartsTheIntervalAndPreloads) {
    remoteConfig.interTimestep = 25;
    ds::FakeAdNetwork::Ad* ad = LoadReady(AdFormat::RewardedInterstitial);
    KZ_PopupInterReward* offer = Open();
    ASSERT_NE(offer, nullptr);
    Wait(2);
    offer->OnCloseTapped();
    float closedAt = static_cast<float>(ds::Time::time());
    // 2 s before the tap and 6 s after it pass the 5 s countdown, so a timer still running would
    // have shown the ad.
    Wait(6);
    EXPECT_EQ(ad->showCalls, 0);
    EXPECT_EQ(Count("popup_rewardinter_closetapped"), 1);
    EXPECT_FLOAT_EQ(ads->nextTimeShowInter, closedAt + 25);
    EXPECT_EQ(checkAdInterCalls, 1);
    EXPECT_EQ(coinsRewarded, 0);
}

TEST_F(AdsRewardTest, TheWatchVideoPopupCountsTheAdsQuestOnlyOnTheReward) {
    MakeController();
    ds::View* v = Popup(KZ_PopupWatchVideo::kPrefab);
    ASSERT_NE(v, nullptr);
    auto* popup = v->GetComponent<KZ_PopupWatchVideo>();
    int extra = 0;
    popup->adRewardAction = [&] { ++extra; };
    v->SetActive(true);
    EXPECT_EQ(Count("popup_show_watch_video"), 1);

    ds::FakeAdNetwork::Ad* video = LoadReady(AdFormat::Rewarded);
    popup->OnYesTapped();
    ASSERT_EQ(video->showCalls, 1);
    EXPECT_EQ(ads_analytics->Param("ad_video_show", "screen_name"), "popup_video");
    // Showing the video doesn't count toward the quest; the reward raises the count to 1 and runs
    // the popup's extra action once.
    EXPECT_EQ(KZ_GameData::questCountAds(), 0);
    video->Earn();
    video->Close();
    Drain();
    EXPECT_EQ(KZ_GameData::questCountAds(), 1);
    EXPECT_EQ(extra, 1);
}

}  // namespace
}  // namespace ads_test
