/*
 * Creates the tweens and keeps them running. Each factory function builds a tween and passes it to
 * Start, which installs the engine hook if needed and adds the tween to one list shared by the
 * whole program. Step then runs in the engine's Tweens stage: it advances the list, removes what
 * has ended or moved into a sequence, and reports whether the screen is still changing. The kill
 * and query functions work on the same list, counting a sequence as one tween.
 */
#include "platform/tween/Tweens.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/core/View.h"
#include "platform/log/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"

namespace ds {
namespace {

// ---- the manager ---------------------------------------------------------------------------

struct Manager {
    // Owns the running tweens, so an animation goes on even when the caller discards the handle.
    // The order is the order of starting.
    std::vector<TweenPtr> tweens;
    // Lives in the engine's stage hook: it expires when that engine (or the hook) is gone.
    std::weak_ptr<void> hookAlive;
    // Asks Step to clean the list. Removal waits for the end of a pass because killing often
    // happens inside callbacks, while the list is being walked.
    bool needsCompact = false;
};

Manager& M() {
    static Manager* m = new Manager;  // never freed: engines may outlive static destruction
    return *m;
}

// The list is emptied before any callback is dropped. Dropping destroys what the callbacks
// captured, and a destructor that calls back into Tweens then meets an empty list instead of the
// one being walked.
void DropAll() {
    auto gone = std::move(M().tweens);
    M().tweens.clear();
    for (auto& t : gone) t->Drop();
}

void Step(Engine& engine) {
    Manager& m = M();
    const float dt = Time::deltaTime();
    const float udt = Time::unscaledDeltaTime();
    bool moving = false, ambient = false;
    // Tweens made by callbacks during this pass land past `n` and start next frame.
    const size_t n = m.tweens.size();
    // Goes by index because a callback may start a tween, and the push_back can reallocate the
    // vector. The raw pointer stays good, since the tween itself does not move.
    for (size_t i = 0; i < n; ++i) {
        Tween* t = m.tweens[i].get();
        if (t->killed() || t->nested()) {
            m.needsCompact = true;
            continue;
        }
        float step = t->unscaled() ? udt : dt;
        // With a time scale of 0, dt is 0 and tweens on scaled time are skipped here. Skipped
        // tweens do not count as activity either; one still waiting in its delay does, because its
        // delay has to be counted down.
        if (step <= 0 || t->paused()) continue;
        (t->ambient() ? ambient : moving) = true;
        if (!t->Advance(step)) m.needsCompact = true;
    }
    if (m.needsCompact) {
        m.needsCompact = false;
        auto& v = m.tweens;
        // The stable form keeps the starting order. When two tweens write the same property, the
        // one started later is applied last, and that must not change after a cleanup.
        auto keep = std::stable_partition(
            v.begin(), v.end(), [](const TweenPtr& t) { return !t->killed() && !t->nested(); });
        // A nested tween only leaves this list. Its sequence still needs its callbacks, so they
        // are dropped for the others alone.
        for (auto it = keep; it != v.end(); ++it)
            if (!(*it)->nested()) (*it)->Drop();
        v.erase(keep, v.end());
    }
    // One ordinary tween is enough to ask for the full frame rate; the ambient report is made only
    // when nothing else moved.
    if (moving)
        engine.ReportActivity();
    else if (ambient)
        engine.ReportAmbientActivity();
}

// ---- value helpers -------------------------------------------------------------------------

float Mix(float a, float b, float e) {
    // Does not clamp e, so an overshooting ease passes the target: from 0 to 10 with e = 1.1 gives
    // 11.
    return a + (b - a) * e;
}
Vec2 Mix(Vec2 a, Vec2 b, float e) {
    return Vec2::Lerp(a, b, e);
}
Color Mix(Color a, Color b, float e) {
    return Color::Lerp(a, b, e);
}
float Sum(float a, float b) {
    return a + b;
}
Vec2 Sum(Vec2 a, Vec2 b) {
    return a + b;
}
// Used for relative color tweens. Alpha is added like the other channels and nothing is clamped
// here.
Color Sum(Color a, Color b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}

// A property of a view or component, read at start and written through its setter.
template <class V>
class PropertyTween final : public Tween {
  public:
    using Getter = V (*)(Object*);
    using Setter = void (*)(Object*, V);
    // `obj` is what the getter and setter receive, while `view` is the view it sits on, kept so
    // that killing by view also finds tweens of its components.
    PropertyTween(Object* obj, const Object* view, Getter get, Setter set, V to, float duration)
        : get_(get), set_(set), to_(to) {
        duration_ = std::max(0.0f, duration);
        SetTarget(obj, view);
    }

