// Drives the game from outside like a player would: taps, drags, typing, the back key, waits,
// screenshots, view-tree dumps and preference checks. Used by `--script FILE` and by the C++
// test harness, which calls the same verbs directly.
//
// Script lines (one verb per line, '#' starts a comment):
//   wait S                      let S seconds of game time pass
//   tap PATH | tap "label"      tap the centre of a view (scene-root path joined by '/') or of the
//                               visible text with that label; fails when that centre is off screen
//   drag PATH DX DY             press on a view, move by DX, DY screen pixels, release
//   type TEXT                   type the rest of the line into the focused input field
//   key back|backspace|delete|enter|select-all
//                               press the device's back key or a key of the keyboard
//   clear PATH                  focus the input field at PATH and erase its text
//   wait-active PATH [TIMEOUT]  wait until the view is active (default 10 s)
//   shot FILE                   write a PNG of the screen
//   dump FILE                   write the live view tree as JSON
//   pref KEY                    print "KEY=VALUE" (or "KEY" when absent) on standard output
//   set-pref KEY int|float|string VALUE
//   expect-pref KEY VALUE       fail unless the stored value reads as VALUE (rest of the line)
//   set-now YYYY-MM-DDTHH:MM:SS the game's local date and time from now on (runs on from there)
//   quit                        end the run
// A failed expectation or a missing view ends the run with exit code 1 and one clear line.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace ds {
class View;
}

namespace ds::app {

class ScriptDriver {
  public:
    // ---- the verbs (each returns false with `error()` set when it fails) -----------------
    // Queues a press and release at the centre of the view at `path`.
    bool Tap(const std::string& path);
    // Queues a tap on the visible text `label` (the control under it gets the touch).
    bool TapLabel(const std::string& label);
    // Queues a tap at a screen point (pixels, y up).
    void TapAt(Vec2 screen);
    bool Drag(const std::string& path, float dx, float dy);
    void DragAt(Vec2 from, Vec2 delta);
    // Turns the mouse wheel by `steps` notches (positive: away from the player) over a view.
    bool Scroll(const std::string& path, float steps);
    void Type(const std::string& text);
    void Back();
    // Queues a key press ("backspace", "delete", "enter", "select-all"; "back" is Back()).
    bool Key(const std::string& name);
    // Focuses the input field at `path`, selects its text and erases it.
    bool Clear(const std::string& path);
    bool Shot(const std::string& file);
    bool Dump(const std::string& file);
    // "KEY=VALUE" or "KEY" when absent; the value as the store holds it.
    std::string Pref(const std::string& key) const;
    bool SetPref(const std::string& key, const std::string& type, const std::string& value);
    bool ExpectPref(const std::string& key, const std::string& value);
    // Puts the game's local clock at `localTime` ("YYYY-MM-DDTHH:MM:SS"); it runs on from there.
    bool SetNow(const std::string& localTime);
    // Seeds the game's random draws (themes, shuffles, opponents) with a whole number, so a
    // headless --fast run from there on plays the same way every time.
    bool Seed(const std::string& number);
    // Whether SetNow ever moved the clock (the app puts the system clock back at the end).
    bool movedClock() const { return movedClock_; }

    // ---- finding things ----------------------------------------------------------------------
    static View* FindView(const std::string& path);
    // The active view whose Text reads `label` exactly (front-most when several).
    static View* FindLabel(const std::string& label);
    // Centre of a view on the screen, in screen pixels (y up).
    static Vec2 ScreenCenter(View* v);
    // The view tree of every loaded scene as JSON text.
    static std::string DumpJson();

    // ---- scripts ---------------------------------------------------------------------------
    bool LoadFile(const std::string& file);
    void LoadLines(std::vector<std::string> lines);
    // Runs queued touches and script lines; call once per frame before the engine steps.
    void Tick();
    bool busy() const { return !actions_.empty(); }
    bool finished() const { return finished_; }
    bool failed() const { return failed_; }
    const std::string& error() const { return error_; }
    // Where `shot` pictures come from (the app renders and reads the screen).
    std::function<bool(const std::string&)> takeShot;

  private:
    bool RunLine(const std::string& line);
    bool Fail(const std::string& msg);
    // The screen centre of the active view at `path`; nullopt (and the run fails) when there is
    // no such view, it is inactive or its centre is off the screen.
    std::optional<Vec2> CentreOnScreen(const std::string& path);
    struct Action {
        int frames;  // frames to wait before running
        std::function<void()> fn;
    };
    std::vector<Action> actions_;
    std::vector<std::string> lines_;
    size_t next_ = 0;
    int lineNo_ = 0;
    double waitUntil_ = -1;
    std::string waitPath_;
    double waitActiveUntil_ = -1;
    bool finished_ = false, failed_ = false, hasScript_ = false, movedClock_ = false;
    std::string error_;
};

}  // namespace ds::app
