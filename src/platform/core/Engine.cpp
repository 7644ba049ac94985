/*
 * Drives components from activation to destruction and runs the game frame. Activated components
 * enter a registry of raw pointers and a start queue; Step then takes them through fixed steps,
 * starts, updates and late updates, followed by delayed calls, routines and queued destroys.
 * EndOfFrame belongs after Step: it resumes end-of-frame routines, flushes destroys again and
 * packs the registry. Hooks may create, disable or destroy components at almost any point, so the
 * shared lists are marked or nulled during a walk and shrunk only after it.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "platform/core/Time.h"
#include "platform/scene/SceneManager.h"

namespace ds {
namespace {
Engine* g_engine = nullptr;
}

Engine::Engine() : scenes_(std::make_unique<SceneManager>()) {
    // The first engine stays the current one; a later instance does not displace it, and the
    // destructor clears the pointer only when it is its own.
    if (!g_engine) g_engine = this;
    Time::Reset();
}

Engine::~Engine() {
    // Scenes go first so their components see a working engine in OnDisable / OnDestroy.
    scenes_->UnloadAll();
    // Unloading may queue further destroys, and their hooks still need the routine and
    // delayed-call lists that are cleared next.
    FlushDestroys();
    routines_.clear();
    invokes_.clear();
    scenes_.reset();
    // Cleared last, because components freed by the reset above still reach Forget through Get().
    // From here on Exists() is false and a component's destructor skips the engine.
    if (g_engine == this) g_engine = nullptr;
}

Engine& Engine::Get() {
    if (!g_engine) {
        std::fprintf(stderr, "[engine] no Engine exists; create one before building views\n");
        std::abort();
    }
    return *g_engine;
}

bool Engine::Exists() { return g_engine != nullptr; }

// ---- lifecycle ---------------------------------------------------------------------------------

void Engine::Register(Component* c) {
    c->registryIndex = static_cast<int>(registry_.size());
    registry_.push_back(c);
}

// Nulls the slot instead of erasing it, so loops walking the registry by index neither skip nor
// repeat a component. The slot must still hold c, and the index is reset to -1, so a second call
// changes nothing in the registry.
void Engine::Unregister(Component* c) {
    if (c->registryIndex >= 0 && c->registryIndex < static_cast<int>(registry_.size()) &&
        registry_[c->registryIndex] == c) {
        registry_[c->registryIndex] = nullptr;
        needsCompact_ = true;
    }
    c->registryIndex = -1;
    // It may be queued more than once (enabled, disabled and enabled again before its Start).
    std::replace(startQueue_.begin(), startQueue_.end(), c, static_cast<Component*>(nullptr));
}

// Each flag is set before its hook runs, so a hook that leads back here cannot trigger the same
// hook twice. Awake runs even on a disabled component; OnEnable and the start queue need it
// enabled.
void Engine::OnComponentActivated(Component* c) {
    if (c->destroyed) return;
    if (!c->awoken) {
        c->awoken = true;
        Register(c);
        c->Awake();
    }
    // Awake may have destroyed this component or deactivated its view, so the conditions are
    // checked afresh.
    if (c->destroyed || !c->view() || !c->view()->activeInHierarchy()) return;
    if (c->enabled() && !c->enabledCalled) {
        c->enabledCalled = true;
        c->OnEnable();
        if (!c->started) startQueue_.push_back(c);
    }
}

// Routines end with the deactivation, but delayed calls stay armed; they are cancelled only by
// name, by owner or on destruction.
void Engine::OnComponentDeactivated(Component* c) {
    if (c->enabledCalled) {
        c->enabledCalled = false;
        c->OnDisable();
    }
    KillRoutinesOf(c);
}

void Component::SetEnabled(bool e) {
    if (enabled_ == e) return;
    enabled_ = e;
    View::MarkDirty();
    // With the view inactive only the flag changes. OnComponentActivated reads it when the view
    // comes alive.
    if (!view_ || !view_->activeInHierarchy() || destroyed) return;
    if (e) {
        Engine::Get().OnComponentActivated(this);
    } else if (enabledCalled) {
        // Unlike a view's deactivation, disabling the component alone does not stop its routines.
        enabledCalled = false;
        OnDisable();
    }
}

void Engine::QueueDestroy(View* v) {
    if (!v || v->pendingDestroy()) return;
    v->SetPendingDestroy();
    destroyViews_.push_back(v);
}

void Engine::QueueDestroy(Component* c) {
    if (!c || c->destroyed) return;
    // Nothing marks the component as queued, so it may be listed twice; destroyed is set only once
    // the destroy is carried out.
    destroyComponents_.push_back(c);
}

namespace {
// Children come before their parent: a root A with children B and C gives B, C, A.
void CollectPostOrder(View* v, std::vector<View*>& out) {
    for (size_t i = 0; i < v->childCount(); ++i) CollectPostOrder(v->child(i), out);
    out.push_back(v);
}
}  // namespace

void Engine::DestroyComponentNow(Component* c) {
    if (!c || c->destroyed) return;
    if (c->enabledCalled) {
        c->enabledCalled = false;
        c->OnDisable();
    }
    // Set before OnDestroy, so a destroy requested from inside that hook returns early. A
    // component that never awoke gets no OnDestroy.
    c->destroyed = true;
    if (c->awoken) c->OnDestroy();
    Unregister(c);
    KillRoutinesOf(c);
    CancelInvoke(c, nullptr);
}

void Engine::DestroyNow(View* v) {
    if (!v) return;
    // Disable the whole subtree first (children before parents), then tear it down.
    std::vector<View*> order;
    CollectPostOrder(v, order);
    for (View* x : order)
        for (auto& c : x->components())
            if (c->enabledCalled) {
                c->enabledCalled = false;
                c->OnDisable();
            }
    for (View* x : order)
        for (auto& c : x->components()) {
            // A component destroyed on its own earlier has already had its hooks and cleanup.
            if (c->destroyed) continue;
            c->destroyed = true;
            if (c->awoken) c->OnDestroy();
            Unregister(c.get());
            KillRoutinesOf(c.get());
            CancelInvoke(c.get(), nullptr);
        }
    View::MarkDirty();
    std::unique_ptr<View> owned = v->Detach();
    // `owned` (if any) deletes the subtree here; a view that was not attached anywhere is the
    // caller's to free.
}

// Runs from the component's destructor, so it only cuts the engine's ties to c: registry slot,
// start queue entries, routines and delayed calls.
void Engine::Forget(Component* c) {
    Unregister(c);
    KillRoutinesOf(c);
    CancelInvoke(c, nullptr);
    c->destroyed = true;
}

void Engine::FlushDestroys() {
    // Destroys may queue more destroys (OnDestroy of one view destroying another).
    for (int guard = 0; guard < 16 && (!destroyComponents_.empty() || !destroyViews_.empty()); ++guard) {
        // Taking the list leaves an empty one for destroys queued by the hooks, which the next
        // pass handles. After 16 passes the rest waits for the next flush: of a chain of 20 views
        // each destroying the next, four remain.
        auto comps = std::move(destroyComponents_);
        destroyComponents_.clear();
        for (auto& r : comps)
            if (Component* c = r.get()) {
                DestroyComponentNow(c);
                if (c->view()) c->view()->RemoveComponent(c);
            }
        // Taken after the components, so a view queued by their hooks still goes in this pass.
        auto views = std::move(destroyViews_);
        destroyViews_.clear();
        for (auto& r : views)
            if (View* v = r.get()) DestroyNow(v);
    }
}

void Destroy(View* v) {
    if (v) Engine::Get().QueueDestroy(v);
}
void Destroy(Component* c) {
    if (c) Engine::Get().QueueDestroy(c);
}
void DestroyImmediate(View* v) {
    if (v) Engine::Get().DestroyNow(v);
}

// ---- delayed calls -------------------------------------------------------------------------

void Engine::AddInvoke(Component* owner, const std::string& name, float delay, float rate,
                       std::function<void()> fn) {
    // Entries live on the heap, so RunInvokes can hold a pointer to one while the list grows. A
    // negative delay counts as zero, and a negative rate marks a call that runs once.
    auto e = std::make_unique<InvokeEntry>();
    e->owner = owner;
    e->name = name;
    e->due = Time::time() + std::max(0.0f, delay);
    e->rate = rate;
    e->fn = std::move(fn);
    invokes_.push_back(std::move(e));
}

// Only marks entries, as it may be called from inside RunInvokes, which erases them after its
// loop. A null name matches all of the owner's calls.
void Engine::CancelInvoke(Component* owner, const std::string* name) {
    for (auto& e : invokes_)
        if (e->owner == owner && (!name || e->name == *name)) e->cancelled = true;
}

bool Engine::IsInvoking(const Component* owner, const std::string& name) const {
    for (auto& e : invokes_)
        if (!e->cancelled && e->owner == owner && e->name == name) return true;
    return false;
}

void Engine::RunInvokes() {
    // Calls added during the loop lie beyond n and wait for the next run.
    size_t n = invokes_.size();
    for (size_t i = 0; i < n && i < invokes_.size(); ++i) {
        InvokeEntry* e = invokes_[i].get();
        if (e->cancelled || Time::time() < e->due) continue;
        if (e->rate < 0) {
            // Cancelled before the call, so the function can arm itself again under the same name
            // without the new entry being touched.
            e->cancelled = true;
        } else {
            // Counted from the due time, not from now, so lateness does not add up: due at 2.0
            // with rate 0.5 and run at 2.03, it is next due at 2.5. The floor keeps a zero rate
            // moving forward.
            e->due += std::max(e->rate, 0.001f);
        }
        auto fn = e->fn;  // the call may cancel or add invokes
        if (fn) fn();
    }
    invokes_.erase(std::remove_if(invokes_.begin(), invokes_.end(), [](auto& e) { return e->cancelled; }),
                   invokes_.end());
}

void Component::Invoke(const std::string& name, float delay, std::function<void()> fn) {
    Engine::Get().AddInvoke(this, name, delay, -1, std::move(fn));
}
void Component::InvokeRepeating(const std::string& name, float delay, float rate, std::function<void()> fn) {
    Engine::Get().AddInvoke(this, name, delay, rate, std::move(fn));
}
void Component::CancelInvoke(const std::string& name) { Engine::Get().CancelInvoke(this, &name); }
void Component::CancelInvoke() { Engine::Get().CancelInvoke(this, nullptr); }
bool Component::IsInvoking(const std::string& name) const { return Engine::Get().IsInvoking(this, name); }

// ---- routines ------------------------------------------------------------------------------

Coroutine* Engine::StartCoroutine(Component* owner, Routine r) {
    if (!r.valid()) return nullptr;
    if (owner && !owner->isActiveAndEnabled()) {
        std::fprintf(stderr, "[engine] StartCoroutine on inactive component of '%s' ignored\n",
                     owner->view() ? owner->view()->name().c_str() : "?");
        return nullptr;
    }
    // The list owns the routine through a pointer, so c stays valid if Begin starts others and the
    // list grows. The caller's pointer lasts until RunRoutines drops the finished routine.
    routines_.push_back(std::make_unique<Coroutine>(owner, r.Release()));
    Coroutine* c = routines_.back().get();
    c->Begin();
    return c;
}

Coroutine* Engine::StartChild(Coroutine* parent, Routine r) {
    if (!r.valid()) return nullptr;
    // The child takes its parent's owner, so stopping everything of that owner reaches nested
    // routines too.
    routines_.push_back(std::make_unique<Coroutine>(parent->owner(), r.Release()));
    Coroutine* c = routines_.back().get();
    c->parent = parent;
    c->Begin();
    return c;
}

Coroutine* StartChildRoutine(Coroutine* parent, Routine r) { return Engine::Get().StartChild(parent, std::move(r)); }

// Stops c only if it belongs to owner. The parent chain is followed to any depth: if A waits on B
// and B on C, stopping A stops all three.
void Engine::StopCoroutine(Component* owner, Coroutine* c) {
    for (auto& r : routines_)
        if (r.get() == c && r->owner() == owner) {
            r->Stop();
            // A stopped routine stops the routines it was waiting on, too.
            for (auto& k : routines_)
                for (Coroutine* p = k->parent; p; p = p->parent)
                    if (p == c) k->Stop();
        }
}

void Engine::StopAllCoroutines(Component* owner) { KillRoutinesOf(owner); }

// The pointer is only compared, not dereferenced, so it may belong to a routine already dropped
// from the list.
bool Engine::IsRoutineAlive(const Coroutine* c) const {
    for (auto& r : routines_)
        if (r.get() == c) return !r->done();
    return false;
}

// Stops without erasing, since a routine may cause this from within its own tick.
void Engine::KillRoutinesOf(Component* c) {
    for (auto& r : routines_)
        if (r->owner() == c) r->Stop();
}

Coroutine* Component::StartCoroutine(Routine r) { return Engine::Get().StartCoroutine(this, std::move(r)); }
void Component::StopCoroutine(Coroutine* c) { Engine::Get().StopCoroutine(this, c); }
void Component::StopAllCoroutines() { Engine::Get().StopAllCoroutines(this); }

void Engine::RunRoutines(bool endOfFrame) {
    Coroutine::inEndOfFrame = endOfFrame;
    // Routines started during this pass are not ticked until the next one.
    size_t n = routines_.size();
    for (size_t i = 0; i < n && i < routines_.size(); ++i) {
        Coroutine* c = routines_[i].get();
        if (c->done()) continue;
        c->Tick(endOfFrame);
    }
    Coroutine::inEndOfFrame = false;
    // Drop finished routines; a parent waiting on one resumes on its next tick.
    bool any = false;
    for (auto& r : routines_)
        if (r->done()) {
            any = true;
            for (auto& k : routines_)
                if (!k->done() && k->handle() && k->handle().promise().wait.child == r.get()) {
                    // Must happen before the erase below, or the waiting parent would keep a
                    // pointer to a freed child.
                    k->handle().promise().wait.child = nullptr;
                    k->handle().promise().wait.kind = RoutineWait::Kind::None;
                }
        }
    if (any)
        routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](auto& r) { return r->done(); }),
                        routines_.end());
}

// ---- frame -----------------------------------------------------------------------------------

int Engine::AddStageHook(FrameStage stage, std::function<void()> fn) {
    int id = nextHookId_++;
    hooks_.push_back({id, stage, std::move(fn)});
    return id;
}

void Engine::RemoveStageHook(int id) {
    hooks_.erase(std::remove_if(hooks_.begin(), hooks_.end(), [id](auto& h) { return h.id == id; }), hooks_.end());
}

void Engine::RunStage(FrameStage s) {
    for (size_t i = 0; i < hooks_.size(); ++i)
        if (hooks_[i].stage == s) {
            // Copied because a hook may add or remove hooks and so move or free the stored
            // function.
            auto fn = hooks_[i].fn;
            fn();
        }
}

void Engine::RunStarts() {
    // Start may enable more components; they start in this same pass.
    for (size_t i = 0; i < startQueue_.size(); ++i) {
        Component* c = startQueue_[i];
        // Null entries come from Unregister. A component queued twice is caught by started, which
        // is set before Start runs.
        if (!c || c->started || c->destroyed) continue;
        if (!c->isActiveAndEnabled()) continue;  // stays queued? no: it starts when enabled again
        c->started = true;
        c->Start();
    }
    // Components that were disabled before starting go back in the queue on their next enable.
    startQueue_.clear();
}

void Engine::RunFixed() {
    // Frame time is saved up and spent in whole steps: with steps of 0.02 s, a 0.05 s frame runs
    // two and carries 0.01 s over.
    Time::fixedAccumulator += Time::deltaTime();
    int steps = 0;
    while (Time::fixedAccumulator >= Time::fixedDeltaTime && steps < 10) {
        Time::fixedAccumulator -= Time::fixedDeltaTime;
        ++steps;
        // Components registered during a step wait for the next one, while those destroyed leave
        // null slots.
        size_t n = registry_.size();
        for (size_t i = 0; i < n; ++i) {
            Component* c = registry_[i];
            if (c && c->started && c->isActiveAndEnabled()) c->FixedUpdate();
        }
    }
    // After ten steps the remaining time is dropped, so one long frame does not burden the
    // following ones with catching up.
    if (steps == 10) Time::fixedAccumulator = 0;
}

// Keeps the order and rewrites the indices: A, null, C becomes A, C, and C's index goes from 2 to
// 1. It must not run during a walk over the registry, whose positions it shifts.
void Engine::Compact() {
    if (!needsCompact_) return;
    size_t w = 0;
    for (size_t i = 0; i < registry_.size(); ++i)
        if (registry_[i]) {
            registry_[w] = registry_[i];
            registry_[w]->registryIndex = static_cast<int>(w);
            ++w;
        }
    registry_.resize(w);
    needsCompact_ = false;
}

void Engine::Step(double realDelta) {
    activityThisFrame_ = false;
    ambientThisFrame_ = false;
    Time::BeginFrame(realDelta);
    scenes_->ProcessPendingLoads();
    RunStage(FrameStage::Input);
    RunFixed();
    // Follows the fixed steps and precedes the updates, so a new component gets Start, then Update
    // in the same frame, and its first FixedUpdate in a later one.
    RunStarts();
    size_t n = registry_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = registry_[i];
        if (c && c->started && c->isActiveAndEnabled()) c->Update();
    }
    // Components created during Update are counted now but not yet started, so they are passed
    // over until the next frame's starts.
    n = registry_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = registry_[i];
        if (c && c->started && c->isActiveAndEnabled()) c->LateUpdate();
    }
    RunInvokes();
    RunRoutines(false);
    RunStage(FrameStage::Tweens);
    // Comes after the delayed calls, routines and tweens, so whatever they destroy is gone before
    // the pre-render hooks.
    FlushDestroys();
    RunStage(FrameStage::PreRender);
}

void Engine::EndOfFrame() {
    RunRoutines(true);
    RunStage(FrameStage::EndOfFrame);
    FlushDestroys();
    Compact();
}

void Engine::SetPaused(bool paused) {
    if (paused_ == paused) return;
    paused_ = paused;
    size_t n = registry_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = registry_[i];
        // Disabled and not yet started components are told too, as long as their view is active.
        if (c && !c->destroyed && c->view() && c->view()->activeInHierarchy()) c->OnApplicationPause(paused);
    }
}

bool Engine::HasPendingWork() const {
    if (activityThisFrame_ || scenes_->HasPendingLoads()) return true;
    for (auto& r : routines_) {
        if (r->done()) continue;
        auto k = r->handle().promise().wait.kind;
        // Timed waits do not count as work here; SecondsUntilNextTimer reports them, so the caller
        // can sleep until they are due.
        if (k != RoutineWait::Kind::Seconds && k != RoutineWait::Kind::Realtime) return true;
    }
    return false;
}

// Gives -1 when no timer is set and 0 when one is overdue. With calls due in 2 s and 0.5 s it
// gives 0.5. Each wait is measured against its own clock, game time or real time.
double Engine::SecondsUntilNextTimer() const {
    double best = std::numeric_limits<double>::infinity();
    for (auto& e : invokes_)
        if (!e->cancelled) best = std::min(best, e->due - Time::time());
    for (auto& r : routines_) {
        if (r->done()) continue;
        auto& w = r->handle().promise().wait;
        if (w.kind == RoutineWait::Kind::Seconds) best = std::min(best, w.until - Time::time());
        if (w.kind == RoutineWait::Kind::Realtime) best = std::min(best, w.until - Time::realtimeSinceStartup());
    }
    if (best == std::numeric_limits<double>::infinity()) return -1;
    return std::max(0.0, best);
}

}  // namespace ds