  protected:
    // Runs when the delay is over, so a tween appended to a sequence starts from where the
    // previous one left the property. A relative target becomes absolute here, once: starting at
    // 10 with an offset of 5, to_ becomes 15.
    void Capture() override {
        from_ = get_(Obj());
        if (relative_) to_ = Sum(from_, to_);
    }
    void Render(float pos) override {
        float e = Eased(pos, duration_);
        // Exact ends: a finished tween sits on its target value, not a rounding step away. The
        // ends are decided by time, not by the eased value, so out-back may overshoot 1 on the way.
        set_(Obj(), pos >= duration_ ? to_ : pos <= 0.0f ? from_ : Mix(from_, to_, e));
    }

  private:
    // Not null inside Capture and Render, because Tween checks that the target is alive before
    // calling them and again after each callback.
    Object* Obj() const { return const_cast<Object*>(target()); }
    Getter get_;
    Setter set_;
    V from_{}, to_;
};

// Animates a plain number and hands it to a function. It has no target, so it outlives the objects
// the function uses unless SetLink ties it to one of them.
class ValueTween final : public Tween {
  public:
    ValueTween(float from, float to, float duration, std::function<void(float)> fn)
        : from_(from), to_(to), fn_(std::move(fn)) {
        duration_ = std::max(0.0f, duration);
    }
    // The value function can hold a handle to this very tween, a cycle that would keep both in
    // memory, so it is cleared along with the ordinary callbacks.
    void Drop() override {
        Tween::Drop();
        fn_ = nullptr;
    }

  protected:
    // The start value was given by the caller, so there is nothing to read. A relative tween from
    // 2 with 3 ends at 5.
    void Capture() override {
        if (relative_) to_ = from_ + to_;
    }
    void Render(float pos) override {
        float e = Eased(pos, duration_);
        // The end is tested first, so a zero-length tween, where both tests hold at position 0,
        // delivers to_.
        if (fn_) fn_(pos >= duration_ ? to_ : pos <= 0.0f ? from_ : Mix(from_, to_, e));
    }

  private:
    float from_, to_;
    std::function<void(float)> fn_;
};

// Nothing to animate: a timer whose OnComplete is the delayed call.
class IntervalTween final : public Tween {
  public:
    explicit IntervalTween(float duration) { duration_ = std::max(0.0f, duration); }

  protected:
    void Render(float) override {}
};

// Moves a view along a smooth curve through the given points at a speed set by the ease alone,
// however unevenly the points are spaced. Capture puts the view's current position in front of
// them and measures the curve; Render turns eased progress into a distance and At finds the point
// there.
class PathTween final : public Tween {
  public:
    PathTween(View* v, std::vector<Vec2> points, float duration, PathSpace space)
        : points_(std::move(points)), space_(space) {
        duration_ = std::max(0.0f, duration);
        SetTarget(v, v);
    }

  protected:
    void Capture() override {
        Vec2 start = space_ == PathSpace::World ? view()->position() : view()->anchoredPosition();
        // Each relative point is an offset from the start, not from the point before it: from
        // (100, 50), an offset of (20, 0) becomes (120, 50).
        if (relative_)
            for (auto& p : points_) p += start;
        points_.insert(points_.begin(), start);
        BuildTable();
    }
    void Render(float pos) override {
        // The length table covers only the curve itself, so back and elastic eases stop at its
        // ends instead of overshooting.
        float e = std::clamp(Eased(pos, duration_), 0.0f, 1.0f);
        Vec2 p = e >= 1.0f ? points_.back() : e == 0.0f ? points_.front() : At(e * total_);
        if (space_ == PathSpace::World) {
            view()->SetPosition(p);
        } else {
            view()->SetAnchoredPosition(p);
        }
    }

