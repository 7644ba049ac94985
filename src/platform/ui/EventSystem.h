// Turns the frame's pointer events into calls on handler components (PointerEvents.h): it
// raycasts the front-most raycast-target graphic under the pointer, bubbles each event up to the
// nearest view with a handler, tells clicks from drags, tracks hover and the selected view.
//
// The app calls Install(engine) once: it puts one on a view that survives scene loads. Tests
// may instead add one to a view of their scene. While enabled it runs in FrameStage::Input,
// after the backend has fed Input for the frame.
//
// A press that moves at least the drag threshold (10 px at 160 dpi, scaled by the screen's dpi)
// becomes a drag: it no longer clicks, and the press target gets its pointer-up at once when
// another view takes the drag (a scroll view under buttons scrolls). A release within the
// threshold clicks the pressed control even when it landed just outside it (a button shrinks
// while pressed), unless it is over another clickable control.
#pragma once
#include <map>
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/PointerEvents.h"

namespace ds {

class Canvas;
class Engine;
class Graphic;

struct RaycastResult {
    View* view = nullptr;  // the view of the graphic that was hit
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    Vec2 worldPoint;  // the screen point in that canvas's world space
    explicit operator bool() const { return view != nullptr; }
};

class EventSystem : public ComponentT<EventSystem> {
  public:
    EventSystem() = default;
    EventSystem(const EventSystem& o);

    // The enabled event system that processes input, or null.
    static EventSystem* current();
    // Makes the engine's event system (a DontDestroyOnLoad view "EventSystem") unless one is
    // already enabled; returns the current one.
    static EventSystem* Install(Engine& engine);

    // Drag threshold in pixels at 160 dpi.
    int pixelDragThreshold = 10;
    // The threshold in this screen's pixels.
    float dragThresholdPixels() const;

    // ---- queries -----------------------------------------------------------------------------
    // Front-most raycast target under a screen point among the active canvases (last drawn
    // wins), skipping subtrees whose CanvasGroup does not block raycasts and points outside a
    // parent Mask. Cost: a walk of the canvases' active views.
    static RaycastResult Raycast(Vec2 screen);
    // Every raycast target under the point, front-most first.
    static std::vector<RaycastResult> RaycastAll(Vec2 screen);
    // Whether the pointer (-1 = the mouse / first finger) is over a raycast target.
    bool IsPointerOverGameObject(int pointerId = -1) const;
    // The data of a pointer this system has seen (null when unknown).
    const PointerEventData* pointerData(int pointerId) const;

    // ---- selection (keyboard focus for input fields) ----------------------------------------
    View* currentSelected() const { return selected_.get(); }
    // Deselects the old view (IDeselectHandler) and selects `v` (ISelectHandler); null clears.
    void SetSelected(View* v);

    // ---- helpers for widgets -------------------------------------------------------------------
    // Screen point → the world space of the canvas `v` is under (false when there is none).
    static bool ScreenToWorld(const View* v, Vec2 screen, Vec2* world);
    // Screen point → `v`'s local space (origin at its pivot).
    static bool ScreenToLocal(const View* v, Vec2 screen, Vec2* local);

    // Nearest view from `v` up whose active, enabled components implement H.
    template <class H>
    static View* GetEventHandler(View* v) {
        for (; v; v = v->parent())
            if (HasHandler<H>(v)) return v;
        return nullptr;
    }
    template <class H>
    static bool HasHandler(const View* v) {
        for (auto& c : v->components())
            if (c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) return true;
        return false;
    }
    // Calls `fn(handler)` on every active, enabled H of `v`; true when there was one. Handlers
    // destroyed by an earlier handler of the same event are skipped.
    template <class H, class Fn>
    static bool Execute(View* v, Fn&& fn) {
        if (!v) return false;
        std::vector<Ref<Component>> targets;
        for (auto& c : v->components())
            if (c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) targets.emplace_back(c.get());
        for (auto& r : targets)
            if (Component* c = r.get(); c && c->isActiveAndEnabled()) fn(*dynamic_cast<H*>(c));
        return !targets.empty();
    }
    // Execute on the nearest handler view from `v` up; returns that view (or null).
    template <class H, class Fn>
    static View* ExecuteHierarchy(View* v, Fn&& fn) {
        View* target = GetEventHandler<H>(v);
        if (target) Execute<H>(target, fn);
        return target;
    }

    // Handles this frame's pointer, wheel and keyboard input now (the stage hook calls it).
    void Process();

    void OnEnable() override;
    void OnDisable() override;

  private:
    struct PointerState {
        PointerEventData data;
        bool pressed = false;
    };
    void OnDown(int id, Vec2 pos);
    void OnMove(int id, Vec2 pos);
    void OnUp(int id, Vec2 pos);
    void UpdateHover(PointerState& st, View* hit);

    std::map<int, PointerState> pointers_;
    Ref<View> selected_;
    int hookId_ = 0;
    bool selecting_ = false;
};

}  // namespace ds
