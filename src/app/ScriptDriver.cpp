/*
 * Plays a UI script, or gestures asked for directly, by feeding the game's input layer. LoadFile
 * reads the lines and LoadLines resets the position to the first. Tick then serves the queue of
 * timed input actions, after that any pending wait, and last runs lines until one leaves a gesture
 * or a wait open. Gesture verbs find a view, turn its centre into screen pixels and queue the
 * input, while verbs for preferences, seed, calendar and output act at once. Fail records a
 * message and stops the script, though actions already queued still run.
 */
#include "app/ScriptDriver.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/GameClock.h"
#include "core/KZ_Utilities.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/device/Device.h"
#include "platform/input/Input.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace ds::app {

namespace {
std::string Trim(const std::string& s) {
    // The carriage return counts as blank, so scripts with Windows line ends work. For "  ab " a
    // is 2 and b is 3, which gives the two characters from index 2.
    size_t a = s.find_first_not_of(" \t\r\n");
    if (a == std::string::npos) return {};
    size_t b = s.find_last_not_of(" \t\r\n");
    return s.substr(a, b - a + 1);
}

// Splits off the first word; `rest` gets the remainder without leading blanks.
std::string Word(const std::string& s, std::string& rest) {
    std::string t = Trim(s);
    size_t sp = t.find_first_of(" \t");
    if (sp == std::string::npos) {
        rest.clear();
        return t;
    }
    // "drag home/card 120 -40" returns "drag" and leaves "home/card 120 -40" in rest, ready for
    // the next call.
    rest = Trim(t.substr(sp + 1));
    return t.substr(0, sp);
}

bool ParseFloat(const std::string& s, float& out) {
    char* end = nullptr;
    out = std::strtof(s.c_str(), &end);
    // The whole string has to be a number: "12px" stops at the p. An empty string needs its own
    // test because end then already points at the closing zero.
    return !s.empty() && end && *end == '\0';
}

void CollectLabels(View* v, const std::string& label, View*& best) {
    // An inactive view hides its whole subtree, so nothing below it is searched.
    if (!v->activeInHierarchy()) return;
    if (auto* t = v->GetComponent<Text>())
        if (t->enabled() && t->text() == label) best = v;  // later in draw order wins
    for (size_t i = 0; i < v->childCount(); ++i) CollectLabels(v->child(i), label, best);
}

// Adds this view and then its children to one flat array, parents first. Inactive views are listed
// too, with active set to false.
void DumpView(View* v, nlohmann::json& out) {
    nlohmann::json n;
    n["path"] = v->Path();
    n["active"] = v->activeInHierarchy();
    Vec2 c[4];
    v->GetWorldCorners(c);
    // Without a Canvas on the root, the world corners are taken as screen pixels.
    Canvas* canvas = v->root()->GetComponent<Canvas>();
    // Starts inside out, so the first corner replaces all four values. Using all four corners
    // gives the upright box around a view that is rotated. With a screen 2340 high and y from 1900
    // to 2000, the dump shows y 340 and h 100.
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (auto& p : c) {
        Vec2 s = canvas ? canvas->CanvasToScreen(p) : p;
        x0 = std::min(x0, s.x);
        x1 = std::max(x1, s.x);
        y0 = std::min(y0, s.y);
        y1 = std::max(y1, s.y);
    }
    // On-screen rect in pixels with y down from the top, the way pictures are read.
    n["rect"] = {{"x", x0}, {"y", Screen::height() - y1}, {"w", x1 - x0}, {"h", y1 - y0}};
    nlohmann::json types = nlohmann::json::array();
    for (auto& comp : v->components()) types.push_back(comp->TypeName());
    n["components"] = types;
    if (auto* t = v->GetComponent<Text>()) n["text"] = t->text();
    out.push_back(std::move(n));
    for (size_t i = 0; i < v->childCount(); ++i) DumpView(v->child(i), out);
}
}  // namespace

View* ScriptDriver::FindView(const std::string& path) {
    return Engine::Get().scenes().FindView(path);
}

View* ScriptDriver::FindLabel(const std::string& label) {
    // The same best is carried through all scenes and roots, so a match in a later one replaces an
    // earlier one. It stays null when nothing matches.
    View* best = nullptr;
    for (Scene* s : Engine::Get().scenes().AllScenes())
        for (auto& r : s->roots()) CollectLabels(r.get(), label, best);
    return best;
}

