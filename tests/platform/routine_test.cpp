/*
 * Runs coroutines and named delayed calls on a real engine, one 0.25 s frame at a time, and checks
 * when they resume and what stops them. The routines are free functions that report through
 * pointers to flags, counters or a log owned by the test, so those variables must outlive any
 * routine still waiting. The fixture builds a one-view scene with a bare component on a child
 * view, and that component hosts the work. Starting a routine runs it at once up to its first
 * wait, which is why several expected counts include one step before any frame.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

using namespace ds;

namespace {

// An empty component is enough, since starting coroutines and delayed calls comes from the base.
struct Runner : ComponentT<Runner> {};

// Waits once in the chosen way and then sets the flag. The predicate is a by-value parameter, so
// it lives in the coroutine's own frame while the routine is suspended.
Routine After(RoutineWait::Kind kind, float seconds, std::function<bool()> pred, bool* done) {
    switch (kind) {
        case RoutineWait::Kind::Seconds:
            co_await WaitForSeconds{seconds};
            break;
        case RoutineWait::Kind::Realtime:
            co_await WaitForSecondsRealtime{seconds};
            break;
        case RoutineWait::Kind::NextFrame:
            co_await NextFrame{};
            break;
        case RoutineWait::Kind::Until:
            co_await WaitUntil{std::move(pred)};
            break;
        default:
            break;
    }
    *done = true;
}

// Counts before it waits, so the start gives 1 and each frame adds one more.
Routine EveryFrame(int* count) {
    for (;;) {
        ++*count;
        co_await NextFrame{};
    }
}

Routine Inner(std::vector<std::string>* log) {
    log->push_back("inner:begin");
    co_await NextFrame{};
    co_await NextFrame{};
    log->push_back("inner:end");
}

Routine Outer(std::vector<std::string>* log) {
    log->push_back("outer:begin");
    co_await Inner(log);
    log->push_back("outer:end");
}

// Waits on the handle of a routine that is already running, whereas Outer awaits a Routine it has
// just created.
Routine AwaitStarted(Coroutine* c, std::vector<std::string>* log) {
    co_await c;
    log->push_back("waiter:end");
}

Routine EndOfFrameMark(bool* done) {
    co_await WaitForEndOfFrame{};
    *done = true;
}

Routine Throws(bool atOnce) {
    // The co_await below makes the whole function a coroutine, so even this early throw goes
    // through the coroutine's own exception handling and not straight to the caller.
    if (atOnce) throw std::runtime_error("boom at once");
    co_await NextFrame{};
    throw std::runtime_error("boom later");
}

class RoutineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine.scenes().Register(0, "t", [&](Scene& s) { root = s.CreateRoot("R"); });
        // Loading runs the builder registered above, which sets root; the next line depends on
        // that.
        engine.scenes().LoadSceneNow(0);
        view = root->CreateChild("V");
        runner = view->AddComponent<Runner>();
    }
    // Frames of 0.25 s until `done`, or -1 if it never happens within `limit` frames.
    int FramesUntil(const bool& done, int limit = 12) {
        // The flag is taken by reference, so the loop sees a write made during engine.Frame.
        // Twelve frames are 3 s, well beyond the 0.5 s waits used here.
        for (int i = 1; i <= limit; ++i) {
            engine.Frame(0.25);
            if (done) return i;
        }
        return -1;
    }
    Engine engine;
    View* root = nullptr;
    View* view = nullptr;
    Runner* runner = nullptr;
    std::vector<std::string> log;
};

using Lines = std::vector<std::string>;
using Kind = RoutineWait::Kind;

TEST_F(RoutineTest, EachWaitResumesWhenItsConditionHolds) {
    struct Case {
        const char* name;
        Kind kind;
        float seconds, timeScale;
        int frames;  // -1: still waiting
    };
    const Case cases[] = {
        {"seconds", Kind::Seconds, 0.5f, 1, 2},
        {"seconds at half speed", Kind::Seconds, 0.5f, 0.5f, 4},
        {"seconds frozen by time scale 0", Kind::Seconds, 0.5f, 0, -1},
        {"realtime ignores time scale", Kind::Realtime, 0.5f, 0, 2},
        {"next frame", Kind::NextFrame, 0, 1, 1},
        {"until", Kind::Until, 0, 1, 3},
    };
    // A wait of 0.5 s takes two frames of 0.25 s. At half speed a frame adds only 0.125 s, so it
    // takes four, and at scale 0 scaled time never moves. The scale is set through a static call,
    // and the last rows use 1, so the loop ends at normal speed.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Time::SetTimeScale(c.timeScale);
        bool done = false;
        const int64_t start = Time::frameCount();
        runner->StartCoroutine(After(
            c.kind, c.seconds, [start] { return Time::frameCount() >= start + 3; }, &done));
        EXPECT_FALSE(done);
        EXPECT_EQ(FramesUntil(done), c.frames);
        // A frozen wait is still pending here and holds a pointer to this pass's flag, so it has
        // to be stopped before the flag goes out of scope.
        runner->StopAllCoroutines();
    }
}

TEST_F(RoutineTest, WaitForEndOfFrameResumesAfterTheStepInEndOfFrame) {
    bool done = false;
    runner->StartCoroutine(EndOfFrameMark(&done));
    // Step and EndOfFrame are called separately so the test can look between them, where the wait
    // must still be pending.
    engine.Step(0.25);
    EXPECT_FALSE(done);
    engine.EndOfFrame();
    EXPECT_TRUE(done);
}

TEST_F(RoutineTest, AwaitedRoutinesFinishBeforeTheirCaller) {
    runner->StartCoroutine(Outer(&log));
    // No frame has run yet: starting the outer routine also carries the inner one to its first
    // wait.
    EXPECT_EQ(log, (Lines{"outer:begin", "inner:begin"}));
    for (int i = 0; i < 4; ++i) engine.Frame(0.25);
    EXPECT_EQ(log, (Lines{"outer:begin", "inner:begin", "inner:end", "outer:end"}));

    log.clear();
    Coroutine* started = runner->StartCoroutine(Inner(&log));
    // Inner is suspended at its first wait by now, so the waiter really has something unfinished
    // to wait for.
    runner->StartCoroutine(AwaitStarted(started, &log));
    for (int i = 0; i < 4; ++i) engine.Frame(0.25);
    EXPECT_EQ(log, (Lines{"inner:begin", "inner:end", "waiter:end"}));
}

TEST_F(RoutineTest, RoutinesStopWithTheirViewOrWhenStopped) {
    int count = 0;
    runner->StartCoroutine(EveryFrame(&count));
    engine.Frame(0.25);
    EXPECT_EQ(count, 2);
    // Hiding the view ends its routines for good instead of pausing them, so the count stays at 2
    // in the frames that follow.
    view->SetActive(false);
    engine.Frame(0.25);
    view->SetActive(true);  // showing the view again does not bring the routine back
    engine.Frame(0.25);
    EXPECT_EQ(count, 2);

    int stopped = 0;
    Coroutine* c = runner->StartCoroutine(EveryFrame(&stopped));
    engine.Frame(0.25);
    runner->StopCoroutine(c);
    engine.Frame(0.25);
    EXPECT_EQ(stopped, 2);

    // Stopping a routine stops the one it is waiting on.
    log.clear();
    Coroutine* outer = runner->StartCoroutine(Outer(&log));
    runner->StopCoroutine(outer);
    for (int i = 0; i < 4; ++i) engine.Frame(0.25);
    EXPECT_THAT(log, ::testing::Not(::testing::Contains("outer:end")));

    int destroyed = 0;
    View* other = root->CreateChild("W");
    other->AddComponent<Runner>()->StartCoroutine(EveryFrame(&destroyed));
    Destroy(other);
    engine.Frame(0.25);
    engine.Frame(0.25);
    // The start counted 1, and one more resume is tolerated before the destruction takes effect,
    // hence a bound and not an exact number. What must hold is that the count no longer moves
    // afterwards.
    EXPECT_LE(destroyed, 2);
    const int after = destroyed;
    engine.Frame(0.25);
    EXPECT_EQ(destroyed, after);
}

TEST_F(RoutineTest, AnExceptionIsLoggedAndEndsOnlyThatRoutine) {
    int count = 0;
    runner->StartCoroutine(EveryFrame(&count));
    ::testing::internal::CaptureStderr();
    // This one throws during the start itself, so stderr is captured beforehand and the exception
    // must not escape StartCoroutine.
    runner->StartCoroutine(Throws(true));
    runner->StartCoroutine(Throws(false));
    engine.Frame(0.25);
    engine.Frame(0.25);
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_THAT(err, ::testing::HasSubstr("boom at once"));
    EXPECT_THAT(err, ::testing::HasSubstr("boom later"));
    // One count at the start and one for each of the two frames: the neighbour on the same
    // component kept running through both failures.
    EXPECT_EQ(count, 3);
}

TEST_F(RoutineTest, DelayedCallsRunOnScaledTimeByName) {
    struct Case {
        const char* name;
        float timeScale;
        int frames;
    };
    const Case cases[] = {{"normal", 1, 2}, {"half speed", 0.5f, 4}, {"paused", 0, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Time::SetTimeScale(c.timeScale);
        bool done = false;
        runner->Invoke("go", 0.5f, [&] { done = true; });
        EXPECT_TRUE(runner->IsInvoking("go"));
        EXPECT_EQ(FramesUntil(done), c.frames);
        // A one-shot call is no longer pending once it has fired, while the paused one still is.
        EXPECT_EQ(runner->IsInvoking("go"), !done);
        // Without a name this cancels every pending call, including the paused one that refers to
        // this pass's flag.
        runner->CancelInvoke();
    }
    // The last row left time frozen, and the calls below need it to move.
    Time::SetTimeScale(1);

    bool cancelled = false, kept = false;
    runner->Invoke("a", 0.5f, [&] { cancelled = true; });
    runner->Invoke("b", 0.5f, [&] { kept = true; });
    // Both calls have the same delay, so only the name decides which one is dropped.
    runner->CancelInvoke("a");
    EXPECT_FALSE(runner->IsInvoking("a"));
    EXPECT_TRUE(runner->IsInvoking("b"));
    EXPECT_EQ(FramesUntil(kept), 2);
    EXPECT_FALSE(cancelled);

    int ticks = 0;
    runner->InvokeRepeating("r", 0.25f, 0.5f, [&] { ++ticks; });
    for (int i = 0; i < 5; ++i) engine.Frame(0.25);  // fires at 0.25, 0.75, 1.25
    EXPECT_EQ(ticks, 3);
    // Unlike a single call, a repeating one stays pending after it fires, until it is cancelled.
    EXPECT_TRUE(runner->IsInvoking("r"));
    runner->CancelInvoke("r");
    // Four more frames reach 2.25 s, where firings at 1.75 and 2.25 would have shown up.
    for (int i = 0; i < 4; ++i) engine.Frame(0.25);
    EXPECT_EQ(ticks, 3);

    // Delayed calls stop with their component.
    bool orphan = false;
    runner->Invoke("late", 0.5f, [&] { orphan = true; });
    // Only the component is destroyed, not its view, and two frames cover the full 0.5 s delay.
    // This comes last because the runner is gone afterwards.
    Destroy(runner);
    engine.Frame(0.25);
    engine.Frame(0.25);
    EXPECT_FALSE(orphan);
}

}  // namespace