  private:
    // Straight pieces measured per segment. At relies on the same number to turn a table index
    // back into a curve parameter, so both must use this constant.
    static constexpr int kSamples = 16;
    View* view() const { return static_cast<View*>(const_cast<Object*>(target())); }
    // Clamping repeats the first and last points, which gives the outer segments the neighbours
    // that Curve asks for.
    Vec2 P(int i) const {
        return points_[static_cast<size_t>(std::clamp(i, 0, int(points_.size()) - 1))];
    }
    // Uniform Catmull-Rom on segment `seg` (from point seg to seg + 1), u in 0..1.
    Vec2 Curve(int seg, float u) const {
        // At u = 0 the formula reduces to p1 and at u = 1 to p2, so the curve passes through the
        // points and adjoining segments meet.
        Vec2 p0 = P(seg - 1), p1 = P(seg), p2 = P(seg + 1), p3 = P(seg + 2);
        float u2 = u * u, u3 = u2 * u;
        return (p1 * 2.0f + (p2 - p0) * u + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * u2 +
                (p1 * 3.0f - p0 - p2 * 3.0f + p3) * u3) *
               0.5f;
    }
    // Entry s * kSamples + k holds the distance from the start to sample k of segment s. Three
    // points make two segments and 33 entries, counting the leading 0. The values never decrease,
    // which the binary search in At needs.
    void BuildTable() {
        lengths_.clear();
        lengths_.push_back(0);
        total_ = 0;
        int segments = static_cast<int>(points_.size()) - 1;
        for (int s = 0; s < segments; ++s) {
            Vec2 last = Curve(s, 0);
            for (int k = 1; k <= kSamples; ++k) {
                Vec2 q = Curve(s, static_cast<float>(k) / kSamples);
                total_ += Vec2::Distance(last, q);
                lengths_.push_back(total_);
                last = q;
            }
        }
    }
    // The point `len` along the curve (by the sampled lengths).
    Vec2 At(float len) const {
        // A path whose points all coincide has no length to search, so the view just sits on the
        // last point.
        if (points_.size() < 2 || total_ <= 0) return points_.back();
        auto it = std::upper_bound(lengths_.begin(), lengths_.end(), len);
        // The first entry is 0 and `len` is not negative, so the search gives at least 1 and lo is
        // valid. At the full length it gives the end of the table, hence the upper limit.
        size_t hi = std::min(static_cast<size_t>(it - lengths_.begin()), lengths_.size() - 1);
        size_t lo = hi - 1;
        float span = lengths_[hi] - lengths_[lo];
        float f = span > 0 ? (len - lengths_[lo]) / span : 0;
        // With lo = 20 and f = 0.5, param is 20.5 / 16 = 1.28125: segment 1 at u = 0.28125.
        float param = (static_cast<float>(lo) + f) / kSamples;  // segments from the first point
        // At the very end param equals the number of segments. The limit keeps the last segment,
        // with u = 1.
        int seg = std::min(static_cast<int>(param), static_cast<int>(points_.size()) - 2);
        return Curve(seg, param - static_cast<float>(seg));
    }

