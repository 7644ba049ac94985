/*
 * Drives an Engine by hand to pin down how tweens behave over time. Tests create tweens through
 * the Tweens factory, advance the engine in fixed steps, then read view properties, the returned
 * handles or a log of callback names. The fixture loads one scene with a root and two children, so
 * a test can move one view while the other serves as a control or a second target. Durations are
 * mostly multiples of the frame step, so a tween ends exactly on a known frame and the expected
 * values can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"

using namespace ds;

namespace {

// Carries no state: the kill test needs just a component that a value tween can be linked to.
struct Holder : ComponentT<Holder> {};

// gtest builds a new fixture for every test, so engine, scene and log start fresh. The view
// pointers are raw and do not own their views; once a test destroys one of them, the pointer must
// not be read again.
class TweenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The builder has to run inside LoadSceneNow, because root is dereferenced right after
        // that call returns.
        engine.scenes().Register(0, "t", [&](Scene& s) { root = s.CreateRoot("R"); });
        engine.scenes().LoadSceneNow(0);
        view = root->CreateChild("A");
        other = root->CreateChild("B");
    }
    // dt is real time per frame. Tweens see it multiplied by the time scale unless they opted out
    // with SetUpdate(true).
    void Frames(int n, double dt) {
        for (int i = 0; i < n; ++i) engine.Frame(dt);
    }
    Engine engine;
    View* root = nullptr;
    View* view = nullptr;
    View* other = nullptr;
    std::vector<std::string> log;
    // The closure holds its own copy of s, so a temporary string may be passed. It also holds
    // this, so it is valid as long as the fixture is.
    std::function<void()> Note(std::string s) {
        return [this, s] { log.push_back(s); };
    }
};

using Lines = std::vector<std::string>;

TEST_F(TweenTest, UnscaledTweensRunAtTimeScaleZeroWhileScaledOnesHold) {
    auto popup = Tweens::AnchorPosX(view, 100, 1.0f)->SetEase(Ease::Linear)->SetUpdate(true);
    auto game = Tweens::AnchorPosX(other, 100, 1.0f)->SetEase(Ease::Linear);
    bool called = false;
    Tweens::DelayedCall(0.5f, [&] { called = true; })->SetUpdate(true);
    Time::SetTimeScale(0);
    // Two frames are 0.5 s of real time and 0 s of game time: the popup gets halfway to 100, the
    // delayed call falls due, and the other view stays at 0.
    Frames(2, 0.25);
    EXPECT_FLOAT_EQ(view->anchoredPosition().x, 50);
    EXPECT_EQ(other->anchoredPosition().x, 0);
    EXPECT_TRUE(called);
    // A zero time scale is not a pause: the tween still counts as playing, it just receives no
    // time.
    EXPECT_TRUE(game->IsPlaying());
    EXPECT_TRUE(engine.HasPendingWork());  // the popup keeps the loop drawing

    Time::SetTimeScale(1);
    // The popup now reaches its full 1 s, while the scaled tween has had its first 0.5 s and
    // stands at 50.
    Frames(2, 0.25);
    EXPECT_EQ(view->anchoredPosition().x, 100);
    EXPECT_FALSE(popup->IsActive());
    EXPECT_FLOAT_EQ(other->anchoredPosition().x, 50);
    Frames(2, 0.25);
    EXPECT_EQ(other->anchoredPosition().x, 100);
    // One more frame with nothing left to move, after which the engine reports no work and the
    // finished tweens are gone from the count.
    engine.Frame(0.25);
    EXPECT_FALSE(engine.HasPendingWork());
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, AnEndlessAmbientLoopLetsTheLoopIdleUntilSomethingElseMoves) {
    auto bob = Tweens::AnchorPosY(view, 24, 0.5f)->SetLoops(-1, LoopType::Yoyo)->SetAmbient();
    Frames(3, 0.1);
    EXPECT_NE(view->anchoredPosition().y, 0) << "an ambient tween still moves";
    EXPECT_FALSE(engine.HasPendingWork()) << "it alone must not keep the loop drawing at full rate";
    EXPECT_TRUE(engine.HasAmbientWork());
    auto slide = Tweens::AnchorPosX(other, 100, 0.3f);
    engine.Frame(0.1);
    EXPECT_TRUE(engine.HasPendingWork());
    // Ambient work is reported when ambient tweens are the only ones running, so the two queries
    // are not true together here.
    EXPECT_FALSE(engine.HasAmbientWork()) << "a full-rate tween takes over";
    // The slide lasts 0.3 s and has had 0.1 s, so it ends within these frames and the endless bob
    // is alone again.
    Frames(5, 0.1);
    EXPECT_FALSE(engine.HasPendingWork());
    EXPECT_TRUE(engine.HasAmbientWork());
    bob->Kill();
    Frames(2, 0.1);
    EXPECT_FALSE(engine.HasAmbientWork());
}

TEST_F(TweenTest, ALoopingSequenceOutlivesTheViewItMovesWithoutTouchingIt) {
    View* hand = root->CreateChild("Hand");
    auto taps = Tweens::NewSequence();
    taps->Append(Tweens::LocalMove(hand, {0, 24}, 0.2f));
    taps->Append(Tweens::LocalMove(hand, {0, 0}, 0.2f));
    // One pass lasts 0.2 + 0.2 = 0.4 s, and -1 repeats it without end.
    taps->SetLoops(-1);
    // At 0.3 s the second move is half done, so the view is destroyed in the middle of a part.
    Frames(3, 0.1);
    DestroyImmediate(hand);
    Frames(10, 0.1);  // rewinds at every loop: must not reach the destroyed view
    // Losing the target of both parts does not end an endless sequence; it has to be killed
    // through its handle.
    EXPECT_TRUE(taps->IsActive());
    taps->Kill();
    engine.Frame(0.1);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, EasesMapToTheirCurvesAndLandExactlyOnTheEnds) {
    struct Case {
        Ease ease;
        float t, expected;
    };
    // Values follow the usual easing formulas. InOutCubic at 0.25 is 4 * 0.25^3 = 0.0625, and
    // OutBounce at 0.2 is 7.5625 * 0.04 = 0.3025. The Back and Elastic rows lie below 0 or above
    // 1, so a clamp on the eased value would break them.
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.25f},       {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},       {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InCubic, 0.5f, 0.125f},      {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f}, {Ease::InSine, 0.5f, 0.29289f},
        {Ease::OutSine, 0.5f, 0.70711f},    {Ease::InOutSine, 0.25f, 0.14645f},
        {Ease::OutBounce, 0.2f, 0.3025f},   {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f},  {Ease::InOutBack, 0.25f, -0.0996818f},
        {Ease::OutElastic, 0.1f, 1.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-3f);
        // Through a real tween between awkward numbers: the ends are exact, not a rounding away.
        float value = -1;
        // The setter refers to a variable local to this iteration, so the tween has to finish
        // before the iteration ends; the two frames below add up to its 0.5 s.
        auto t = Tweens::Value(0.1f, 0.7f, 0.5f, [&](float v) { value = v; })->SetEase(c.ease);
        engine.Frame(0.2);
        engine.Frame(0.3);
        EXPECT_EQ(value, 0.7f);
        EXPECT_TRUE(t->IsComplete());
        EXPECT_EQ(EaseValue(c.ease, 0), 0.0f);
        EXPECT_EQ(EaseValue(c.ease, 1), 1.0f);
    }
}

TEST_F(TweenTest, DelayWaitsThenReadsTheStartValue) {
    auto t = Tweens::AnchorPosX(view, 110, 1.0f)
                 ->SetEase(Ease::Linear)
                 ->SetDelay(0.5f)
                 ->OnStart(Note("start"));
    engine.Frame(0.25);
    EXPECT_TRUE(log.empty());
    view->SetAnchoredPosition({10, 0});  // moved during the delay: the tween starts from here
    // The delay is used up exactly here: OnStart fires and the start value is read, but no tween
    // time has passed, so x is still 10.
    engine.Frame(0.25);
    EXPECT_EQ(log, Lines{"start"});
    EXPECT_EQ(view->anchoredPosition().x, 10);
    engine.Frame(0.25);
    // A quarter of the way from 10 to 110: 10 + 100 * 0.25 = 35. A start value read at creation
    // would give 27.5.
    EXPECT_FLOAT_EQ(view->anchoredPosition().x, 35);
}

TEST_F(TweenTest, CallbacksRunStartUpdatesThenComplete) {
    Tweens::Value(0, 1, 0.5f, [](float) {})
        ->OnStart(Note("start"))
        ->OnUpdate(Note("update"))
        ->OnComplete(Note("complete"));
    // The tween needs two frames; the third shows that nothing fires again after completion.
    Frames(3, 0.25);
    EXPECT_EQ(log, (Lines{"start", "update", "update", "complete"}));
}

TEST_F(TweenTest, LoopsPlayTheirCountAsYoyoOrRestart) {
    struct Case {
        LoopType type;
        std::vector<float> perFrame;
    };
    // A frame is half a loop. On a loop boundary Restart already shows the next loop's start, so
    // 10 appears just at the very end, while Yoyo touches 10 and 0 in turn.
    const Case cases[] = {
        {LoopType::Yoyo, {5, 10, 5, 0, 5, 10}},
        {LoopType::Restart, {5, 0, 5, 0, 5, 10}},
    };
    for (const Case& c : cases) {
        float value = 0;
        std::vector<float> seen;
        int steps = 0, completes = 0;
        auto t = Tweens::Value(0, 10, 0.5f, [&](float v) { value = v; })
                     ->SetEase(Ease::Linear)
                     ->SetLoops(3, c.type)
                     ->OnUpdate([&] { seen.push_back(value); })
                     ->OnStepComplete([&] { ++steps; })
                     ->OnComplete([&] { ++completes; });
        // Three loops of 0.5 s take six frames; the two spare ones would expose an extra update or
        // completion.
        Frames(8, 0.25);
        EXPECT_EQ(seen, c.perFrame);
        EXPECT_EQ(steps, 3);
        EXPECT_EQ(completes, 1);
        EXPECT_FALSE(t->IsActive());
    }
}

TEST_F(TweenTest, SequencePlaysInOrderWithCallbacksAndItsOwnLoops) {
    auto seq = Tweens::NewSequence();
    auto a = Tweens::AnchorPosX(view, 100, 0.5f)->SetEase(Ease::Linear)->OnStart(Note("a:start"));
    a->OnComplete(Note("a:complete"));
    seq->Append(a);
    // Join starts the scale together with the part appended before it. The timeline is then: move
    // and scale from 0, callback at 0.5, second move from 0.5 to 1.0.
    seq->Join(
        Tweens::Scale(view, 2, 0.25f)->OnStart(Note("c:start"))->OnComplete(Note("c:complete")));
    seq->AppendCallback(Note("cb"));
    seq->Append(Tweens::AnchorPosX(view, 300, 0.5f)
                    ->SetEase(Ease::Linear)
                    ->OnStart(Note("b:start"))
                    ->OnComplete(Note("b:complete")));
    seq->OnStart(Note("seq:start"))->OnComplete(Note("seq:complete"));
    EXPECT_FLOAT_EQ(seq->LoopDuration(), 1.0f);
    EXPECT_EQ(Tweens::ActiveCount(), 1);  // the parts run inside the sequence

    // The second frame lands on 0.5, where the first move completes, the callback runs and the
    // second move starts, in that order within one frame.
    Frames(2, 0.25);
    EXPECT_EQ(view->anchoredPosition().x, 100);
    EXPECT_EQ(log, (Lines{"seq:start", "a:start", "c:start", "c:complete", "a:complete", "cb",
                          "b:start"}));
    log.clear();
    engine.Frame(0.25);
    // Halfway from 100 to 300. The second move reads its start value when it begins, not when it
    // is appended.
    EXPECT_FLOAT_EQ(view->anchoredPosition().x, 200);  // b started from where a ended
    engine.Frame(0.25);
    EXPECT_EQ(view->anchoredPosition().x, 300);
    EXPECT_EQ(log, (Lines{"b:complete", "seq:complete"}));
    EXPECT_FALSE(seq->IsActive());

    // The same timeline looping twice: parts restart from their start values.
    log.clear();
    // The first sequence left x at 300; the loop check below needs a start of 0.
    view->SetAnchoredPosition({0, 0});
    int cb = 0;
    auto looped = Tweens::NewSequence();
    looped->Append(Tweens::AnchorPosX(view, 100, 0.5f)->SetEase(Ease::Linear));
    looped->AppendCallback([&] { ++cb; });
    looped->Append(Tweens::AnchorPosX(view, 300, 0.5f)->SetEase(Ease::Linear));
    looped->SetLoops(2, LoopType::Restart)->OnComplete(Note("done"));
    // 1.25 s is 0.25 s into the second loop: x is back to half of 0 to 100, and the callback has
    // run in the first loop alone.
    Frames(5, 0.25);
    EXPECT_FLOAT_EQ(view->anchoredPosition().x, 50);
    EXPECT_EQ(cb, 1);
    // Reaches 2.0 s, passing the second callback at 1.5 s. OnComplete belongs to the whole
    // sequence, so it fires once and not per loop.
    Frames(3, 0.25);
    EXPECT_EQ(view->anchoredPosition().x, 300);
    EXPECT_EQ(cb, 2);
    EXPECT_EQ(log, Lines{"done"});
}

TEST_F(TweenTest, YoyoSequenceRunsCallbacksEachTimeThePlayHeadCrossesThem) {
    std::vector<float> hits;
    auto seq = Tweens::NewSequence();
    seq->Append(Tweens::AnchorPosX(view, 100, 1.0f)->SetEase(Ease::Linear));
    seq->InsertCallback(0.5f, [&] { hits.push_back(view->anchoredPosition().x); });
    seq->SetLoops(2, LoopType::Yoyo);
    // Two passes of 1 s: the callback point is crossed at 0.5 s going forward and at 1.5 s coming
    // back.
    Frames(8, 0.25);
    EXPECT_EQ(hits.size(), 2u);
    EXPECT_EQ(view->anchoredPosition().x, 0);  // played back to the start
}

TEST_F(TweenTest, KillByTargetStopsEveryTweenOnTheView) {
    int completes = 0;
    Tweens::AnchorPos(view, {100, 100}, 1.0f)->OnComplete([&] { ++completes; });
    Tweens::Scale(view, 3, 1.0f)->OnComplete([&] { ++completes; });
    auto seq = Tweens::NewSequence();
    seq->Append(Tweens::Rotate(view, 90, 1.0f));
    auto survivor = Tweens::AnchorPosX(other, 100, 1.0f);
    engine.Frame(0.25);
    Vec2 pos = view->anchoredPosition();
    // The count is the move, the scale and the sequenced rotation. The sequence goes inactive
    // along with its only part.
    EXPECT_EQ(Tweens::Kill(view), 3);
    EXPECT_FALSE(Tweens::IsTweening(view));
    EXPECT_FALSE(seq->IsActive());
    // 2 s is enough for the survivor to finish, and for a tween that wrongly lived on to move the
    // view.
    Frames(8, 0.25);
    EXPECT_EQ(view->anchoredPosition(), pos);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(other->anchoredPosition().x, 100);
    EXPECT_FALSE(survivor->IsActive());

    // With complete = true the tweens jump to their ends and report it.
    Tweens::AnchorPos(view, {7, 8}, 1.0f)->OnComplete([&] { ++completes; });
    // No frame runs in between: the jump to the end and OnComplete both happen inside the Kill
    // call.
    EXPECT_EQ(Tweens::Kill(view, true), 1);
    EXPECT_EQ(view->anchoredPosition(), (Vec2{7, 8}));
    EXPECT_EQ(completes, 1);

    // A value tween linked to a component dies with a kill of that component.
    auto* holder = other->AddComponent<Holder>();
    auto linked = Tweens::Value(0, 1, 1.0f, [](float) {})->SetLink(holder);
    EXPECT_EQ(Tweens::Kill(holder), 1);
    EXPECT_FALSE(linked->IsActive());
}

TEST_F(TweenTest, DestroyedTargetEndsTheTweenSilently) {
    int calls = 0;
    auto t = Tweens::AnchorPosX(view, 100, 1.0f)->OnUpdate([&] { ++calls; })->OnComplete([&] {
        ++calls;
    });
    engine.Frame(0.25);
    EXPECT_EQ(calls, 1);
    DestroyImmediate(view);
    // Runs well past the 1 s duration, so a tween still holding the dead view would have updated
    // or completed.
    Frames(8, 0.25);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(t->IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 0);

    // The target destroyed by the tween's own last update: OnComplete must not run.
    bool completed = false;
    auto self = Tweens::AnchorPosX(other, 100, 0.25f)
                    ->OnUpdate([&] { DestroyImmediate(other); })
                    ->OnComplete([&] { completed = true; });
    // The duration equals one frame, so the first update is also the last, and the target must be
    // checked again between OnUpdate and OnComplete.
    engine.Frame(0.25);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(self->IsActive());

    // Inside a sequence the dead part drops out and the rest carries on.
    View* c = root->CreateChild("C");
    bool done = false;
    auto seq = Tweens::NewSequence();
    seq->Append(Tweens::AnchorPosX(c, 100, 0.5f));
    seq->Append(Tweens::Value(0, 1, 0.5f, [](float) {}));
    seq->OnComplete([&] { done = true; });
    engine.Frame(0.25);
    DestroyImmediate(c);
    // Takes the sequence from 0.25 s past its 1 s length, so the value part plays out and the
    // sequence completes.
    Frames(4, 0.25);
    EXPECT_TRUE(done);
}

TEST_F(TweenTest, OnCompleteCanStartTheNextTween) {
    // Declared outside the callback, which stores the new handle here by reference.
    TweenPtr second;
    auto first = Tweens::AnchorPosX(view, 100, 0.5f)->SetEase(Ease::Linear)->OnComplete([&] {
        second = Tweens::AnchorPosX(view, 200, 0.5f)->SetEase(Ease::Linear);
    });
    Frames(2, 0.25);
    EXPECT_EQ(view->anchoredPosition().x, 100);
    ASSERT_TRUE(second);
    engine.Frame(0.25);  // the new tween starts with the next frame, from where the first ended
    // Half of the way from 100 to 200.
    EXPECT_FLOAT_EQ(view->anchoredPosition().x, 150);
    engine.Frame(0.25);
    EXPECT_EQ(view->anchoredPosition().x, 200);
    // Finished handles stay usable.
    EXPECT_FALSE(first->IsActive());
    // The first tween's own end is 100, so a Kill(true) that still acted on a finished tween would
    // pull the view back from 200.
    first->SetEase(Ease::OutBack)->Kill(true);
    EXPECT_EQ(view->anchoredPosition().x, 200);
}

TEST_F(TweenTest, ViewTweensReachTheirExactEnds) {
    view->Place({0.5f, 0.5f}, {0, 0}, {100, 100});
    struct Case {
        const char* name;
        std::function<TweenPtr(View*)> make;
        std::function<void(View*)> check;
    };
    // Move and LocalMove are compared within 1e-3, the other cases exactly. Rotation must stay at
    // 360 and not wrap to 0, and the relative case adds to the starting x: 10 + 25 = 35.
    const Case cases[] = {
        {"move",
         [](View* v) {
             return Tweens::Move(v, {300, 200}, 0.5f);
         },
         [](View* v) {
             EXPECT_NEAR(v->position().x, 300, 1e-3);
             EXPECT_NEAR(v->position().y, 200, 1e-3);
         }},
        {"local",
         [](View* v) {
             return Tweens::LocalMove(v, {-40, 60}, 0.5f);
         },
         [](View* v) {
             EXPECT_NEAR(v->localPosition().x, -40, 1e-3);
             EXPECT_NEAR(v->localPosition().y, 60, 1e-3);
         }},
        {"anchorY", [](View* v) { return Tweens::AnchorPosY(v, 90, 0.5f); },
         [](View* v) { EXPECT_EQ(v->anchoredPosition().y, 90); }},
        {"scale",
         [](View* v) {
             return Tweens::Scale(v, Vec2{2, 0.5f}, 0.5f)->SetEase(Ease::OutBack);
         },
         [](View* v) {
             EXPECT_EQ(v->localScale(), (Vec2{2, 0.5f}));
         }},
        {"rotate", [](View* v) { return Tweens::Rotate(v, 360, 0.5f); },
         [](View* v) { EXPECT_EQ(v->localRotation(), 360); }},
        {"relative", [](View* v) { return Tweens::AnchorPosX(v, 25, 0.5f)->SetRelative(); },
         [](View* v) { EXPECT_EQ(v->anchoredPosition().x, 35); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Resets what earlier cases changed; the relative case depends on x being 10.
        view->SetAnchoredPosition({10, 0});
        view->SetLocalScale(1);
        view->SetLocalRotation(0);
        auto t = c.make(view);
        Frames(3, 0.25);
        c.check(view);
        EXPECT_FALSE(t->IsActive());
    }
}

TEST_F(TweenTest, GraphicTweensFadeTintAndFillThroughTheirSetters) {
    auto* image = view->AddComponent<Image>();
    Graphic* text = root->CreateChild("Label")->AddComponent<Image>();  // any graphic
    auto* group = other->AddComponent<CanvasGroup>();
    image->SetFillAmount(0);
    Tweens::Fade(image, 0.25f, 0.5f);
    Tweens::ColorTo(text, Color{0.2f, 0.4f, 0.6f, 0.8f}, 0.5f);
    Tweens::FillAmount(image, 0.9f, 0.5f)->SetEase(Ease::Linear);
    Tweens::Fade(group, 0, 0.5f)->SetEase(Ease::InOutSine);
    engine.Frame(0.25);
    // Half of the way from 0 to 0.9. The fade on the same image runs alongside, since it drives a
    // different property.
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.45f);
    uint64_t stamp = View::dirtyStamp();
    engine.Frame(0.25);
    EXPECT_GT(View::dirtyStamp(), stamp);  // the setters marked the picture dirty
    // Fade changes alpha and leaves red, green and blue as they were.
    EXPECT_EQ(image->color(), (Color{1, 1, 1, 0.25f}));
    EXPECT_EQ(text->color(), (Color{0.2f, 0.4f, 0.6f, 0.8f}));
    EXPECT_EQ(image->fillAmount(), 0.9f);
    EXPECT_EQ(group->alpha(), 0);

    // Killing a view stops the tweens of its components too.
    Tweens::Fade(image, 1, 1.0f);
    Tweens::FillAmount(image, 0, 1.0f);
    // Counts the two new tweens on the image. The earlier ones have finished, and the group sits
    // on the other view.
    EXPECT_EQ(Tweens::Kill(view), 2);
}

TEST_F(TweenTest, PathGoesThroughItsPointsAndEndsOnTheLast) {
    std::vector<Vec2> seen;
    Tweens::Path(view, {{100, 0}, {100, 100}}, 1.0f)->SetEase(Ease::Linear)->OnUpdate([&] {
        seen.push_back(view->anchoredPosition());
    });
    Frames(4, 0.25);
    // An assert rather than an expect, because the lines below index up to seen[3].
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_NEAR(seen[1].x, 100, 3);  // halfway along: at the corner point
    EXPECT_NEAR(seen[1].y, 0, 3);
    EXPECT_EQ(seen[3], (Vec2{100, 100}));
}

TEST_F(TweenTest, PausedTweensHoldAndNullTargetsAreHarmless) {
    auto t = Tweens::AnchorPosX(view, 100, 1.0f)->SetEase(Ease::Linear);
    engine.Frame(0.25);
    t->Pause();
    // These 0.5 s are not counted: after Play the tween goes on from 0.25 s, so one more frame
    // gives 50 and not 100.
    Frames(2, 0.25);
    EXPECT_FLOAT_EQ(view->anchoredPosition().x, 25);
    EXPECT_FALSE(t->IsPlaying());
    t->Play();
    engine.Frame(0.25);
    EXPECT_FLOAT_EQ(view->anchoredPosition().x, 50);

    // A null target still yields a usable handle, so chained calls work; the tween is inactive
    // from the start and never reports completion.
    auto none = Tweens::AnchorPos(nullptr, {1, 1}, 1.0f)->OnComplete([] { FAIL(); });
    EXPECT_FALSE(none->IsActive());
    engine.Frame(0.25);
}

}  // namespace
