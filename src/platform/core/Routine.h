// Frame-stepped routines as C++20 coroutines.
//
//   Routine Blink(Image* img) {
//       co_await WaitForSeconds{0.5f};      // scaled game time
//       co_await WaitForSecondsRealtime{1}; // unscaled time
//       co_await NextFrame{};               // resume next frame
//       co_await WaitForEndOfFrame{};       // resume after this frame has rendered
//       co_await WaitUntil{[&] { return ready; }};
//       co_await Other();                   // runs another routine to its end
//   }
//   StartCoroutine(Blink(img));
//
// A routine started on a component runs at once up to its first wait, is resumed in the routine
// step of later frames, and stops when the component's view is deactivated or destroyed.
#pragma once
#include <coroutine>
#include <functional>
#include <memory>
#include <utility>

namespace ds {

class Component;
class Coroutine;

struct WaitForSeconds {
    float seconds;
};
struct WaitForSecondsRealtime {
    float seconds;
};
struct WaitForEndOfFrame {};
struct NextFrame {};
struct WaitUntil {
    std::function<bool()> predicate;
};
struct WaitWhile {
    std::function<bool()> predicate;
};

// What a suspended routine is waiting for.
struct RoutineWait {
    enum class Kind { None, Seconds, Realtime, EndOfFrame, NextFrame, Until, Child };
    Kind kind = Kind::None;
    double until = 0;  // Time::time() or realtimeSinceStartup() deadline
    std::function<bool()> predicate;
    Coroutine* child = nullptr;
    long long frame = 0;  // frame in which the wait began
    bool beganInEndOfFrame = false;
};

class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        Coroutine* owner = nullptr;
        Routine get_return_object() { return Routine{std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        auto await_transform(WaitForSeconds w);
        auto await_transform(WaitForSecondsRealtime w);
        auto await_transform(WaitForEndOfFrame);
        auto await_transform(NextFrame);
        auto await_transform(WaitUntil w);
        auto await_transform(WaitWhile w);
        auto await_transform(Routine r);
        auto await_transform(Coroutine* c);
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }
    Handle Release() { return std::exchange(h_, {}); }
    bool valid() const { return static_cast<bool>(h_); }

private:
    Handle h_;
};

// A routine while it runs; owned by the engine's scheduler.
class Coroutine {
public:
    Coroutine(Component* owner, Routine::Handle h);
    ~Coroutine();
    Coroutine(const Coroutine&) = delete;
    bool done() const { return done_; }
    Component* owner() const { return owner_; }
    // Resumes when its wait is over; returns true when it has finished. `endOfFrame` marks the
    // resume point after rendering.
    bool Tick(bool endOfFrame);
    // Runs the routine up to its first wait.
    void Begin();
    void Stop() { done_ = true; }
    Routine::Handle handle() const { return h_; }
    Coroutine* parent = nullptr;  // a routine awaiting this one
    static bool inEndOfFrame;     // set while end-of-frame routines run

private:
    bool Ready(bool endOfFrame) const;
    void Resume();
    Component* owner_;
    Routine::Handle h_;
    bool done_ = false;
};

// Starts `r` as a child of the routine being resumed (used by `co_await Routine`).
Coroutine* StartChildRoutine(Coroutine* parent, Routine r);

namespace detail {
struct WaitAwaiter {
    Routine::promise_type* p;
    RoutineWait w;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) { p->wait = std::move(w); }
    void await_resume() const noexcept {}
};
struct ChildAwaiter {
    Routine::promise_type* p;
    Routine r;
    Coroutine* c = nullptr;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(std::coroutine_handle<>);
    void await_resume() const noexcept {}
};
struct CoroutineAwaiter {
    Routine::promise_type* p;
    Coroutine* c;
    bool await_ready() const noexcept;
    void await_suspend(std::coroutine_handle<>);
    void await_resume() const noexcept {}
};
RoutineWait MakeWait(RoutineWait::Kind k, double until, std::function<bool()> pred = {});
}  // namespace detail

inline auto Routine::promise_type::await_transform(WaitForSeconds w) {
    return detail::WaitAwaiter{this, detail::MakeWait(RoutineWait::Kind::Seconds, w.seconds)};
}
inline auto Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
    return detail::WaitAwaiter{this, detail::MakeWait(RoutineWait::Kind::Realtime, w.seconds)};
}
inline auto Routine::promise_type::await_transform(WaitForEndOfFrame) {
    return detail::WaitAwaiter{this, detail::MakeWait(RoutineWait::Kind::EndOfFrame, 0)};
}
inline auto Routine::promise_type::await_transform(NextFrame) {
    return detail::WaitAwaiter{this, detail::MakeWait(RoutineWait::Kind::NextFrame, 0)};
}
inline auto Routine::promise_type::await_transform(WaitUntil w) {
    return detail::WaitAwaiter{this, detail::MakeWait(RoutineWait::Kind::Until, 0, std::move(w.predicate))};
}
inline auto Routine::promise_type::await_transform(WaitWhile w) {
    auto pred = std::move(w.predicate);
    return detail::WaitAwaiter{this, detail::MakeWait(RoutineWait::Kind::Until, 0, [pred] { return !pred(); })};
}
inline auto Routine::promise_type::await_transform(Routine r) { return detail::ChildAwaiter{this, std::move(r)}; }
inline auto Routine::promise_type::await_transform(Coroutine* c) { return detail::CoroutineAwaiter{this, c}; }

}  // namespace ds
