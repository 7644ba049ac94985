// dollmaker_cold_enter: the player's first entry to the doll maker in a fresh game against a
// second, warm entry in the same game. Each run boots the whole game headless (splash, consent,
// main screen, home), then taps Create and times every frame until the doll maker has been live
// for half a second; the figure is the longest of those frames, the stall a player would feel.
// The warm run goes back through the main screen to the home screen once and times the second entry
// the same way.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/ScriptDriver.h"
#include "core/KZ_SceneType.h"
#include "core/hub/KZ_UserDataManager.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/scene/SceneManager.h"
#include "support/BenchRatio.h"

namespace {

constexpr const char* kCreate = "Canvas/PopupHolder/HomePopup/Page/Buttons/CreateButton";

// The way to the home screen's Create button on a first start (as the idle check walks it).
const std::vector<std::string> kToHome = {
    "wait-active ConsentDialog/GDPR 30",
    "tap ConsentDialog/GDPR/Panel/Check",
    "tap ConsentDialog/GDPR/Panel/OK",
    "wait-active Canvas/Buttons/DollMakerButton 30",
    "set-pref keyTutorialStep int 99",
    "wait-active UserDataManager/MainPopupController/PopupCacheDaily/PopupDailyReward/Panel/"
    "CloseButton 30",
    "wait 3",
    "tap UserDataManager/MainPopupController/PopupCacheDaily/PopupDailyReward/Panel/CloseButton",
    "wait 1.5",
    "tap Canvas/Buttons/DollMakerButton",
    std::string("wait-active ") + kCreate + " 30",
    "wait 1",
};

class Game {
  public:
    bool Boot(std::string* error) {
        dir_ = std::filesystem::temp_directory_path() / "ds-bench-cold-enter";
        std::filesystem::remove_all(dir_);
        std::vector<std::string> args = {"dollstudio", "--headless", "--fast",     "--ads",
                                         "fill=0",     "--data-dir", dir_.string()};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        ds::app::Flags flags;
        ds::app::ParseFlags(static_cast<int>(argv.size()), argv.data(), flags, nullptr);
        ds::PrefsStore::ResetDefault();
        app_ = std::make_unique<ds::app::App>();
        if (!app_->Init(flags, error)) return false;
        return Run(kToHome, error);
    }
    ~Game() {
        app_.reset();
        ds::PrefsStore::ResetDefault();
        std::filesystem::remove_all(dir_);
    }
    // Runs script lines to their end.
    bool Run(const std::vector<std::string>& lines, std::string* error) {
        app_->driver().LoadLines(lines);
        for (int i = 0; i < 20000 && !app_->driver().finished(); ++i) app_->Frame();
        if (app_->driver().failed() || !app_->driver().finished()) {
            *error = app_->driver().failed() ? app_->driver().error() : "script did not end";
            return false;
        }
        return true;
    }
    // Taps Create; the longest frame until the doll maker has been live for 30 frames.
    double EnterDollMaker() {
        app_->driver().Tap(kCreate);
        const std::string name = app_->engine().scenes().NameOf(KZ_SceneType::character);
        double longest = 0;
        int live = 0;
        for (int i = 0; i < 2000 && live < 30; ++i) {
            auto t0 = std::chrono::steady_clock::now();
            app_->Frame();
            std::chrono::duration<double> d = std::chrono::steady_clock::now() - t0;
            longest = std::max(longest, d.count());
            ds::Scene* s = app_->engine().scenes().GetActiveScene();
            if (s && s->name() == name) ++live;
        }
        return longest;
    }
    // Back to the main screen and on to the home screen's Create button again.
    bool BackHome(std::string* error) {
        if (KZ_UserDataManager* m = KZ_UserDataManager::instance)
            m->LoadToScene(KZ_SceneType::main, 0.5f);
        return Run({"wait-active Canvas/Buttons/DollMakerButton 30", "wait 1.5",
                    "tap Canvas/Buttons/DollMakerButton",
                    std::string("wait-active ") + kCreate + " 30", "wait 1"},
                   error);
    }

  private:
    std::filesystem::path dir_;
    std::unique_ptr<ds::app::App> app_;
};

void Enter(benchmark::State& state, bool warm) {
    for (auto _ : state) {
        Game game;
        std::string err;
        if (!game.Boot(&err) || (warm && (game.EnterDollMaker(), !game.BackHome(&err)))) {
            state.SkipWithError(err.c_str());
            break;
        }
        state.SetIterationTime(game.EnterDollMaker());
    }
}

void BM_DollMakerColdEnter(benchmark::State& state) {
    Enter(state, false);
}
void BM_DollMakerWarmEnter(benchmark::State& state) {
    Enter(state, true);
}
BENCHMARK(BM_DollMakerColdEnter)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_DollMakerWarmEnter)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

[[maybe_unused]] const int kRegistered =
    (ds::bench::AddRatio("dollmaker_cold_enter", "BM_DollMakerColdEnter/iterations:5/manual_time",
                         "BM_DollMakerWarmEnter/iterations:5/manual_time"),
     0);

}  // namespace
