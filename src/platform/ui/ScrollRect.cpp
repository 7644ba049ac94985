/*
 * Moves a content view by its anchored position in response to drags, the wheel, velocity and
 * direct requests. GetBounds brings viewport and content into one space, and CalculateOffset
 * derives from it the correction that returns content to its limits. Drag handlers position the
 * content while dragging_ is set; LateUpdate meanwhile samples velocity_ from the movement, then
 * uses it for the glide once the drag ends. Pending layout is flushed before LateUpdate,
 * SetNormalized and ScrollToShow measure, so that they see current sizes.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/Time.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/LayoutRebuilder.h"

namespace ds {
namespace {

float& At(Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float At(const Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

// The usual critically damped spring toward `target` (a game-engine classic): moves `current`
// for `dt` seconds and updates `velocity`; never overshoots.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // The floor keeps the division below valid when smoothTime is 0.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float originalTo = target;
    target = current - change;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // True when the step went past the target; the output then snaps to it and the velocity
    // becomes 0.
    if ((originalTo - current > 0.0f) == (output > originalTo)) {
        output = originalTo;
        velocity = dt > 0 ? (output - originalTo) / dt : 0;
    }
    return output;
}

}  // namespace

View* ScrollRect::viewRect() const {
    return viewport ? viewport.get() : view();
}

// Without content both bounds are equal, so offsets come out as zero. Going through world corners
// takes in scale and rotation between the two views; the result is the axis-aligned box around
// them.
void ScrollRect::GetBounds(Bounds& vb, Bounds& cb) const {
    View* vr = viewRect();
    Rect r = vr->rect();
    vb = {{r.x, r.y}, {r.xMax(), r.yMax()}};
    View* c = content.get();
    if (!c) {
        cb = vb;
        return;
    }
    Vec2 corners[4];
    c->GetWorldCorners(corners);
    Affine toView = vr->worldToLocal();
    float inf = std::numeric_limits<float>::infinity();
    // Starts inside out, so the first corner sets both ends.
    cb = {{inf, inf}, {-inf, -inf}};
    for (Vec2 w : corners) {
        Vec2 p = toView.Apply(w);
        cb.min = {std::min(cb.min.x, p.x), std::min(cb.min.y, p.y)};
        cb.max = {std::max(cb.max.x, p.x), std::max(cb.max.y, p.y)};
    }
    // Content smaller than the view behaves as if it were view-sized around its pivot, so a
    // short list rests at its pivot's edge instead of wobbling between both edges.
    Vec2 size = cb.size(), pos = (cb.min + cb.max) * 0.5f, pivot = c->pivot();
    Vec2 excess = vb.size() - size;
    for (int a = 0; a < 2; ++a)
        if (At(excess, a) > 0) {
            // Shifts the centre so that the pivot's edge stays put. With a view of 0..300 and
            // content at 200..300 with pivot y 1, the excess is 200, the centre moves from 250 to
            // 150, and the bounds become 0..300 with the top unchanged.
            At(pos, a) -= At(excess, a) * (At(pivot, a) - 0.5f);
            At(size, a) = At(vb.size(), a);
        }
    cb = {pos - size * 0.5f, pos + size * 0.5f};
}

// Since GetBounds makes content at least view-sized, a gap can open on only one side of an axis,
// and the offset closes it. For a view of 0..300 and content of 0..800 moved by +40, the left gap
// gives -40. Differences up to 0.001 are ignored as rounding noise.
Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
    Vec2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    Bounds vb, cb;
    GetBounds(vb, cb);
    Vec2 mn = cb.min + delta, mx = cb.max + delta;
    if (horizontal) {
        float maxOffset = vb.max.x - mx.x, minOffset = vb.min.x - mn.x;
        if (minOffset < -0.001f)
            offset.x = minOffset;
        else if (maxOffset > 0.001f)
            offset.x = maxOffset;
    }
    if (vertical) {
        float maxOffset = vb.max.y - mx.y, minOffset = vb.min.y - mn.y;
        if (maxOffset > 0.001f)
            offset.y = maxOffset;
        else if (minOffset < -0.001f)
            offset.y = minOffset;
    }
    return offset;
}

// Resistance grows with distance, and the result approaches viewSize however far the pull goes. A
// pull of 100 in a view of 300 gives about 46.5. The sign follows `over`.
float ScrollRect::RubberDelta(float over, float viewSize) {
    if (viewSize <= 0) return 0;
    float s = over < 0 ? -1.0f : 1.0f;
    return (1 - 1 / (std::fabs(over) * 0.55f / viewSize + 1)) * viewSize * s;
}

// Keeps a locked axis at its current value, so drag, wheel and glide code can compute both axes
// freely.
void ScrollRect::SetContentAnchoredPosition(Vec2 p) {
    View* c = content.get();
    if (!c) return;
    Vec2 cur = c->anchoredPosition();
    if (!horizontal) p.x = cur.x;
    if (!vertical) p.y = cur.y;
    if (p != cur) c->SetAnchoredPosition(p);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
    // A finger on a gliding list stops it, the way phones do, and that touch is not a tap on
    // whatever item happened to glide under it.
    if (velocity_.Length() > stopTapSpeed) e.eligibleForClick = false;
    // Cleared only after the speed test above, which needs the glide's velocity.
    velocity_ = {};
}

// Stores the pointer and content positions as a pair. If the pointer can't be mapped into the
// viewport, dragging_ is not set here.
void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (!isActiveAndEnabled() || !content) return;
    if (!EventSystem::ScreenToLocal(viewRect(), e.position, &pointerStartLocal_)) return;
    contentStartPosition_ = content->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_ || !isActiveAndEnabled() || !content) return;
    Vec2 local;
    if (!EventSystem::ScreenToLocal(viewRect(), e.position, &local)) return;
    // Measured from the start of the drag rather than summed from deltas, so errors don't build up
    // and content returns exactly when the finger does.
    Vec2 position = contentStartPosition_ + (local - pointerStartLocal_);
    Vec2 offset = CalculateOffset(position - content->anchoredPosition());
    position += offset;
    if (movementType == MovementType::Elastic) {
        Bounds vb, cb;
        GetBounds(vb, cb);
        // Adding the offset has put content at the edge; this gives part of the pull back. Pulled
        // 100 past the edge of a 300 view, offset is -100, and subtracting about -46.5 leaves it
        // 46.5 past.
        if (offset.x != 0) position.x -= RubberDelta(offset.x, vb.size().x);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, vb.size().y);
    }
    SetContentAnchoredPosition(position);
}

// velocity_ is left alone: what LateUpdate gathered during the drag becomes the glide.
void ScrollRect::OnEndDrag(PointerEventData&) {
    dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& e) {
    if (!isActiveAndEnabled() || !content) return;
    Vec2 delta = e.scrollDelta;
    delta.y = -delta.y;  // wheel away from the user shows what is above: content moves down
    if (vertical && !horizontal) {
        // A view that scrolls on one axis also takes the wheel's other axis when that movement is
        // the stronger one.
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    if (horizontal && !vertical) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    Vec2 position = content->anchoredPosition() + delta * scrollSensitivity;
    // Only Clamped is held at the edge here; Elastic may pass it and is sprung back by LateUpdate.
    if (movementType == MovementType::Clamped)
        position += CalculateOffset(position - content->anchoredPosition());
    SetContentAnchoredPosition(position);
    e.Use();
}

void ScrollRect::LateUpdate() {
    View* c = content.get();
    if (!c) return;
    // Items added this frame must count before the edges are judged.
    LayoutRebuilder::RebuildDirty();
    float dt = Time::unscaledDeltaTime();
    // Also protects the division by dt below.
    if (dt <= 0) return;
    Vec2 offset = CalculateOffset({});
    // A non-zero offset is reason enough to move, even at rest, as when the content has shrunk and
    // left a gap.
    if (!dragging_ && (offset != Vec2{} || velocity_ != Vec2{})) {
        Vec2 position = c->anchoredPosition();
        for (int a = 0; a < 2; ++a) {
            // Chosen per axis, so one axis can spring back while the other still glides.
            if (movementType == MovementType::Elastic && At(offset, a) != 0) {
                float speed = At(velocity_, a);
                At(position, a) =
                    SmoothDamp(At(c->anchoredPosition(), a),
                               At(c->anchoredPosition(), a) + At(offset, a), speed, elasticity, dt);
                // Speeds under 1 unit per second are cut to zero, otherwise the motion would fade
                // without quite ending.
                if (std::fabs(speed) < 1) speed = 0;
                At(velocity_, a) = speed;
            } else if (inertia) {
                // The power makes the decay independent of frame rate: at 0.135, a speed of 1000
                // is 135 after one second, however many frames that took.
                At(velocity_, a) *= std::pow(decelerationRate, dt);
                if (std::fabs(At(velocity_, a)) < 1) At(velocity_, a) = 0;
                At(position, a) += At(velocity_, a) * dt;
            } else {
                At(velocity_, a) = 0;
            }
        }
        if (!horizontal) velocity_.x = 0;
        if (!vertical) velocity_.y = 0;
        if (movementType == MovementType::Clamped) {
            // Corrects the position before it is applied, so clamped content isn't drawn past the
            // edge by a glide.
            offset = CalculateOffset(position - c->anchoredPosition());
            position += offset;
        }
        SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia) {
        Vec2 now = c->anchoredPosition();
        Vec2 newVelocity = hasPrev_ ? (now - prevPosition_) / dt : Vec2{};
        // Blends toward the latest speed to even out jitter, about a sixth of the way per frame at
        // 60 fps. The cap at 1 stops a long frame from extrapolating. This must run before
        // prevPosition_ is updated below.
        velocity_ = Vec2::Lerp(velocity_, newVelocity, std::min(1.0f, dt * 10));
    }
    Vec2 now = c->anchoredPosition();
    if (!hasPrev_ || now != prevPosition_) {
        // The first sample after enabling only sets the reference position and does not notify.
        bool notify = hasPrev_;
        prevPosition_ = now;
        hasPrev_ = true;
        if (notify) onValueChanged.Invoke(normalizedPosition());
    }
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = {};
    // Forgetting the previous position keeps a move made while disabled from being read as
    // velocity on return.
    hasPrev_ = false;
}

float ScrollRect::horizontalNormalizedPosition() const {
    Bounds vb, cb;
    GetBounds(vb, cb);
    float hidden = cb.size().x - vb.size().x;
    // With nothing hidden there is no range to divide by, so the answer is just 0 or 1 by side.
    // Otherwise, content 800 wide in a view of 300 hides 500, and 125 of it past the left edge
    // gives 0.25.
    if (hidden <= 0.001f) return vb.min.x > cb.min.x ? 1.0f : 0.0f;
    return (vb.min.x - cb.min.x) / hidden;
}

float ScrollRect::verticalNormalizedPosition() const {
    Bounds vb, cb;
    GetBounds(vb, cb);
    float hidden = cb.size().y - vb.size().y;
    if (hidden <= 0.001f) return vb.min.y > cb.min.y ? 1.0f : 0.0f;
    return (vb.min.y - cb.min.y) / hidden;
}

void ScrollRect::SetNormalizedPosition(Vec2 p) {
    SetNormalized(p.x, 0);
    SetNormalized(p.y, 1);
}

void ScrollRect::SetNormalized(float value, int axis) {
    View* c = content.get();
    if (!c) return;
    LayoutRebuilder::RebuildDirty();
    Bounds vb, cb;
    GetBounds(vb, cb);
    float hidden = At(cb.size(), axis) - At(vb.size(), axis);
    // The inverse of the getters: 0.25 with 500 hidden puts the content's low edge 125 below the
    // viewport's. The value isn't clamped, so one outside 0..1 places content past its edge.
    float wantMin = At(vb.min, axis) - value * hidden;
    float delta = wantMin - At(cb.min, axis);
    if (std::fabs(delta) <= 0.01f) return;
    Vec2 pos = c->anchoredPosition();
    At(pos, axis) += delta;
    c->SetAnchoredPosition(pos);
    // Stops the glide on this axis only.
    At(velocity_, axis) = 0;
}

void ScrollRect::ScrollToShow(const View* child, float margin) {
    View* c = content.get();
    if (!c || !child) return;
    LayoutRebuilder::RebuildDirty();
    Bounds vb, cb;
    GetBounds(vb, cb);
    View* vr = viewRect();
    Affine toView = vr->worldToLocal();
    Vec2 corners[4];
    child->GetWorldCorners(corners);
    float inf = std::numeric_limits<float>::infinity();
    Bounds kb{{inf, inf}, {-inf, -inf}};
    for (Vec2 w : corners) {
        Vec2 p = toView.Apply(w);
        kb.min = {std::min(kb.min.x, p.x), std::min(kb.min.y, p.y)};
        kb.max = {std::max(kb.max.x, p.x), std::max(kb.max.y, p.y)};
    }
    // The margin widens the child's box first, so the tests below treat it as part of the child.
    kb.min = kb.min - Vec2{margin, margin};
    kb.max = kb.max + Vec2{margin, margin};
    Vec2 move;  // in the viewport's units
    for (int a = 0; a < 2; ++a) {
        if (!(a == 0 ? horizontal : vertical)) continue;
        float m = 0;
        if (At(kb.max, a) - At(kb.min, a) > At(vb.max, a) - At(vb.min, a)) {
            // Larger than the viewport with its margin: as near the middle as it goes.
            m = (At(vb.min, a) + At(vb.max, a) - At(kb.min, a) - At(kb.max, a)) * 0.5f;
        } else if (At(kb.min, a) < At(vb.min, a)) {
            // Moves just far enough to bring the near edge in; a child already inside leaves m at
            // 0.
            m = At(vb.min, a) - At(kb.min, a);
        } else if (At(kb.max, a) > At(vb.max, a)) {
            m = At(vb.max, a) - At(kb.max, a);
        }
        // The content keeps covering the viewport.
        float lo = std::min(0.0f, At(vb.max, a) - At(cb.max, a));
        // lo is at most 0 and hi at least 0, so the clamp range is valid and staying put is
        // allowed. With the content's right edge at 500 and the viewport's at 300, lo is -200, the
        // furthest it may go left.
        float hi = std::max(0.0f, At(vb.min, a) - At(cb.min, a));
        At(move, a) = std::clamp(m, lo, hi);
    }
    if (std::fabs(move.x) <= 0.01f && std::fabs(move.y) <= 0.01f) return;
    // Into the units of the content's parent (the viewport itself, as a rule).
    Affine viewToWorld = vr->localToWorld();
    Affine toParent = c->parent() ? c->parent()->worldToLocal() : Affine{};
    // Mapping two points and subtracting cancels the translation, leaving `move` with only scale
    // and rotation applied.
    Vec2 from = toParent.Apply(viewToWorld.Apply({0, 0}));
    Vec2 to = toParent.Apply(viewToWorld.Apply(move));
    c->SetAnchoredPosition(c->anchoredPosition() + (to - from));
    velocity_ = {};
}

}  // namespace ds
