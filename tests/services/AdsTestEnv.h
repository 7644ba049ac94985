// Set-up of the ad tests: the services environment plus an engine with the splash scene live, a
// FakeAdNetwork in the ad registry, analytics that remember the thread of every event, the ad
// hooks pointing at the test's controller, and a clock the test steps the way the game loop
// does (drain the dispatcher, then one frame).
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "ServicesTestEnv.h"
#include "core/KZ_SceneType.h"
#include "core/KZ_ServiceData.h"
#include "core/KZ_Utilities.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/ads/AdServices.h"
#include "platform/services/ads/FakeAdNetwork.h"
#include "services/ads/KZ_AdEntryPoints.h"
#include "services/ads/KZ_AdsController.h"
#include "services/ads/KZ_AdsHooks.h"

namespace ads_test {

// Analytics that also note on which thread each event was logged.
class ThreadAnalytics : public ds::FakeAnalyticsService {
  public:
    void LogEvent(const std::string& name, const ds::AnalyticsParams& params) override {
        std::lock_guard lock(mutex_);
        threads.push_back(std::this_thread::get_id());
        ds::FakeAnalyticsService::LogEvent(name, params);
    }
    // The thread `name` was last logged on (a default id when never logged).
    std::thread::id ThreadOf(const std::string& name) const {
        for (size_t i = events.size(); i-- > 0;)
            if (events[i].name == name) return threads[i];
        return {};
    }
    // The text value of parameter `param` of the last `name` event ("" when missing).
    std::string Param(const std::string& name, const std::string& param) const {
        for (size_t i = events.size(); i-- > 0;) {
            if (events[i].name != name) continue;
            for (const auto& p : events[i].params)
                if (p.name == param)
                    if (auto* s = std::get_if<std::string>(&p.value)) return *s;
        }
        return {};
    }
    std::vector<std::thread::id> threads;

  private:
    std::mutex mutex_;
};

class AdsTestEnv : public services_test::ServicesTestEnv {
  protected:
    void SetUp() override {
        ServicesTestEnv::SetUp();
        ads_analytics = std::make_shared<ThreadAnalytics>();
        ds::GameServices::Get().analytics = ads_analytics;
        fake = std::make_shared<ds::FakeAdNetwork>();
        ds::AdServices::Get().network = fake;
        KZ_Utilities::Seed(20240611);

        engine = std::make_unique<ds::Engine>();
        engine->scenes().Register(KZ_SceneType::splash, "splash", [](ds::Scene&) {});
        engine->scenes().Register(KZ_SceneType::main, "main", [](ds::Scene&) {});
        engine->scenes().LoadSceneNow(KZ_SceneType::splash);

        KZ_AdsHooks::ResetHooks();
        KZ_AdsHooks::Hooks& h = KZ_AdsHooks::hooks();
        h.adsController = [this]() -> KZ_AdsControllerBase* { return ads.get(); };
        h.checkAdInter = [this] {
            ++checkAdInterCalls;
            KZ_AdEntryPoints::CheckAdInter(ads.get(), rewardedInterPercent);
        };
        h.startGame = [this] { ++startGameCalls; };
        h.onCoinReward = [this](int value) { coinsRewarded += value; };
    }

    void TearDown() override {
        ads.reset();
        engine.reset();
        KZ_AdsHooks::ResetHooks();
        ds::AdServices::ResetToSandbox();
        ServicesTestEnv::TearDown();
    }

    // The hub's controller, made from the test's records.
    KZ_AdsController& MakeController() {
        ads = std::make_unique<KZ_AdsController>(config, remoteConfig);
        return *ads;
    }
    KZ_ServiceAdNetwork& service() { return *ads->adNetwork; }

    // One frame of the game loop: the queued callbacks first, then `dt` seconds.
    void Step(double dt = 0.1) {
        Drain();
        engine->Frame(dt);
    }
    // Steps until game time reaches `t`, then drains.
    void RunUntil(double t) {
        while (ds::Time::time() + 1e-6 < t) Step(std::min(0.1, t - ds::Time::time()));
        Drain();
    }
    void Wait(double seconds) { RunUntil(ds::Time::time() + seconds); }

    // Loads an ad of `format` through the service and lets the fake say yes.
    ds::FakeAdNetwork::Ad* LoadReady(ds::AdFormat format) {
        switch (format) {
            case ds::AdFormat::Interstitial:
                service().LoadInter();
                break;
            case ds::AdFormat::Rewarded:
                service().LoadVideo();
                break;
            case ds::AdFormat::RewardedInterstitial:
                service().LoadRewardedInter();
                break;
            default:
                break;
        }
        ds::FakeAdNetwork::Ad* ad = fake->Last(format);
        if (ad && ad->loading) ad->SucceedLoad();
        Drain();
        return ad;
    }

    int Count(const std::string& event) const { return ads_analytics->Count(event); }

    AdsConfigData config;  // test ids on, as the asset's default
    RemoteConfigData remoteConfig;
    int rewardedInterPercent = 0;
    std::shared_ptr<ThreadAnalytics> ads_analytics;
    std::shared_ptr<ds::FakeAdNetwork> fake;
    std::unique_ptr<ds::Engine> engine;
    std::unique_ptr<KZ_AdsController> ads;
    int checkAdInterCalls = 0;
    int startGameCalls = 0;
    int coinsRewarded = 0;
};

}  // namespace ads_test
