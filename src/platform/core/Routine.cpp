/*
 * Suspends and resumes coroutines according to the wait stored in their promise. An awaiter writes
 * that wait, Tick checks it through Ready once per pass, and Resume clears it and runs the body to
 * its next suspension. A parent awaiting a child holds a raw pointer to it, which Tick cuts when
 * the child finishes.
 */
#include "platform/core/Routine.h"

#include <cstdio>
#include <exception>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"

namespace ds {

bool Coroutine::inEndOfFrame = false;

// Reports the exception and swallows it. The coroutine then reaches its final suspension, so it
// counts as finished and whoever awaits it carries on.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "[engine] routine stopped by an exception: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "[engine] routine stopped by an exception\n");
    }
}

namespace detail {
RoutineWait MakeWait(RoutineWait::Kind k, double seconds, std::function<bool()> pred) {
    RoutineWait w;
    w.kind = k;
    w.frame = Time::frameCount();
    w.beganInEndOfFrame = Coroutine::inEndOfFrame;
    // Turns the duration into an absolute deadline: 0.5 seconds requested at time 12 gives until =
    // 12.5.
    if (k == RoutineWait::Kind::Seconds) w.until = Time::time() + seconds;
    if (k == RoutineWait::Kind::Realtime) w.until = Time::realtimeSinceStartup() + seconds;
    w.predicate = std::move(pred);
    return w;
}

bool ChildAwaiter::await_suspend(std::coroutine_handle<>) {
    Coroutine* parent = p->owner;
    c = StartChildRoutine(parent, std::move(r));
    if (!c || c->done()) {
        if (c) c->parent = nullptr;
        return false;  // finished at once: carry on without suspending
    }
    p->wait = RoutineWait{};
    p->wait.kind = RoutineWait::Kind::Child;
    p->wait.child = c;
    p->wait.frame = Time::frameCount();
    return true;
}

// A handle to a routine that has already finished may point at freed memory: ask the scheduler
// instead of the routine.
bool CoroutineAwaiter::await_ready() const noexcept { return !c || !Engine::Get().IsRoutineAlive(c); }
void CoroutineAwaiter::await_suspend(std::coroutine_handle<>) {
    p->wait = RoutineWait{};
    p->wait.kind = RoutineWait::Kind::Child;
    p->wait.child = c;
    p->wait.frame = Time::frameCount();
}
}  // namespace detail

Coroutine::Coroutine(Component* owner, Routine::Handle h) : owner_(owner), h_(h) { h_.promise().owner = this; }

Coroutine::~Coroutine() {
    // Frees the coroutine frame and the locals still alive in it, even when the body never ran to
    // its end.
    if (h_) h_.destroy();
}

void Coroutine::Begin() { Resume(); }

void Coroutine::Resume() {
    // Must come before the resume, since the body stores its next wait while it runs; clearing
    // afterwards would erase it.
    h_.promise().wait = RoutineWait{};
    h_.resume();
    if (h_.done()) done_ = true;
}

bool Coroutine::Ready(bool endOfFrame) const {
    const RoutineWait& w = h_.promise().wait;
    // Keeps timed, next-frame and predicate waits from ending in the frame they began, so even a
    // zero-second wait lasts until a later frame.
    bool laterFrame = Time::frameCount() > w.frame;
    switch (w.kind) {
        case RoutineWait::Kind::None:
            return !endOfFrame;
        case RoutineWait::Kind::Seconds:
            return !endOfFrame && laterFrame && Time::time() >= w.until;
        case RoutineWait::Kind::Realtime:
            return !endOfFrame && laterFrame && Time::realtimeSinceStartup() >= w.until;
        case RoutineWait::Kind::EndOfFrame:
            // A wait begun during the end-of-frame pass skips to a later frame; otherwise a loop
            // over this wait could resume again in the same frame.
            return endOfFrame && (laterFrame || !w.beganInEndOfFrame);
        case RoutineWait::Kind::NextFrame:
            return !endOfFrame && laterFrame;
        case RoutineWait::Kind::Until:
            return !endOfFrame && laterFrame && (!w.predicate || w.predicate());
        case RoutineWait::Kind::Child:
            return !endOfFrame && (!w.child || w.child->done());
    }
    return false;
}

bool Coroutine::Tick(bool endOfFrame) {
    if (done_) return true;
    // Checked before the wait, so a routine whose owner is destroyed or inactive ends without
    // running any more of its body.
    if (owner_ && (owner_->destroyed || !owner_->view() || !owner_->view()->activeInHierarchy())) {
        done_ = true;
        return true;
    }
    if (!Ready(endOfFrame)) return false;
    Resume();
    if (done_ && parent && !parent->done()) {
        // Let the awaiting routine carry on in this same pass when it comes after us.
        auto& pw = parent->handle().promise().wait;
        if (pw.child == this) {
            pw.child = nullptr;
            pw.kind = RoutineWait::Kind::None;
        }
    }
    return done_;
}

}  // namespace ds
