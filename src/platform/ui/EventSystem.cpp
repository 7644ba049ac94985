/*
 * Turns the frame's raw pointer events into handler calls on views: hover, press, click, drag,
 * scroll and selection. Process feeds each event to OnDown, OnMove or OnUp, which raycast the
 * canvases from front to back and then call handlers on the hit view or its ancestors. Each
 * pointer id has a state in pointers_ that carries the press and drag targets from one event to
 * the next. Only the first enabled system does this work.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>
#include <unordered_set>

#include "platform/core/Engine.h"
#include "platform/device/Device.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"

namespace ds {
namespace {

// Kept in enable order. The front entry is the current system, so when it is disabled the next one
// takes over.
std::vector<EventSystem*>& Systems() {
    static std::vector<EventSystem*> s;
    return s;
}

// Tests in the view's own space, so rotated and scaled views are handled by the inverse transform.
bool InsideLocalRect(const View* v, Vec2 world) {
    Vec2 p = v->worldToLocal().Apply(world);
    return v->rect().Contains(p);
}

// Searches one canvas tree for graphics under a point. With `all` null, Visit returns true on a
// hit and leaves it in `first`; with a list, it gathers the hits and returns false throughout, so
// the walk covers the rest of the tree.
struct RaycastWalk {
    Vec2 world;
    Canvas* canvas;
    const std::unordered_set<const View*>* otherCanvases;
    std::vector<RaycastResult>* all;  // null: stop at the first (front-most) hit
    RaycastResult first;

    // Children draw over their parent and later siblings over earlier ones, so the walk goes
    // back to front: last child first, the view's own graphic last.
    bool Visit(View* v, bool isCanvasRoot) {
        if (!v->activeInHierarchy()) return false;
        if (!isCanvasRoot && otherCanvases->count(v)) return false;  // raycast in its own turn
        // Skips the group's whole subtree, so a group nested inside it cannot turn raycasts back
        // on.
        if (auto* g = v->GetComponent<CanvasGroup>();
            g && g->isActiveAndEnabled() && !g->blocksRaycasts)
            return false;
        // A point outside the mask also rules out the children, even where their own rects extend
        // past it.
        if (auto* m = v->GetComponent<Mask>();
            m && m->isActiveAndEnabled() && !InsideLocalRect(v, world))
            return false;
        // Testing before decrementing lets the unsigned index run down to 0 without wrapping, and
        // an empty list is skipped.
        for (size_t i = v->childCount(); i-- > 0;)
            if (Visit(v->child(i), false) && !all) return true;
        auto& comps = v->components();
        for (size_t i = comps.size(); i-- > 0;) {
            auto* g = dynamic_cast<Graphic*>(comps[i].get());
            if (!g || !g->isActiveAndEnabled() || !g->raycastTarget() || !g->HitTest(world))
                continue;
            RaycastResult r{v, g, canvas, world};
            if (!all) {
                first = r;
                return true;
            }
            all->push_back(r);
        }
        return false;
    }
};

// Callers pass either `all` or `first`. Canvases come in draw order, so going backwards tries the
// top one first. On a miss `first` is left untouched, which is why Raycast returns an empty
// result.
void RaycastInto(Vec2 screen, std::vector<RaycastResult>* all, RaycastResult* first) {
    std::vector<Canvas*> canvases = Canvas::ActiveCanvases();
    std::unordered_set<const View*> canvasViews;
    for (Canvas* c : canvases) canvasViews.insert(c->view());
    for (size_t i = canvases.size(); i-- > 0;) {
        Canvas* c = canvases[i];
        if (!c->isActiveAndEnabled()) continue;
        RaycastWalk w{c->ScreenToCanvas(screen), c, &canvasViews, all, {}};
        if (w.Visit(c->view(), true) && first) {
            *first = w.first;
            return;
        }
    }
}

}  // namespace

// Copies only the setting. Pointer states, the selection and the hook id belong to the original; a
// copied id would let the clone remove the original's hook.
EventSystem::EventSystem(const EventSystem& o)
    : ComponentT<EventSystem>(o), pixelDragThreshold(o.pixelDragThreshold) {}

EventSystem* EventSystem::current() {
    return Systems().empty() ? nullptr : Systems().front();
}

// Reuses the current system if there is one. Otherwise the new one is placed in the don't-destroy
// scene.
EventSystem* EventSystem::Install(Engine& engine) {
    if (EventSystem* es = current()) return es;
    View* v = engine.scenes().dontDestroyScene().CreateRoot("EventSystem");
    return v->AddComponent<EventSystem>();
}

// Treats the threshold as a distance at 160 dpi: a value of 10 becomes 20 pixels at 320 dpi. An
// unknown dpi leaves the value as it is.
float EventSystem::dragThresholdPixels() const {
    float dpi = Screen::dpi() > 0 ? Screen::dpi() : 160.0f;
    return static_cast<float>(pixelDragThreshold) * dpi / 160.0f;
}

RaycastResult EventSystem::Raycast(Vec2 screen) {
    RaycastResult r;
    RaycastInto(screen, nullptr, &r);
    return r;
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vec2 screen) {
    std::vector<RaycastResult> out;
    RaycastInto(screen, &out, nullptr);
    return out;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    Vec2 pos;
    // A negative id asks about the mouse. Any other id needs an entry in pointers_, so a touch
    // that has already ended gives false.
    if (pointerId < 0) {
        pos = Input::mousePosition();
    } else {
        auto it = pointers_.find(pointerId);
        if (it == pointers_.end()) return false;
        pos = it->second.data.position;
    }
    return static_cast<bool>(Raycast(pos));
}

// The returned pointer refers to the stored entry. It stops being valid when the entry is erased,
// at a touch's release or when the system is disabled.
const PointerEventData* EventSystem::pointerData(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : &it->second.data;
}

void EventSystem::SetSelected(View* v) {
    // The selecting_ flag ignores calls made from inside OnDeselect or OnSelect, which would
    // otherwise nest one selection change in another.
    if (selecting_ || v == selected_.get()) return;
    selecting_ = true;
    View* old = selected_.get();
    // Cleared before the call, so the old control's OnDeselect already sees nothing selected.
    selected_ = nullptr;
    if (old) Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
    selected_ = v;
    if (v) Execute<ISelectHandler>(v, [](ISelectHandler& h) { h.OnSelect(); });
    selecting_ = false;
}

bool EventSystem::ScreenToWorld(const View* v, Vec2 screen, Vec2* world) {
    // The outermost canvas defines the space views' world transforms are in.
    Canvas* canvas = nullptr;
    // Does not stop at the first canvas found: each one higher up replaces it, so the outermost
    // wins. A null view finds none and returns false.
    for (const View* p = v; p; p = p->parent())
        if (auto* c = p->GetComponent<Canvas>()) canvas = c;
    if (!canvas) return false;
    *world = canvas->ScreenToCanvas(screen);
    return true;
}

bool EventSystem::ScreenToLocal(const View* v, Vec2 screen, Vec2* local) {
    Vec2 world;
    if (!v || !ScreenToWorld(v, screen, &world)) return false;
    *local = v->worldToLocal().Apply(world);
    return true;
}

void EventSystem::OnEnable() {
    Systems().push_back(this);
    // The hook holds a Ref instead of `this` and checks it on each run. The comparison with
    // current() keeps a second enabled system from handling the same events twice.
    Ref<EventSystem> self(this);
    hookId_ = Engine::Get().AddStageHook(FrameStage::Input, [self] {
        if (EventSystem* es = self.get(); es && es == current()) es->Process();
    });
}

void EventSystem::OnDisable() {
    auto& s = Systems();
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    if (hookId_) Engine::Get().RemoveStageHook(hookId_);
    hookId_ = 0;
    // Gestures in flight are abandoned: the pressed controls hear their release.
    for (auto& [id, st] : pointers_) {
        // Entries that are not pressed, such as a hovering mouse, have no gesture to end.
        if (!st.pressed) continue;
        if (View* p = st.data.pointerPress.get())
            Execute<IPointerUpHandler>(p, [&](IPointerUpHandler& h) { h.OnPointerUp(st.data); });
        if (View* d = st.data.pointerDrag.get(); d && st.data.dragging)
            Execute<IEndDragHandler>(d, [&](IEndDragHandler& h) { h.OnEndDrag(st.data); });
    }
    pointers_.clear();
    // Drops the selection without calling OnDeselect.
    selected_ = nullptr;
}

void EventSystem::Process() {
    // Events may arrive while handlers run (a test, a script); take the frame's list as it is.
    std::vector<PointerEvent> events = Input::pointerEvents();
    for (const PointerEvent& e : events) {
        switch (e.type) {
            case PointerEvent::Type::Down:
                OnDown(e.pointerId, e.position);
                break;
            case PointerEvent::Type::Move:
                OnMove(e.pointerId, e.position);
                break;
            case PointerEvent::Type::Up:
                OnUp(e.pointerId, e.position);
                break;
        }
    }
    Vec2 wheel = Input::mouseScrollDelta();
    if (wheel != Vec2{}) {
        // The wheel shares entry 0 with the mouse. The delta is cleared after dispatch so that
        // later events using the same data do not carry an old scroll.
        PointerState& st = pointers_[0];
        st.data.pointerId = 0;
        st.data.position = Input::mousePosition();
        st.data.scrollDelta = wheel;
        st.data.used = false;
        RaycastResult hit = Raycast(st.data.position);
        ExecuteHierarchy<IScrollHandler>(hit.view, [&](IScrollHandler& h) { h.OnScroll(st.data); });
        st.data.scrollDelta = {};
    }
    // A selected view that has become inactive loses the selection here, without an OnDeselect
    // call.
    if (View* sel = selected_.get()) {
        if (!sel->activeInHierarchy())
            selected_ = nullptr;
        else
            Execute<IUpdateSelectedHandler>(
                sel, [](IUpdateSelectedHandler& h) { h.OnUpdateSelected(); });
    }
}

void EventSystem::UpdateHover(PointerState& st, View* hit) {
    // Climbs to the nearest view that handles enter or exit. Moving between two children of the
    // same such view gives the same target, so no events are sent.
    View* target = hit;
    while (target && !HasHandler<IPointerEnterHandler>(target) &&
           !HasHandler<IPointerExitHandler>(target))
        target = target->parent();
    View* old = st.data.pointerEnter.get();
    if (target == old) return;
    // The handlers of a stage share one data object, so `used` is reset before a new round of
    // calls.
    st.data.used = false;
    if (old)
        Execute<IPointerExitHandler>(old,
                                     [&](IPointerExitHandler& h) { h.OnPointerExit(st.data); });
    st.data.pointerEnter = target;
    if (target)
        Execute<IPointerEnterHandler>(target,
                                      [&](IPointerEnterHandler& h) { h.OnPointerEnter(st.data); });
}

void EventSystem::OnDown(int id, Vec2 pos) {
    if (auto it = pointers_.find(id); it != pointers_.end() && it->second.pressed)
        OnUp(id, it->second.data.position);  // the release got lost; finish that gesture first
    PointerState& st = pointers_[id];
    PointerEventData& d = st.data;
    d.pointerId = id;
    d.position = d.pressPosition = pos;
    d.delta = {};
    d.dragging = false;
    d.eligibleForClick = true;
    d.useDragThreshold = true;
    d.used = false;
    View* hit = Raycast(pos).view;
    d.pointerCurrentRaycast = hit;
    UpdateHover(st, hit);

    // Pressing anything but the selected control drops the focus; a control that wants focus
    // takes it in its own pointer-down.
    if (GetEventHandler<ISelectHandler>(hit) != selected_.get()) SetSelected(nullptr);

    // Reset again because the hover calls above receive the same data.
    d.used = false;
    View* press = ExecuteHierarchy<IPointerDownHandler>(
        hit, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
    // Without a pointer-down handler, the nearest clickable view becomes the press target, so a
    // control that handles only clicks still works.
    if (!press) press = GetEventHandler<IPointerClickHandler>(hit);
    d.pointerPress = press;
    d.rawPointerPress = hit;
    // Looked up separately from the press target: pressing a button inside a draggable list gives
    // the button as press and the list as drag.
    d.pointerDrag = GetEventHandler<IDragHandler>(hit);
    // Runs after useDragThreshold was set to true, so a handler that clears it makes the next move
    // start the drag at once.
    if (View* drag = d.pointerDrag.get())
        Execute<IInitializePotentialDragHandler>(
            drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(d); });
    st.pressed = true;
}

void EventSystem::OnMove(int id, Vec2 pos) {
    PointerState& st = pointers_[id];
    PointerEventData& d = st.data;
    d.pointerId = id;
    // Must be computed before position is overwritten, or the delta would be zero.
    d.delta = pos - d.position;
    d.position = pos;
    View* hit = Raycast(pos).view;
    d.pointerCurrentRaycast = hit;
    // A finger that is not touching has no place; only the mouse hovers.
    if (st.pressed || id == 0) UpdateHover(st, hit);
    if (!st.pressed) return;

    if (!d.dragging &&
        (!d.useDragThreshold || Vec2::Distance(pos, d.pressPosition) >= dragThresholdPixels())) {
        // Leaving the threshold cancels the click even when nothing under the finger can be
        // dragged.
        d.eligibleForClick = false;
        if (View* drag = d.pointerDrag.get()) {
            d.dragging = true;
            d.used = false;
            Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
            // When another view takes the drag, the pressed control gets its release now. Clearing
            // pointerPress keeps OnUp from sending a second release. A view that is both press and
            // drag target keeps its press until the finger lifts.
            if (View* press = d.pointerPress.get(); press && press != drag) {
                d.used = false;
                Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
                d.pointerPress = nullptr;
            }
        }
    }
    if (d.dragging)
        if (View* drag = d.pointerDrag.get()) {
            // Also reached on the move that began the drag, so OnBeginDrag is followed by OnDrag
            // within the same event.
            d.used = false;
            Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(d); });
        }
}

void EventSystem::OnUp(int id, Vec2 pos) {
    auto it = pointers_.find(id);
    // Ignores a release without a matching press, including one for a gesture that OnDisable has
    // already ended.
    if (it == pointers_.end() || !it->second.pressed) return;
    PointerState& st = it->second;
    PointerEventData& d = st.data;
    // A release at a new place first counts as a move, so the drag gets its last step and a fast
    // swipe can still cross the threshold.
    if (pos != d.position) OnMove(id, pos);
    View* hit = Raycast(pos).view;
    d.pointerCurrentRaycast = hit;
    // Read after that move, which may have handed the gesture to a drag and cleared the press.
    View* press = d.pointerPress.get();
    d.used = false;
    if (press) Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    View* upHandler = GetEventHandler<IPointerClickHandler>(hit);
    // A tap near the edge of a button that shrank under the finger lands just outside it; a
    // release within the tap slop still clicks unless it is over another clickable control.
    bool sameTap = Vec2::Distance(pos, d.pressPosition) < dragThresholdPixels() &&
                   (!upHandler || (press && press->IsChildOf(upHandler)));
    // With a 20-pixel threshold, a release 12 pixels from the press on empty space still clicks,
    // while one over a different button does not. A gesture that went past the threshold and came
    // back is no longer eligible.
    if (press && d.eligibleForClick && (press == upHandler || sameTap)) {
        d.clickCount = 1;
        d.used = false;
        Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
    }
    // Sent after release and click. The dragging flag is still set during OnEndDrag and is cleared
    // below.
    if (View* drag = d.pointerDrag.get(); drag && d.dragging) {
        d.used = false;
        Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(d); });
    }
    st.pressed = false;
    d.dragging = false;
    d.eligibleForClick = false;
    d.pointerPress = nullptr;
    d.rawPointerPress = nullptr;
    d.pointerDrag = nullptr;
    // A lifted touch leaves its hovered view and loses its entry, while the mouse, id 0, keeps
    // both. `st` and `d` refer into that entry, so nothing may use them after the erase.
    if (id != 0) {
        UpdateHover(st, nullptr);
        pointers_.erase(id);
    }
}

}  // namespace ds