// Uses the middle of the rect, not the pivot, and takes it from local to world to screen. The
// result has y going up from the bottom, as DumpView's flip shows.
Vec2 ScriptDriver::ScreenCenter(View* v) {
    Rect r = v->rect();
    Vec2 world = v->localToWorld().Apply(r.center());
    Canvas* canvas = v->root()->GetComponent<Canvas>();
    return canvas ? canvas->CanvasToScreen(world) : world;
}

std::string ScriptDriver::DumpJson() {
    nlohmann::json out = nlohmann::json::array();
    for (Scene* s : Engine::Get().scenes().AllScenes())
        for (auto& r : s->roots()) DumpView(r.get(), out);
    return out.dump(1);
}

bool ScriptDriver::Fail(const std::string& msg) {
    // Returns false so that callers can fail and return in one statement. The line number is 0
    // until Tick runs a line, so calls made before that get a message without a prefix. A later
    // failure replaces the message.
    error_ = lineNo_ > 0 ? "script line " + std::to_string(lineNo_) + ": " + msg : msg;
    failed_ = true;
    return false;
}

void ScriptDriver::TapAt(Vec2 p) {
    // A frame count of n means n ticks are spent counting down and the action runs on the next
    // one. The press goes out on one tick and the release three ticks later, so the UI sees the
    // pointer held for a while.
    actions_.push_back({0, [p] { Input::PointerDown(0, p); }});
    actions_.push_back({2, [p] { Input::PointerUp(0, p); }});
}

namespace {
bool OnScreen(Vec2 p) {
    // The far edges are outside: on a screen 1080 wide, 1079.5 passes and 1080 does not.
    return p.x >= 0 && p.y >= 0 && p.x < static_cast<float>(Screen::width()) &&
           p.y < static_cast<float>(Screen::height());
}
std::string PointText(Vec2 p) {
    return "(" + std::to_string(static_cast<int>(p.x)) + ", " +
           std::to_string(static_cast<int>(p.y)) + ")";
}
}  // namespace

std::optional<Vec2> ScriptDriver::CentreOnScreen(const std::string& path) {
    // The checks build on each other: the centre is only computed for a view that exists and is
    // active. The first one to fail gives the message, and the caller then queues nothing.
    View* v = FindView(path);
    std::string why;
    Vec2 c;
    if (!v)
        why = "no view at '" + path + "'";
    else if (!v->activeInHierarchy())
        why = "view '" + path + "' is not active";
    else if (c = ScreenCenter(v); !OnScreen(c))
        why = "view '" + path + "' has its centre off screen at " + PointText(c);
    if (why.empty()) return c;
    Fail(why);
    return std::nullopt;
}

bool ScriptDriver::Tap(const std::string& path) {
    std::optional<Vec2> c = CentreOnScreen(path);
    if (!c) return false;
    TapAt(*c);
    return true;
}

bool ScriptDriver::TapLabel(const std::string& label) {
    View* v = FindLabel(label);
    if (!v) return Fail("no visible text \"" + label + "\"");
    Vec2 c = ScreenCenter(v);
    if (!OnScreen(c))
        return Fail("text \"" + label + "\" has its centre off screen at " + PointText(c));
    TapAt(c);
    return true;
}

bool ScriptDriver::Key(const std::string& name) {
    if (name == "back") {
        Back();
        return true;
    }
    // Written ds::Key because inside this class the plain name Key means this method.
    static const std::pair<const char*, ds::Key> kKeys[] = {{"backspace", ds::Key::Backspace},
                                                            {"delete", ds::Key::Delete},
                                                            {"enter", ds::Key::Enter},
                                                            {"select-all", ds::Key::SelectAll}};
    for (auto [n, key] : kKeys) {
        if (name != n) continue;
        // A plain copy, because a lambda cannot capture a structured binding before C++20.
        ds::Key k = key;
        actions_.push_back({0, [k] { Input::KeyDown(k); }});
        return true;
    }
    return Fail("key knows back, backspace, delete, enter and select-all, got '" + name + "'");
}

