// The start of the game on the manual clock: an engine with the core scenes, a preference store
// and data folder of its own, and fake services (analytics, attribution, remote configuration,
// consent, ads) so the test decides what every SDK answers. Frames run the way the app runs
// them: the dispatcher queue first, then one engine step of kFrame seconds.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/KZ_GameData.h"
#include "core/KZ_ServiceData.h"
#include "core/KZ_Utilities.h"
#include "core/hub/CoreScenes.h"
#include "core/hub/KZ_GameService.h"
#include "core/hub/KZ_UserDataManager.h"
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/dispatch/MainThreadDispatcher.h"
#include "platform/io/Paths.h"
#include "platform/log/Log.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/FakeAnalyticsService.h"
#include "platform/services/FakeAttributionService.h"
#include "platform/services/FakeConsentService.h"
#include "platform/services/FakeRemoteConfigService.h"
#include "platform/services/GameServices.h"
#include "platform/services/ads/AdServices.h"
#include "platform/services/ads/FakeAdNetwork.h"
#include "services/KZ_ServiceGDPR.h"
#include "services/ads/KZ_AdsHooks.h"
#include "support/GameHarness.h"

namespace boot_test {

// 12:00 on 5 March 2026, local time: a fixed "today" for the daily logic.
inline std::time_t Noon() {
    std::tm t{};
    t.tm_year = 2026 - 1900;
    t.tm_mon = 2;
    t.tm_mday = 5;
    t.tm_hour = 12;
    t.tm_isdst = -1;
    return std::mktime(&t);
}

class BootFixture : public ::testing::Test {
  protected:
    static constexpr double kFrame = 1.0 / 60.0;

    void SetUp() override {
        dir_ = ds::test::MakeTempDir("ds-boot");
        ds::Paths::SetDataDir(dir_);
        ds::PrefsStore::SetDefault(std::make_unique<ds::PrefsStore>(dir_ / "prefs.sqlite"));
        ds::MainThreadDispatcher::Instance().Clear();
        KZ_GameData::ResetHooks();
        KZ_AdsHooks::ResetHooks();
        KZ_Utilities::SetClockForTests([] { return Noon(); });
        // A player who answered the consent dialog on an earlier start; the first-start tests
        // clear it before booting.
        KZ_ServiceData::SetAcceptedGDPR(true);
        KZ_Utilities::Seed(7);
        std::string error;
        ASSERT_TRUE(ds::Sprites::LoadIndexes(&error)) << error;

        ds::GameServices& s = ds::GameServices::Get();
        s.analytics = analytics = std::make_shared<ds::FakeAnalyticsService>();
        s.attribution = attribution = std::make_shared<ds::FakeAttributionService>();
        s.remoteConfig = remote = std::make_shared<ds::FakeRemoteConfigService>();
        s.consent = consent = std::make_shared<ds::FakeConsentService>();
        ds::AdServices::Get().network = ads = std::make_shared<ds::FakeAdNetwork>();
        ads->delivery->thread = ds::FakeAdNetwork::Thread::Caller;

        logWasEnabled_ = ds::Log::IsEnabled();
        ds::Log::SetSink(
            [this](ds::Log::Level, const std::string& line) { lines.push_back(line); });
        NewEngine();
    }

    void TearDown() override {
        engine.reset();
        // An unanswered fetch holds a callback that holds the service: let it go.
        remote->heldFetches.clear();
        ds::Log::SetSink(nullptr);
        ds::Log::SetEnabled(logWasEnabled_);
        ds::Audio::Get().SetMuted(false);
        ds::MainThreadDispatcher::Instance().Clear();
        ds::AdServices::ResetToSandbox();
        ds::GameServices::ResetToSandbox();
        KZ_GameData::ResetHooks();
        KZ_AdsHooks::ResetHooks();
        KZ_UserDataManager::hooks() = {};
        KZ_Utilities::SetClockForTests({});
        ds::PrefsStore::ResetDefault();
        ds::Paths::Reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    // A new run of the game on the same data folder (the old one ends first).
    void NewEngine() {
        engine.reset();
        ds::MainThreadDispatcher::Instance().Clear();
        engine = std::make_unique<ds::Engine>();
        RegisterCoreScenes(engine->scenes());
        for (auto& [index, name] : extraScenes) engine->scenes().Register(index, name, EmptyScene);
    }

    // Stand-ins for the scenes other folders will add (the main screen's buttons need them).
    void AddTargetScenes() {
        extraScenes = {{3, "home"}, {5, "battle"}};
        for (auto& [index, name] : extraScenes) engine->scenes().Register(index, name, EmptyScene);
    }
    static void EmptyScene(ds::Scene& s) { s.CreateRoot("Canvas"); }

    // Loads the start-up scene and runs frames until the splash scene is up.
    void Boot() {
        engine->scenes().LoadSceneNow(0);
        for (int i = 0; i < 10 && ActiveScene() != 1; ++i) Frame();
        ASSERT_EQ(ActiveScene(), 1) << "the splash scene did not load";
    }

    void Frame() {
        ds::MainThreadDispatcher::Instance().RunPending();
        engine->Frame(kFrame);
    }
    // Runs frames for `seconds` of game time.
    void Run(double seconds) {
        double until = ds::Time::unscaledTime() + seconds - 1e-9;
        while (ds::Time::unscaledTime() < until) Frame();
    }
    // Runs frames until `done` holds; the game time it took, or -1 after `limit` seconds.
    double RunUntil(const std::function<bool()>& done, double limit = 20) {
        double start = ds::Time::unscaledTime();
        while (!done()) {
            if (ds::Time::unscaledTime() - start > limit) return -1;
            Frame();
        }
        return ds::Time::unscaledTime() - start;
    }

    int ActiveScene() const {
        ds::Scene* s = engine->scenes().GetActiveScene();
        return s ? s->buildIndex() : -1;
    }
    ds::View* Find(const std::string& path) const { return engine->scenes().FindView(path); }
    bool Shown(const std::string& path) const {
        ds::View* v = Find(path);
        return v && v->activeInHierarchy();
    }
    KZ_UserDataManager& Manager() const { return *KZ_UserDataManager::instance; }

    // Names sent to the analytics and attribution fakes.
    int Logged(const std::string& name) const { return analytics->Count(name); }
    int Attributed(const std::string& name) const {
        int n = 0;
        for (const std::string& e : attribution->events) n += e == name ? 1 : 0;
        return n;
    }
    // The integer parameter `param` of the last `name` event, or -1.
    int64_t IntParam(const std::string& name, const std::string& param) const {
        int64_t found = -1;
        for (const auto& e : analytics->events) {
            if (e.name != name) continue;
            for (const auto& p : e.params)
                if (p.name == param) found = std::get<int64_t>(p.value);
        }
        return found;
    }

    std::unique_ptr<ds::Engine> engine;
    std::vector<std::pair<int, std::string>> extraScenes;
    std::shared_ptr<ds::FakeAnalyticsService> analytics;
    std::shared_ptr<ds::FakeAttributionService> attribution;
    std::shared_ptr<ds::FakeRemoteConfigService> remote;
    std::shared_ptr<ds::FakeConsentService> consent;
    std::shared_ptr<ds::FakeAdNetwork> ads;
    std::vector<std::string> lines;

  private:
    std::filesystem::path dir_;
    bool logWasEnabled_ = true;
};

}  // namespace boot_test
