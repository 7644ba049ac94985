// A live scene for the daily screens: the shipped doll content and atlases, a preference store of
// its own, a clock the test sets, and stand-ins for the outside services (the coin and item
// popups count what they pay, rewarded videos wait until the test finishes them).
#pragma once
#include <gtest/gtest.h>

#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "core/CoreTestSupport.h"
#include "core/KZ_GameData.h"
#include "core/KZ_Utilities.h"
#include "daily/DailyPrefabs.h"
#include "daily/DailyServices.h"
#include "daily/KZ_DailyDayWatch.h"
#include "doll/DollContent.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Canvas.h"

namespace daily_test {

// Seconds since the epoch of a local date and time.
inline std::time_t At(int y, int mo, int d, int h = 12, int mi = 0) {
    std::tm tm{};
    tm.tm_year = y - 1900;
    tm.tm_mon = mo - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    tm.tm_min = mi;
    tm.tm_isdst = -1;
    return std::mktime(&tm);
}

class DailyFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string err;
        ASSERT_TRUE(ds::Sprites::LoadIndexes(&err)) << err;
        ASSERT_TRUE(DollContent::Load(&err)) << err;
        content = DollContent::Get();
        now = At(2026, 12, 24, 10, 0);
        KZ_Utilities::SetClockForTests([this] { return now; });
        KZ_Utilities::Seed(7);
        DailyServices::ResetHooks();
        auto& h = DailyServices::hooks();
        h.coinReward = [this](int coins) {
            paidCoins.push_back(coins);
            KZ_GameData::SetCoin(KZ_GameData::coin() + coins);
            if (onPay) onPay();
        };
        h.receiveItem = [this](const ds::Sprite* s) {
            receivedItems.push_back(s);
            if (onPay) onPay();
        };
        h.saveItems = [this] { ++saves; };
        h.playSound = [this](int index) { sounds.push_back(index); };
        h.showVideo = [this](const std::string& place, std::function<void()> rewarded) {
            videoPlaces.push_back(place);
            pendingVideo = std::move(rewarded);
        };
        h.logEvent = [this](const std::string& e, const std::string& p, const std::string& v) {
            events.push_back(e + " " + p + "=" + v);
        };
        KZ_DailyDayWatch::Forget();
        DailyPrefabs::RegisterPrefabs();
        engine.scenes().Register(0, "daily", [this](ds::Scene& s) {
            canvas = s.CreateRoot("Canvas");
            canvas->AddComponent<ds::Canvas>();
        });
        engine.scenes().LoadSceneNow(0);
        ASSERT_NE(canvas, nullptr);
    }
    void TearDown() override {
        DailyServices::ResetHooks();
        KZ_Utilities::SetClockForTests(nullptr);
        ds::Time::SetTimeScale(1);
    }

    // An instance of the registered template "Popups/<name>" under the canvas, shown.
    ds::View* Open(const std::string& name) {
        const ds::View* tmpl = ds::Resources::LoadPrefab("Popups/" + name);
        if (!tmpl) return nullptr;
        ds::View* v = ds::Instantiate(tmpl, canvas);
        v->SetActive(true);
        Run(0.05);
        return v;
    }
    // Frames of `dt` seconds for `seconds`.
    void Run(double seconds, double dt = 1.0 / 60) {
        int frames = static_cast<int>(seconds / dt + 0.5);
        for (int i = 0; i < frames; ++i) engine.Frame(dt);
    }
    // Finishes the pending rewarded video as watched.
    void WatchVideo() {
        ASSERT_TRUE(pendingVideo) << "no video was asked for";
        auto fn = std::move(pendingVideo);
        pendingVideo = nullptr;
        fn();
    }

    core_test::TempPrefs prefs;
    ds::Engine engine;
    ds::View* canvas = nullptr;
    const DollContent* content = nullptr;
    std::time_t now = 0;
    std::vector<int> paidCoins;
    std::vector<const ds::Sprite*> receivedItems;
    int saves = 0;
    std::vector<int> sounds;
    std::vector<std::string> videoPlaces, events;
    std::function<void()> pendingVideo;
    std::function<void()> onPay;  // runs at each payment (checks what was stored before it)
};

}  // namespace daily_test