bool ScriptDriver::Clear(const std::string& path) {
    View* v = FindView(path);
    if (!v) return Fail("no view at '" + path + "'");
    if (!v->activeInHierarchy()) return Fail("view '" + path + "' is not active");
    InputField* field = v->GetComponent<InputField>();
    // The path may name the field itself or a view that contains it.
    if (!field) field = v->GetComponentInChildren<InputField>();
    if (!field) return Fail("no input field at '" + path + "'");
    if (!field->IsInteractable())
        return Fail("the input field at '" + path + "' is not interactable");
    // Ticks pass before the action runs, so the field is held through a Ref and tested again at
    // that point.
    Ref<InputField> ref = field;
    // A frame after what is queued before, so typing still on its way lands first.
    actions_.push_back({1, [ref] {
                            if (ref) ref->ActivateInputField();
                        }});
    // Waits again so the keys arrive on a later tick than the activation. Selecting everything
    // first lets one Backspace empty the field whatever its length.
    actions_.push_back({1, [] {
                            Input::KeyDown(ds::Key::SelectAll);
                            Input::KeyDown(ds::Key::Backspace);
                        }});
    return true;
}

void ScriptDriver::DragAt(Vec2 from, Vec2 delta) {
    const int steps = 8;
    actions_.push_back({0, [from] { Input::PointerDown(0, from); }});
    for (int i = 1; i <= steps; ++i) {
        // The cast keeps the division from being done in integers, which would give 0 for all
        // steps but the last. A delta of 80 moves to 10, 20 and so on up to 80, so the last move
        // is already at the release point.
        Vec2 p = from + delta * (static_cast<float>(i) / steps);
        actions_.push_back({1, [p] { Input::PointerMove(0, p); }});
    }
    Vec2 end = from + delta;
    actions_.push_back({1, [end] { Input::PointerUp(0, end); }});
}

bool ScriptDriver::Drag(const std::string& path, float dx, float dy) {
    View* v = FindView(path);
    if (!v) return Fail("no view at '" + path + "'");
    if (!v->activeInHierarchy()) return Fail("view '" + path + "' is not active");
    // dx and dy are screen pixels, and a positive dy drags upwards. Unlike Tap, this does not
    // require the centre to be on screen.
    DragAt(ScreenCenter(v), {dx, dy});
    return true;
}

bool ScriptDriver::Scroll(const std::string& path, float steps) {
    std::optional<Vec2> at = CentreOnScreen(path);
    if (!at) return false;
    // The pointer hovers over the view first, then the wheel turns there.
    Vec2 c = *at;
    actions_.push_back({0, [c] { Input::PointerMove(0, c); }});
    actions_.push_back({1, [steps] { Input::Scroll({0, steps}); }});
    return true;
}

void ScriptDriver::Type(const std::string& text) {
    actions_.push_back({0, [text] { Input::TextInput(text); }});
}

void ScriptDriver::Back() {
    actions_.push_back({0, [] { Input::BackPressed(); }});
}

bool ScriptDriver::Shot(const std::string& file) {
    // takeShot is a callback supplied from outside; with none set the verb fails instead of
    // passing without a picture.
    if (!takeShot || !takeShot(file)) return Fail("could not write the screenshot '" + file + "'");
    return true;
}

bool ScriptDriver::Dump(const std::string& file) {
    // Binary mode keeps the line ends the same on every platform.
    std::ofstream f(file, std::ios::binary);
    if (!f) return Fail("cannot write '" + file + "'");
    f << DumpJson() << "\n";
    return true;
}

std::string ScriptDriver::Pref(const std::string& key) const {
    auto& p = PrefsStore::Default();
    // A missing key comes back as the bare name without "=", which ExpectPref uses to report it as
    // absent.
    if (!p.HasKey(key)) return key;
    // The store is typed; show whichever type holds the key.
    const std::string none = "\x01none";
    std::string s = p.GetString(key, none);
    if (s != none) return key + "=" + s;
    // Reading with two different defaults shows whether an int is stored, given that a read of the
    // wrong type returns its default. A stored 1 reads 1 and 1, while a float reads 0 and 1 and
    // falls through.
    int iv = p.GetInt(key, 0), iv2 = p.GetInt(key, 1);
    if (iv == iv2) return key + "=" + std::to_string(iv);
    float f = p.GetFloat(key, 0);
    std::ostringstream ss;
    // The stream's default precision shows six significant digits, so 0.1234567 prints as
    // 0.123457.
    ss << f;
    return key + "=" + ss.str();
}

