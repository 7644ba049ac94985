// Pointer, key and text state for the frame, fed by the backend and read on the main thread.
//
// The backend calls BeginFrame() once per frame before it pumps the platform's events, then the
// Pointer*/Key*/Text* feeders; the event system and polling components read the result during
// the frame. Screen positions are pixels with y up from the bottom. The mouse is pointer 0,
// touches use their own ids (1, 2, ...). Desktop mouse presses count as touches, because on the
// desktop the mouse is the finger.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace ds {

// SelectAll: the platform's select-all chord (Ctrl+A, Cmd+A).
enum class Key { Backspace, Delete, Left, Right, Home, End, Enter, Escape, SelectAll };

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
    int fingerId = 0;
    Vec2 position;
    Vec2 deltaPosition;  // movement since the previous frame
    TouchPhase phase = TouchPhase::Stationary;
};

// One pointer change, in the order it arrived (a press and release inside one frame stay two).
struct PointerEvent {
    enum class Type { Down, Move, Up };
    Type type = Type::Move;
    int pointerId = 0;
    Vec2 position;
};

// One keyboard happening in arrival order: a key press or a run of typed text.
struct KeyboardEvent {
    bool isText = false;
    Key key = Key::Enter;  // when !isText
    std::string text;      // when isText: UTF-8 as the platform sent it (may be invalid)
};

class Input {
  public:
    // ---- fed by the backend (and by tests and the script driver) -----------------------------
    // Starts a new frame: clears the per-frame flags and queues, drops released pointers.
    static void BeginFrame();
    static void PointerDown(int id, Vec2 screen);
    static void PointerMove(int id, Vec2 screen);
    static void PointerUp(int id, Vec2 screen);
    // The desktop mouse's right button (button 1 of the mouse queries; never a touch): the
    // painting page pans with it.
    static void SecondaryButton(bool down);
    // Mouse wheel notches (x right, y up = away from the user).
    static void Scroll(Vec2 delta);
    // The device's back key (Esc on the desktop).
    static void BackPressed();
    static void TextInput(std::string_view utf8);
    static void KeyDown(Key key);
    // The window or device resolution changed (pointers in flight keep their ids).
    static void ScreenChanged();
    // Forgets everything (tests, app restart).
    static void Reset();

    // ---- polling: the whole screen ---------------------------------------------------------
    // A pointer went down this frame / is down / went up this frame (any pointer, mouse included).
    static bool GetTouchDown();
    static bool GetTouch();
    static bool GetTouchUp();
    // Pointers down now or released this frame (mouse included while pressed).
    static int touchCount();
    // The index-th pointer of touchCount(), ordered by id; a default Touch when out of range.
    static Touch GetTouch(int index);
    // The mouse position; with simulateMouseWithTouches a touch moves it when the mouse is idle.
    static Vec2 mousePosition();
    // Button 0 of the mouse (or the first touch with simulateMouseWithTouches); button 1 is the
    // right button.
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    static Vec2 mouseScrollDelta();
    static bool GetBackKeyDown();
    static bool GetKeyDown(Key key);
    // Text typed this frame, as sent (may hold invalid UTF-8; input fields clean it).
    static const std::string& inputString();
    // Whether touches also drive the mouse queries (on by default, like a phone's first finger).
    static bool simulateMouseWithTouches;

    // ---- for the event system ----------------------------------------------------------------
    static const std::vector<PointerEvent>& pointerEvents();
    static const std::vector<KeyboardEvent>& keyboardEvents();
    // Bumped by ScreenChanged, so screen-space caches know to refresh.
    static int screenVersion();
};

}  // namespace ds