    std::vector<Vec2> points_;
    std::vector<float> lengths_;
    float total_ = 0;
    PathSpace space_;
};

// ---- accessors (plain function pointers keep the per-step cost to one indirect call) --------

View* AsView(Object* o) {
    return static_cast<View*>(o);
}

// Callers spell out V because a lambda cannot be used to deduce it; once V is fixed, the
// captureless lambdas convert to plain function pointers.
template <class V>
TweenPtr MakeProperty(Object* obj, const Object* view, V (*get)(Object*), void (*set)(Object*, V),
                      V to, float duration) {
    return std::make_shared<PropertyTween<V>>(obj, view, get, set, to, duration);
}

// Returns a killed tween rather than null, so setters chained onto the factory call still work. It
// is not in the manager's list, its OnComplete does not run, and a sequence refuses it.
TweenPtr Dead(const char* what) {
    Log::Warn("[tween] {}: no target; the tween is not started", what);
    auto t = std::make_shared<IntervalTween>(0.0f);
    t->Kill();
    return t;
}

}  // namespace

// ---- factory -------------------------------------------------------------------------------

void Tweens::Install(Engine& engine) {
    Manager& m = M();
    // Start calls this for each tween, so a live hook must end it here; a second hook would
    // advance every tween twice per frame.
    if (!m.hookAlive.expired()) return;
    DropAll();  // whatever ran on an engine that is gone
    // The token dies with the hook, i.e. with the engine; its tweens are let go then.
    std::shared_ptr<void> token(static_cast<void*>(nullptr), [](void*) { DropAll(); });
    // Only a weak reference is kept here. Once this function returns, the hook's copy of the token
    // is what keeps it alive, and releasing that copy runs DropAll.
    m.hookAlive = token;
    Engine* e = &engine;
    engine.AddStageHook(FrameStage::Tweens, [token, e] { Step(*e); });
}

// Only registers the tween; nothing is captured or rendered until a later Step. That is why
// setters chained after a factory call still apply to the first frame.
TweenPtr Tweens::Start(TweenPtr t) {
    if (!Engine::Exists()) {
        Log::Warn("[tween] no engine is running; the tween is not started");
        t->Kill();
        return t;
    }
    Install(Engine::Get());
    M().tweens.push_back(t);
    return t;
}

TweenPtr Tweens::Move(View* v, Vec2 world, float duration) {
    if (!v) return Dead("Move");
    return Start(MakeProperty<Vec2>(
        v, v, [](Object* o) { return AsView(o)->position(); },
        [](Object* o, Vec2 p) { AsView(o)->SetPosition(p); }, world, duration));
}

TweenPtr Tweens::LocalMove(View* v, Vec2 local, float duration) {
    if (!v) return Dead("LocalMove");
    return Start(MakeProperty<Vec2>(
        v, v, [](Object* o) { return AsView(o)->localPosition(); },
        [](Object* o, Vec2 p) { AsView(o)->SetLocalPosition(p); }, local, duration));
}

TweenPtr Tweens::AnchorPos(View* v, Vec2 to, float duration) {
    if (!v) return Dead("AnchorPos");
    return Start(MakeProperty<Vec2>(
        v, v, [](Object* o) { return AsView(o)->anchoredPosition(); },
        [](Object* o, Vec2 p) { AsView(o)->SetAnchoredPosition(p); }, to, duration));
}

// The setter reads the current y at every step, so this can run alongside AnchorPosY on the same
// view without either undoing the other.
TweenPtr Tweens::AnchorPosX(View* v, float x, float duration) {
    if (!v) return Dead("AnchorPosX");
    return Start(MakeProperty<float>(
        v, v, [](Object* o) { return AsView(o)->anchoredPosition().x; },
        [](Object* o, float x) {
            View* view = AsView(o);
            view->SetAnchoredPosition({x, view->anchoredPosition().y});
        },
        x, duration));
}

TweenPtr Tweens::AnchorPosY(View* v, float y, float duration) {
    if (!v) return Dead("AnchorPosY");
    return Start(MakeProperty<float>(
        v, v, [](Object* o) { return AsView(o)->anchoredPosition().y; },
        [](Object* o, float y) {
            View* view = AsView(o);
            view->SetAnchoredPosition({view->anchoredPosition().x, y});
        },
        y, duration));
}

TweenPtr Tweens::Scale(View* v, float to, float duration) {
    return Scale(v, Vec2{to, to}, duration);
}

TweenPtr Tweens::Scale(View* v, Vec2 to, float duration) {
    if (!v) return Dead("Scale");
    return Start(MakeProperty<Vec2>(
        v, v, [](Object* o) { return AsView(o)->localScale(); },
        [](Object* o, Vec2 s) { AsView(o)->SetLocalScale(s); }, to, duration));
}

// The angle is mixed as a plain number, with no search for the shorter way round: from 350 to 10
// it turns back through 180.
TweenPtr Tweens::Rotate(View* v, float degrees, float duration) {
    if (!v) return Dead("Rotate");
    return Start(MakeProperty<float>(
        v, v, [](Object* o) { return AsView(o)->localRotation(); },
        [](Object* o, float d) { AsView(o)->SetLocalRotation(d); }, degrees, duration));
}

TweenPtr Tweens::Path(View* v, std::vector<Vec2> points, float duration, PathSpace space) {
    if (!v) return Dead("Path");
    if (points.empty()) {
        Log::Warn("[tween] Path: no points; the view stays where it is");
        // Capture adds the start position in front, which leaves two equal points and a path of
        // zero length. The tween still takes its full time and runs its callbacks.
        points.push_back(space == PathSpace::World ? v->position() : v->anchoredPosition());
    }
    return Start(std::make_shared<PathTween>(v, std::move(points), duration, space));
}

// The graphic is the target and its view is recorded too, so Tweens::Kill finds the fade through
// either of them.
TweenPtr Tweens::Fade(Graphic* g, float alpha, float duration) {
    if (!g) return Dead("Fade");
    return Start(MakeProperty<float>(
        g, g->view(), [](Object* o) { return static_cast<Graphic*>(o)->color().a; },
        [](Object* o, float a) { static_cast<Graphic*>(o)->SetAlpha(a); }, alpha, duration));
}

TweenPtr Tweens::Fade(CanvasGroup* g, float alpha, float duration) {
    if (!g) return Dead("Fade");
    return Start(MakeProperty<float>(
        g, g->view(), [](Object* o) { return static_cast<CanvasGroup*>(o)->alpha(); },
        [](Object* o, float a) { static_cast<CanvasGroup*>(o)->SetAlpha(a); }, alpha, duration));
}

// Writes alpha along with the other channels, so it competes with a Fade running on the same
// graphic.
TweenPtr Tweens::ColorTo(Graphic* g, Color to, float duration) {
    if (!g) return Dead("ColorTo");
    return Start(MakeProperty<Color>(
        g, g->view(), [](Object* o) { return static_cast<Graphic*>(o)->color(); },
        [](Object* o, Color c) { static_cast<Graphic*>(o)->SetColor(c); }, to, duration));
}

TweenPtr Tweens::FillAmount(Image* img, float to, float duration) {
    if (!img) return Dead("FillAmount");
    return Start(MakeProperty<float>(
        img, img->view(), [](Object* o) { return static_cast<Image*>(o)->fillAmount(); },
        [](Object* o, float f) { static_cast<Image*>(o)->SetFillAmount(f); }, to, duration));
}

TweenPtr Tweens::Value(float from, float to, float duration, std::function<void(float)> onValue) {
    return Start(std::make_shared<ValueTween>(from, to, duration, std::move(onValue)));
}

// The wait is the tween's duration, not its delay. Even with 0 seconds the call comes from a later
// Step and not from here, and a plain Kill on the handle cancels it.
TweenPtr Tweens::DelayedCall(float seconds, Tween::Callback fn) {
    auto t = std::make_shared<IntervalTween>(seconds);
    t->SetEase(Ease::Linear);
    t->OnComplete(std::move(fn));
    return Start(t);
}

// Uses `new` because the constructor is private and make_shared cannot reach it. The sequence is
// registered while still empty and has zero length, so without a delay it would complete on its
// first step; fill it before then.
Sequence::Ptr Tweens::NewSequence() {
    Sequence::Ptr s(new Sequence);
    Start(s);
    return s;
}

// ---- control -------------------------------------------------------------------------------

namespace {
// Kill(true) runs callbacks that may add or kill tweens: work on a snapshot.
template <class Fn>
void ForEachLive(Fn fn) {
    std::vector<TweenPtr> snapshot = M().tweens;
    // The killed check is made at each turn, since a callback run for an earlier tween may have
    // killed this one. Tweens started by those callbacks are not in the snapshot and survive.
    for (auto& t : snapshot)
        if (!t->killed() && !t->nested()) fn(*t);
}
}  // namespace

int Tweens::Kill(const Object* target, bool complete) {
    if (!target) return 0;
    const ObjectHandle* h = target->handle().get();
    int killed = 0;
    ForEachLive([&](Tween& t) {
        if (!t.Targets(h)) return;
        t.Kill(complete);
        ++killed;
    });
    // The killed tweens stay in the list until the next Step removes them and drops their
    // callbacks.
    if (killed) M().needsCompact = true;
    return killed;
}

void Tweens::KillAll(bool complete) {
    ForEachLive([&](Tween& t) { t.Kill(complete); });
    M().needsCompact = true;
}

// Paused tweens and those still in their delay count as tweening, and so does a sequence with a
// matching tween inside.
bool Tweens::IsTweening(const Object* target) {
    if (!target) return false;
    const ObjectHandle* h = target->handle().get();
    for (auto& t : M().tweens)
        if (!t->nested() && t->IsActive() && t->Targets(h)) return true;
    return false;
}

int Tweens::ActiveCount() {
    int n = 0;
    for (auto& t : M().tweens)
        if (!t->nested() && t->IsActive()) ++n;
    return n;
}

}  // namespace ds
