/*
 * Turns the backend's feeder calls into two views of one frame: per-pointer state for polling and
 * ordered event lists for the event system. Both live in a single static State without a lock.
 * Feeders update the state and append events, and queries read whatever has arrived so far.
 * BeginFrame must come before a frame's feeders, since it wipes the one-frame flags and queues
 * while held buttons, pointer positions and the screen version carry over.
 */
#include "platform/input/Input.h"

#include <algorithm>

namespace ds {
namespace {

struct Pointer {
    int id = 0;
    Vec2 position;
    Vec2 frameStart;  // position at BeginFrame, for deltas
    bool down = false;
    bool downThisFrame = false;
    bool upThisFrame = false;
};

struct State {
    std::vector<Pointer> pointers;  // sorted by id; the mouse (0) stays for its position
    std::vector<PointerEvent> pointerEvents;
    std::vector<KeyboardEvent> keyboardEvents;
    std::string typed;
    Vec2 scroll;
    bool secondary = false, secondaryDown = false, secondaryUp = false;
    bool back = false;
    int screenVersion = 0;
};

State& S() {
    static State s;
    return s;
}

// Finds the pointer by binary search or inserts it at its sorted place, which keeps the list
// ordered by id. An insertion can move the other elements, so a returned reference must not be
// held across a Get for a new id.
Pointer& Get(int id) {
    auto& ps = S().pointers;
    auto it = std::lower_bound(ps.begin(), ps.end(), id,
                               [](const Pointer& p, int v) { return p.id < v; });
    if (it != ps.end() && it->id == id) return *it;
    Pointer p;
    p.id = id;
    return *ps.insert(it, p);
}

const Pointer* Find(int id) {
    for (auto& p : S().pointers)
        if (p.id == id) return &p;
    return nullptr;
}

// A released pointer still counts for the rest of its frame, so pollers get to see its end.
bool Counts(const Pointer& p) {
    return p.down || p.upThisFrame;
}

// The touch that stands in for the mouse when the mouse itself is idle.
const Pointer* MouseLike() {
    const Pointer* m = Find(0);
    if (m && Counts(*m)) return m;
    if (Input::simulateMouseWithTouches)
        for (auto& p : S().pointers)
            if (p.id != 0 && Counts(p)) return &p;
    // Nothing is pressed, so the idle mouse still supplies its hover position; null if no mouse
    // event has come yet.
    return m;
}

}  // namespace

bool Input::simulateMouseWithTouches = true;

void Input::BeginFrame() {
    State& s = S();
    // Released touches go one frame late, after their upThisFrame has been readable. This must run
    // before the flags are reset and frameStart moves on.
    s.pointers.erase(std::remove_if(s.pointers.begin(), s.pointers.end(),
                                    [](const Pointer& p) { return !p.down && p.id != 0; }),
                     s.pointers.end());
    for (auto& p : s.pointers) {
        p.downThisFrame = p.upThisFrame = false;
        p.frameStart = p.position;
    }
    s.pointerEvents.clear();
    s.keyboardEvents.clear();
    s.typed.clear();
    s.scroll = {};
    s.secondaryDown = s.secondaryUp = false;
    s.back = false;
}

void Input::PointerDown(int id, Vec2 screen) {
    Pointer& p = Get(id);
    if (p.down) PointerUp(id, p.position);  // a lost release: close the old press first
    Pointer& q = Get(id);
    // A fresh press starts its delta at the press point: down at (100, 200) then a move to (130,
    // 200) in the same frame gives (30, 0). After a release in this frame the older start is kept,
    // so the delta still spans the frame.
    if (!q.upThisFrame) q.frameStart = screen;
    q.position = screen;
    q.down = q.downThisFrame = true;
    S().pointerEvents.push_back({PointerEvent::Type::Down, id, screen});
}

void Input::PointerMove(int id, Vec2 screen) {
    Pointer& p = Get(id);
    // A repeated position adds no event.
    if (p.position == screen) return;
    p.position = screen;
    S().pointerEvents.push_back({PointerEvent::Type::Move, id, screen});
}

void Input::PointerUp(int id, Vec2 screen) {
    Pointer& p = Get(id);
    if (!p.down) return;  // a release without a press (focus came back mid-click)
    // Movement that comes with the release is sent as a Move first, so event readers see the
    // pointer arrive before it goes up.
    if (p.position != screen) PointerMove(id, screen);
    Pointer& q = Get(id);
    q.down = false;
    q.upThisFrame = true;
    S().pointerEvents.push_back({PointerEvent::Type::Up, id, screen});
}

// The edge flags are raised on a change of state, so a repeated "down" while held does not count
// as a second press.
void Input::SecondaryButton(bool down) {
    State& s = S();
    if (down && !s.secondary) s.secondaryDown = true;
    if (!down && s.secondary) s.secondaryUp = true;
    s.secondary = down;
}

void Input::Scroll(Vec2 delta) {
    // Several wheel events in one frame add up.
    S().scroll += delta;
}
void Input::BackPressed() {
    S().back = true;
}

void Input::TextInput(std::string_view utf8) {
    if (utf8.empty()) return;
    State& s = S();
    s.typed.append(utf8);
    // Adjacent text joins one event, but a key press splits the run. "a", "b", Backspace, "c"
    // becomes text "ab", Backspace, text "c", while typed holds "abc".
    if (!s.keyboardEvents.empty() && s.keyboardEvents.back().isText)
        s.keyboardEvents.back().text.append(utf8);
    else
        s.keyboardEvents.push_back({true, Key::Enter, std::string(utf8)});
}

void Input::KeyDown(Key key) {
    S().keyboardEvents.push_back({false, key, {}});
}

void Input::ScreenChanged() {
    ++S().screenVersion;
}

void Input::Reset() {
    int version = S().screenVersion;
    S() = State{};
    // The version goes on from its old value instead of restarting, so a cache that remembers 5
    // sees 6 and refreshes.
    S().screenVersion = version + 1;
    simulateMouseWithTouches = true;
}

bool Input::GetTouchDown() {
    for (auto& p : S().pointers)
        if (p.downThisFrame) return true;
    return false;
}

bool Input::GetTouch() {
    for (auto& p : S().pointers)
        if (p.down) return true;
    return false;
}

bool Input::GetTouchUp() {
    for (auto& p : S().pointers)
        if (p.upThisFrame) return true;
    return false;
}

int Input::touchCount() {
    int n = 0;
    for (auto& p : S().pointers)
        if (Counts(p)) ++n;
    return n;
}

Touch Input::GetTouch(int index) {
    int i = 0;
    for (auto& p : S().pointers) {
        if (!Counts(p)) continue;
        // The index counts active pointers, not list slots. With an idle mouse, touch 1 held and
        // touch 2 just released, index 0 is touch 1 and index 1 is touch 2. A negative index
        // matches nothing.
        if (i++ != index) continue;
        Touch t;
        t.fingerId = p.id;
        t.position = p.position;
        t.deltaPosition = p.position - p.frameStart;
        // Release is tested first, so a tap that begins and ends within one frame reports Ended.
        if (p.upThisFrame)
            t.phase = TouchPhase::Ended;
        else if (p.downThisFrame)
            t.phase = TouchPhase::Began;
        else
            t.phase = t.deltaPosition == Vec2{} ? TouchPhase::Stationary : TouchPhase::Moved;
        return t;
    }
    return {};
}

Vec2 Input::mousePosition() {
    const Pointer* p = MouseLike();
    return p ? p->position : Vec2{};
}

bool Input::GetMouseButtonDown(int button) {
    if (button == 1) return S().secondaryDown;
    // Buttons other than 0 and 1 get a null pointer and read as not pressed.
    const Pointer* p = button == 0 ? MouseLike() : nullptr;
    return p && p->downThisFrame;
}

bool Input::GetMouseButton(int button) {
    if (button == 1) return S().secondary;
    const Pointer* p = button == 0 ? MouseLike() : nullptr;
    return p && p->down;
}

bool Input::GetMouseButtonUp(int button) {
    if (button == 1) return S().secondaryUp;
    const Pointer* p = button == 0 ? MouseLike() : nullptr;
    return p && p->upThisFrame;
}

Vec2 Input::mouseScrollDelta() {
    return S().scroll;
}
bool Input::GetBackKeyDown() {
    return S().back;
}

bool Input::GetKeyDown(Key key) {
    for (auto& e : S().keyboardEvents)
        if (!e.isText && e.key == key) return true;
    return false;
}

const std::string& Input::inputString() {
    return S().typed;
}
const std::vector<PointerEvent>& Input::pointerEvents() {
    return S().pointerEvents;
}
const std::vector<KeyboardEvent>& Input::keyboardEvents() {
    return S().keyboardEvents;
}
int Input::screenVersion() {
    return S().screenVersion;
}

}  // namespace ds
