// SDK notifications arrive on other threads; the game sees them only through the main-thread
// dispatcher, except the paid-value reports, which run where they arrive.
#include "AdsTestEnv.h"
#include "platform/dispatch/MainThreadDispatcher.h"

namespace ads_test {
namespace {

using ds::AdFormat;

class AdsThreadTest : public AdsTestEnv {
  protected:
    void SetUp() override {
        AdsTestEnv::SetUp();
        fake->delivery->thread = ds::FakeAdNetwork::Thread::Background;
        mainThread = std::this_thread::get_id();
    }
    std::thread::id mainThread;
};

TEST_F(AdsThreadTest, BackgroundNotificationsChangeNothingUntilTheDispatcherRuns) {
    MakeController();
    service().LoadInter();
    ds::FakeAdNetwork::Ad* inter = fake->Last(AdFormat::Interstitial);
    inter->SucceedLoad();
    EXPECT_TRUE(service().isRequestingInter);
    EXPECT_EQ(Count("ad_inter_load"), 0);
    EXPECT_GT(ds::MainThreadDispatcher::Instance().PendingCount(), 0u);
    Drain();
    EXPECT_FALSE(service().isRequestingInter);
    EXPECT_EQ(Count("ad_inter_load"), 1);
    EXPECT_EQ(ads_analytics->ThreadOf("ad_inter_load"), mainThread);

    RunUntil(21);
    ads->ShowInter("tab_item");
    inter->Open();
    inter->Pay(9000);
    inter->Close();
    EXPECT_EQ(KZ_ServiceData::interCount(), 0);
    EXPECT_EQ(checkAdInterCalls, 0);
    // The paid report runs on the SDK's thread; the analytics service takes it from there.
    EXPECT_EQ(Count("paid_ad_impression"), 1);
    EXPECT_NE(ads_analytics->ThreadOf("paid_ad_impression"), mainThread);
    Drain();
    EXPECT_EQ(KZ_ServiceData::interCount(), 1);
    EXPECT_EQ(ads_analytics->ThreadOf("ad_inter_show"), mainThread);
    EXPECT_EQ(checkAdInterCalls, 1);
}

TEST_F(AdsThreadTest, ARewardFromABackgroundThreadIsPaidOnTheMainThread) {
    MakeController();
    ds::FakeAdNetwork::Ad* video = LoadReady(AdFormat::Rewarded);
    std::thread::id paidOn;
    int rewards = 0;
    ads->ShowVideo("item_unlock", nullptr, nullptr, [&] {
        ++rewards;
        paidOn = std::this_thread::get_id();
    });
    video->Earn();
    video->Close();
    EXPECT_EQ(rewards, 0);
    Drain();
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(paidOn, mainThread);
}

TEST_F(AdsThreadTest, StepsQueuedForAServiceThatIsGoneAreDropped) {
    MakeController();
    ds::FakeAdNetwork::Ad* video = LoadReady(AdFormat::Rewarded);
    int rewards = 0;
    ads->ShowVideo("daily_quest", nullptr, nullptr, [&] { ++rewards; });
    video->Earn();
    video->Close();
    ads.reset();  // the hub went away with the steps still queued
    Drain();
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(KZ_ServiceData::videoCount(), 0);
}

}  // namespace
}  // namespace ads_test
