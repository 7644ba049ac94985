// Boots the real game headless inside a test and plays it with the script driver's verbs:
// tap views by path or label, drag, type, press back, let game time pass, read prefs, shoot.
#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "app/App.h"
#include "app/ScriptDriver.h"

namespace ds::test {

class GameHarness {
  public:
    // Starts the game with a fresh data folder (removed afterwards) and optional extra flags.
    explicit GameHarness(std::vector<std::string> extraFlags = {});
    ~GameHarness();
    bool ok() const { return ok_; }
    const std::string& error() const { return error_; }

    // Runs frames until `seconds` of game time have passed (or the game quits).
    void Wait(double seconds);
    // Runs frames until the view is active or `timeout` passes; false on time-out.
    bool WaitActive(const std::string& path, double timeout = 10);
    // Runs frames until scene `index` is the active one and the loading popup has gone.
    bool WaitScene(int index, double timeout);
    // A first start asks for consent before anything else: ticks the box and accepts when the
    // dialog comes up within `timeout`; false when it does not or a tap misses.
    bool AcceptConsent(double timeout = 3);
    // The first start of a day opens the sign-in popup over the main screen: closes it with its
    // close button when it comes up within `timeout`; true when it was there.
    bool CloseDailySignin(double timeout = 1);
    // In the doll maker: Save, then the naming popup's Save with the name it suggests, and back
    // to the home scene; false when a step does not come.
    bool SaveDollFromMaker();
    // Index of the active scene, or -1.
    static int ActiveScene();
    bool Tap(const std::string& path);
    bool TapLabel(const std::string& label);
    bool Drag(const std::string& path, float dx, float dy);
    void Type(const std::string& text);
    void Back();
    // "backspace", "delete", "enter", "select-all" or "back".
    bool Key(const std::string& name);
    // Focuses the input field at `path` and erases its text.
    bool Clear(const std::string& path);
    bool Shot(const std::string& file);
    std::string Pref(const std::string& key) { return app_->driver().Pref(key); }
    bool SetPref(const std::string& key, const std::string& type, const std::string& v) {
        return app_->driver().SetPref(key, type, v);
    }
    // The game's local date and time from now on ("YYYY-MM-DDTHH:MM:SS"), as the set-now verb.
    bool SetNow(const std::string& localTime) { return app_->driver().SetNow(localTime); }
    std::string Dump() const { return app::ScriptDriver::DumpJson(); }
    app::App& app() { return *app_; }
    const std::filesystem::path& dataDir() const { return dataDir_; }

  private:
    void Settle();  // runs frames until queued touches are done
    std::unique_ptr<app::App> app_;
    std::filesystem::path dataDir_;
    bool ok_ = false;
    std::string error_;
};

// A temporary folder removed when the object goes away.
std::filesystem::path MakeTempDir(const std::string& prefix);

}  // namespace ds::test
