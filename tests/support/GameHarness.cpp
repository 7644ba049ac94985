/*
 * Starts the app against a throwaway data folder and plays it frame by frame through the script
 * driver. The input verbs hand their work to the driver and then run frames until it is idle, so
 * the next call sees the result; those that can be refused return false before any frame runs. The
 * waits run frames themselves and count game time. Longer flows chain waits and taps and stop at
 * the first step that fails. A failed start does not throw, so ok() has to be checked before a
 * verb is called.
 */
#include "support/GameHarness.h"

#include <unistd.h>

#include <random>

#include "core/hub/KZ_UserDataManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/core/View.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/scene/SceneManager.h"

namespace ds::test {

std::filesystem::path MakeTempDir(const std::string& prefix) {
    std::random_device rd;
    // The process id keeps test programs running side by side apart, and the random number
    // separates several folders made by one process.
    auto dir = std::filesystem::temp_directory_path() /
               (prefix + "-" + std::to_string(getpid()) + "-" + std::to_string(rd()));
    std::filesystem::create_directories(dir);
    return dir;
}

// ok_ stays false on either failure, with error_ passed along for the reason. When the flags do
// not parse, app_ is still null.
GameHarness::GameHarness(std::vector<std::string> extraFlags) {
    dataDir_ = MakeTempDir("ds-game");
    std::vector<std::string> args = {"dollstudio", "--headless", "--fast", "--data-dir",
                                     dataDir_.string()};
    args.insert(args.end(), extraFlags.begin(), extraFlags.end());
    // The pointers lead into the strings of args, so they are taken only after the last insert,
    // which could move those strings.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    app::Flags flags;
    if (!app::ParseFlags(static_cast<int>(argv.size()), argv.data(), flags, &error_)) return;
    PrefsStore::ResetDefault();
    app_ = std::make_unique<app::App>();
    ok_ = app_->Init(flags, &error_);
}

GameHarness::~GameHarness() {
    // The app goes first, while its data folder still exists. The error_code overload keeps a
    // failed removal from throwing out of the destructor.
    app_.reset();
    PrefsStore::ResetDefault();
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
}

void GameHarness::Settle() {
    // The cap of 600 frames keeps a driver that never falls idle from hanging the test; the loop
    // then ends without reporting it.
    for (int i = 0; i < 600 && app_->driver().busy(); ++i)
        if (!app_->Frame()) return;
}

void GameHarness::Wait(double seconds) {
    double until = Time::unscaledTime() + seconds;
    // The small tolerance absorbs rounding in the summed frame times, which could otherwise cost
    // one extra frame.
    while (Time::unscaledTime() + 1e-9 < until)
        if (!app_->Frame()) return;
}

bool GameHarness::WaitActive(const std::string& path, double timeout) {
    double until = Time::unscaledTime() + timeout;
    while (Time::unscaledTime() < until) {
        // Looked up afresh on each pass, because the view may not exist yet or may go away with
        // its scene.
        View* v = app::ScriptDriver::FindView(path);
        if (v && v->activeInHierarchy()) return true;
        if (!app_->Frame()) return false;
    }
    return false;
}

int GameHarness::ActiveScene() {
    ds::Scene* s = ds::Engine::Get().scenes().GetActiveScene();
    return s ? s->buildIndex() : -1;
}

bool GameHarness::WaitScene(int index, double timeout) {
    // Time is counted in steps of 0.1, so a timeout of 6 gives about 60 checks, the first before
    // any frame runs. The manager may still be null early on.
    for (double t = 0; t < timeout; t += 0.1) {
        KZ_UserDataManager* data = KZ_UserDataManager::instance;
        if (ActiveScene() == index && data && !data->IsLoading()) return true;
        Wait(0.1);
    }
    return false;
}

bool GameHarness::AcceptConsent(double timeout) {
    return WaitActive("ConsentDialog/GDPR", timeout) && Tap("ConsentDialog/GDPR/Panel/Check") &&
           Tap("ConsentDialog/GDPR/Panel/OK");
}

bool GameHarness::CloseDailySignin(double timeout) {
    const std::string close =
        "UserDataManager/MainPopupController/PopupCacheDaily/PopupDailyReward/Panel/CloseButton";
    if (!WaitActive(close, timeout)) return false;
    Wait(0.3);  // the popup finishes scaling in
    if (!Tap(close)) return false;
    Wait(0.3);
    return true;
}

bool GameHarness::SaveDollFromMaker() {
    const std::string save = "Canvas/Popups/PopupSaveCharacter/Panel/Body/SaveButton";
    if (!Tap("Canvas/Buttons/SaveButton") || !WaitActive(save, 2)) return false;
    Wait(0.5);  // the popup finishes scaling in
    return Tap(save) && WaitScene(3, 6);
}

bool GameHarness::Tap(const std::string& path) {
    if (!app_->driver().Tap(path)) return false;
    Settle();
    return true;
}

bool GameHarness::TapLabel(const std::string& label) {
    if (!app_->driver().TapLabel(label)) return false;
    Settle();
    return true;
}

bool GameHarness::Drag(const std::string& path, float dx, float dy) {
    if (!app_->driver().Drag(path, dx, dy)) return false;
    Settle();
    return true;
}

void GameHarness::Type(const std::string& text) {
    app_->driver().Type(text);
    Settle();
}

void GameHarness::Back() {
    app_->driver().Back();
    Settle();
}

bool GameHarness::Key(const std::string& name) {
    if (!app_->driver().Key(name)) return false;
    Settle();
    return true;
}

bool GameHarness::Clear(const std::string& path) {
    if (!app_->driver().Clear(path)) return false;
    Settle();
    return true;
}

bool GameHarness::Shot(const std::string& file) {
    return app_->driver().Shot(file);
}

}  // namespace ds::test