bool ScriptDriver::SetPref(const std::string& key, const std::string& type,
                           const std::string& value) {
    auto& p = PrefsStore::Default();
    if (type == "int") {
        char* end = nullptr;
        long v = std::strtol(value.c_str(), &end, 10);
        if (value.empty() || *end) return Fail("set-pref: '" + value + "' is not an int");
        // Fail is only reached when the store returns false, and its own false becomes the result.
        return p.SetInt(key, static_cast<int>(v)) || Fail("set-pref: the store refused " + key);
    }
    if (type == "float") {
        float v;
        if (!ParseFloat(value, v)) return Fail("set-pref: '" + value + "' is not a float");
        return p.SetFloat(key, v) || Fail("set-pref: the store refused " + key);
    }
    if (type == "string")
        return p.SetString(key, value) || Fail("set-pref: the store refused " + key);
    return Fail("set-pref: type is int, float or string, got '" + type + "'");
}

bool ScriptDriver::ExpectPref(const std::string& key, const std::string& value) {
    std::string got = Pref(key);
    std::string want = key + "=" + value;
    if (got == want) return true;
    // Floats compare by value ("1" matches 1.0).
    float a, b;
    size_t eq = got.find('=');
    // Both sides must parse as numbers, so a stored 0.5 also matches "0.50", and an int 3 matches
    // "3.0".
    if (eq != std::string::npos && ParseFloat(got.substr(eq + 1), a) && ParseFloat(value, b) &&
        a == b)
        return true;
    return Fail("expected " + want + ", found " +
                (eq == std::string::npos ? key + " absent" : got));
}

bool ScriptDriver::Seed(const std::string& number) {
    char* end = nullptr;
    // strtoull reports overflow through errno but does not clear it, so an old value must go
    // first. It also accepts a minus sign and wraps the number around, so "-18446744073709551615"
    // would read as 1; the test on the first character stops that.
    errno = 0;
    unsigned long long v = std::strtoull(number.c_str(), &end, 10);
    if (number.empty() || number[0] == '-' || *end != '\0' || errno == ERANGE ||
        v > std::numeric_limits<uint32_t>::max()) {
        return Fail("seed wants a whole number below 2^32, got '" + number + "'");
    }
    KZ_Utilities::Seed(static_cast<uint32_t>(v));
    return true;
}

bool ScriptDriver::SetNow(const std::string& localTime) {
    std::time_t at;
    if (!ParseLocalTime(localTime, at))
        return Fail("set-now wants a local time like 2026-12-24T09:30:00, got '" + localTime + "'");
    // Reached only with a valid time, so a bad one leaves the calendar as it was.
    SetGameNow(at);
    movedClock_ = true;
    return true;
}

bool ScriptDriver::LoadFile(const std::string& file) {
    std::ifstream f(file);
    if (!f) return Fail("cannot read the script '" + file + "'");
    std::vector<std::string> lines;
    std::string l;
    while (std::getline(f, l)) lines.push_back(l);
    LoadLines(std::move(lines));
    return true;
}

void ScriptDriver::LoadLines(std::vector<std::string> lines) {
    lines_ = std::move(lines);
    next_ = 0;
    lineNo_ = 0;
    hasScript_ = true;
    finished_ = false;  // a script loaded after another one runs from its first line
}

