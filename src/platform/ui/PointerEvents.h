// What the event system tells components about pointers, and the interfaces that receive it.
//
// A component opts in by deriving from a handler interface. The event system looks for the
// interface on the view that was hit and then up its parents, and calls every active, enabled
// component implementing it on the nearest view that has one (Unity-style bubbling).
#pragma once
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace ds {

class View;

struct PointerEventData {
    int pointerId = 0;          // 0 = mouse, touches use their own ids
    Vec2 position;              // screen pixels, y up
    Vec2 delta;                 // movement since the previous event of this pointer
    Vec2 pressPosition;         // where the press started
    Vec2 scrollDelta;           // wheel notches (scroll events only)
    Ref<View> pointerEnter;     // the handler view the pointer is over (enter/exit)
    Ref<View> pointerPress;     // the view that took the press (down handler or click handler)
    Ref<View> rawPointerPress;  // the view whose graphic was hit on press
    Ref<View> pointerDrag;      // the view that takes (or would take) the drag
    Ref<View> pointerCurrentRaycast;  // the view whose graphic is under the pointer now
    bool dragging = false;
    bool eligibleForClick = false;
    // A potential-drag handler can clear it to start dragging on the first move (sliders).
    bool useDragThreshold = true;
    int clickCount = 0;
    bool used = false;  // a handler can mark the event as consumed
    void Use() { used = true; }
};

struct IPointerDownHandler {
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
struct IPointerUpHandler {
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
// A press and release on the same handler without turning into a drag.
struct IPointerClickHandler {
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
struct IPointerEnterHandler {
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& e) = 0;
};
struct IPointerExitHandler {
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& e) = 0;
};
// Sent on press to the view that would take a drag (scroll views stop their inertia here).
struct IInitializePotentialDragHandler {
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
struct IBeginDragHandler {
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
struct IDragHandler {
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
struct IEndDragHandler {
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};
// Mouse wheel over the view.
struct IScrollHandler {
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& e) = 0;
};
// Keyboard focus (EventSystem::SetSelected).
struct ISelectHandler {
    virtual ~ISelectHandler() = default;
    virtual void OnSelect() = 0;
};
struct IDeselectHandler {
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect() = 0;
};
// Every frame while selected, in the input stage: the place to read typed text and keys.
struct IUpdateSelectedHandler {
    virtual ~IUpdateSelectedHandler() = default;
    virtual void OnUpdateSelected() = 0;
};

}  // namespace ds