// Runs one line without blocking. Waits and gestures are only noted here, for Tick to carry out on
// later frames. A false result has gone through Fail.
bool ScriptDriver::RunLine(const std::string& raw) {
    std::string rest;
    std::string verb = Word(raw, rest);
    if (verb.empty() || verb[0] == '#') return true;
    if (verb == "wait") {
        float s;
        if (!ParseFloat(rest, s) || s < 0) return Fail("wait wants seconds, got '" + rest + "'");
        // An absolute moment in unscaled time; any value from 0 up tells Tick that a wait is open.
        waitUntil_ = Time::unscaledTime() + s;
        return true;
    }
    if (verb == "tap") {
        // The size test keeps a lone quote from counting as both the opening and the closing one.
        // For "Play" with its quotes, 6 characters, the inner 4 are used. Without quotes the whole
        // rest is the path, so it may contain blanks.
        if (rest.size() >= 2 && rest.front() == '"' && rest.back() == '"')
            return TapLabel(rest.substr(1, rest.size() - 2));
        return Tap(rest);
    }
    if (verb == "drag") {
        std::string a, b;
        std::string path = Word(rest, a);
        // Here the path ends at the first blank, since the two numbers follow it.
        std::string dxs = Word(a, b);
        float dx, dy;
        if (!ParseFloat(dxs, dx) || !ParseFloat(Trim(b), dy)) return Fail("drag wants PATH DX DY");
        return Drag(path, dx, dy);
    }
    if (verb == "scroll") {
        std::string a;
        std::string path = Word(rest, a);
        float steps;
        if (path.empty() || !ParseFloat(Trim(a), steps)) return Fail("scroll wants PATH STEPS");
        return Scroll(path, steps);
    }
    if (verb == "type") {
        // Keep the text exactly as written after the verb and one blank.
        size_t at = raw.find("type");
        // The verb is the first word, so the first "type" in the raw line is the verb itself. With
        // two blanks after it, one is dropped and the other is typed; trailing blanks stay.
        std::string text = raw.substr(at + 4);
        if (!text.empty() && (text[0] == ' ' || text[0] == '\t')) text = text.substr(1);
        while (!text.empty() && (text.back() == '\r' || text.back() == '\n')) text.pop_back();
        Type(text);
        return true;
    }
    if (verb == "key") return Key(rest);
    if (verb == "clear") return Clear(rest);
    if (verb == "wait-active") {
        std::string t;
        std::string path = Word(rest, t);
        float timeout = 10;
        if (!t.empty() && !ParseFloat(t, timeout))
            return Fail("wait-active timeout '" + t + "' is not a number");
        // A non-empty waitPath_ is what marks this wait as open; Tick clears it when the view is
        // active.
        waitPath_ = path;
        waitActiveUntil_ = Time::unscaledTime() + timeout;
        return true;
    }
    if (verb == "shot") return Shot(rest);
    if (verb == "dump") return Dump(rest);
    if (verb == "pref") {
        std::printf("%s\n", Pref(rest).c_str());
        // Output to a pipe or file is buffered, so without the flush a reader would see it late.
        std::fflush(stdout);
        return true;
    }
    if (verb == "set-pref") {
        std::string r2, r3;
        std::string key = Word(rest, r2);
        std::string type = Word(r2, r3);
        // The value is all that remains of the line, so a string may have blanks inside it.
        return SetPref(key, type, r3);
    }
    if (verb == "expect-pref") {
        std::string value;
        std::string key = Word(rest, value);
        return ExpectPref(key, value);
    }
    if (verb == "set-now") return SetNow(rest);
    if (verb == "seed") return Seed(rest);
    if (verb == "quit") {
        finished_ = true;
        return true;
    }
    return Fail("unknown verb '" + verb + "'");
}

void ScriptDriver::Tick() {
    // Queued touches first: each waits its frames, then runs.
    while (!actions_.empty()) {
        if (actions_.front().frames > 0) {
            --actions_.front().frames;
            return;
        }
        // The action leaves the queue before it runs, so input handlers it sets off can queue more
        // without disturbing it.
        auto fn = std::move(actions_.front().fn);
        actions_.erase(actions_.begin());
        fn();
        // An action with no frames to wait follows on the same tick. When the queue is empty,
        // control falls through to the script, so the next line can run on the tick of a tap's
        // release.
        if (!actions_.empty() && actions_.front().frames > 0) return;
    }
    // Tested after the queue, so gestures asked for directly work without any script.
    if (!hasScript_ || finished_ || failed_) return;
    if (waitUntil_ >= 0) {
        // Frame times add up with rounding errors; the small slack keeps a sum that lands a hair
        // short from costing another frame.
        if (Time::unscaledTime() + 1e-9 < waitUntil_) return;
        waitUntil_ = -1;
    }
    if (!waitPath_.empty()) {
        View* v = FindView(waitPath_);
        // Activity is tested before the deadline, so a view that appears on the very tick of the
        // timeout still counts.
        if (v && v->activeInHierarchy()) {
            waitPath_.clear();
        } else if (Time::unscaledTime() >= waitActiveUntil_) {
            Fail("'" + waitPath_ + "' did not become active in time");
            return;
        } else {
            return;
        }
    }
    while (next_ < lines_.size() && !failed_ && !finished_) {
        // Counted from 1 and left alone while a wait is open, so a timeout several frames later
        // still names the line that asked for it.
        lineNo_ = static_cast<int>(next_) + 1;
        if (!RunLine(lines_[next_++])) return;
        // Lines that leave nothing pending run one after another in the same frame. Stopping here
        // means the next line starts with the previous gesture complete.
        if (waitUntil_ >= 0 || !waitPath_.empty() || !actions_.empty()) return;
    }
    // A gesture or wait on the last line returns above first, so the script only finishes once
    // that is done. An empty script finishes here on its first tick.
    if (next_ >= lines_.size() && actions_.empty()) finished_ = true;
}

}  // namespace ds::app
