// The popup animator on the manual clock with the game's time scale at 0: geometry and timing of
// the four animated types, show delay, auto-hide, destroy on hide, the interstitial hook, the
// callbacks and the dropped hide requests.
#include <algorithm>
#include <functional>
#include <string>

#include "popup_fixture.h"

using popup_test::PopupFixture;

namespace {

// The screen is 1080 × 1920: the sideways hide is 2 × 1080 from the root's x (0), the downward
// hide one screen height below the content's y (100).
constexpr float kHideX = 2160;
constexpr float kContentY = 100;
constexpr float kHideY = kContentY - 1920;

struct GeometryCase {
    const char* name;
    PopupAnimationType type;
    float hidden, shown;  // value of the animated property in each pose
    bool linear;
};

float Animated(PopupAnimationType type, const ds::View* content) {
    switch (type) {
        case PopupAnimationType::scale:
            return content->localScale().x;
        case PopupAnimationType::moveDown:
            return content->localPosition().y;
        default:
            return content->localPosition().x;
    }
}

class PopupGeometryTest : public PopupFixture,
                          public ::testing::WithParamInterface<GeometryCase> {};

TEST_P(PopupGeometryTest, ShowsAndHidesBetweenTheHiddenAndTheShownPoseInTheAnimationTime) {
    const GeometryCase& c = GetParam();
    Popup p = MakePopup(c.type);
    auto value = [&] { return Animated(c.type, p.content); };
    const float range = std::fabs(c.shown - c.hidden);

    p.root->SetActive(true);
    EXPECT_FLOAT_EQ(value(), c.hidden);
    EXPECT_FLOAT_EQ(p.background->color().a, 0);
    EXPECT_FALSE(p.anim->isAnimationCompleted);

    Run(0.07);
    const float fraction = 0.07f / KZ_PopupAnimation::ANIMATION_DURATION;
    if (c.linear) {
        EXPECT_NEAR(value(), c.hidden + (c.shown - c.hidden) * fraction, range * 0.01f);
    }
    EXPECT_NEAR(p.background->color().a, 0.9f * fraction, 0.01f);  // the dim fades linearly
    EXPECT_FALSE(p.anim->isAnimationCompleted);
    Run(0.13);
    EXPECT_FLOAT_EQ(value(), c.shown);
    EXPECT_FLOAT_EQ(p.background->color().a, 0.9f);
    EXPECT_TRUE(p.anim->isAnimationCompleted);

    p.anim->OnHide();
    EXPECT_FLOAT_EQ(value(), c.shown);
    EXPECT_FALSE(p.anim->isAnimationCompleted);
    Run(0.07);
    if (c.linear) {
        EXPECT_NEAR(value(), c.shown + (c.hidden - c.shown) * fraction, range * 0.01f);
    }
    EXPECT_TRUE(p.root->activeSelf());
    Run(0.13);
    EXPECT_FLOAT_EQ(value(), c.hidden);
    EXPECT_FLOAT_EQ(p.background->color().a, 0);
    EXPECT_FALSE(p.root->activeSelf());
    EXPECT_TRUE(p.anim->isAnimationCompleted);
    // The colour of the dim is never touched, only its alpha.
    ds::Color dim = ds::Color::Hex(0x1E0F22);
    EXPECT_EQ(p.background->color().WithAlpha(1), dim);
}

INSTANTIATE_TEST_SUITE_P(
    Types, PopupGeometryTest,
    ::testing::Values(GeometryCase{"scale", PopupAnimationType::scale, 0, 1, false},
                      GeometryCase{"moveLeft", PopupAnimationType::moveLeft, -kHideX, 0, true},
                      GeometryCase{"moveRight", PopupAnimationType::moveRight, kHideX, 0, true},
                      GeometryCase{"moveDown", PopupAnimationType::moveDown, kHideY, kContentY,
                                   true}),
    [](const auto& info) { return std::string(info.param.name); });

class PopupAnimationTest : public PopupFixture {};

TEST_F(PopupAnimationTest, ScaleOvershootsWithOutBackOnShowAndInBackOnHide) {
    Popup p = MakePopup(PopupAnimationType::scale);
    auto peakOver = [&](double seconds) {
        float peak = p.content->localScale().x;
        for (int i = 0; i < static_cast<int>(std::lround(seconds / 0.01)); ++i) {
            Run(0.01);
            peak = std::max(peak, p.content->localScale().x);
        }
        return peak;
    };
    p.root->SetActive(true);
    EXPECT_GT(peakOver(0.2), 1.05f);  // grows past full size, then settles on it
    EXPECT_FLOAT_EQ(p.content->localScale().x, 1);
    p.anim->OnHide();
    EXPECT_GT(peakOver(0.2), 1.05f);  // swells a little before it shrinks away
    EXPECT_FLOAT_EQ(p.content->localScale().x, 0);
}

TEST_F(PopupAnimationTest, SwitchingTheSlideDirectionMirrorsTheHiddenPosition) {
    Popup p = MakePopup(PopupAnimationType::moveLeft);
    p.root->SetActive(true);
    EXPECT_FLOAT_EQ(p.content->localPosition().x, -kHideX);
    Run(0.2);
    p.anim->OnHide();
    Run(0.2);
    EXPECT_FLOAT_EQ(p.content->localPosition().x, -kHideX);

    p.anim->animationType = PopupAnimationType::moveRight;
    p.root->SetActive(true);
    EXPECT_FLOAT_EQ(p.content->localPosition().x, kHideX);
    Run(0.2);
    EXPECT_FLOAT_EQ(p.content->localPosition().x, 0);
    p.anim->OnHide();
    Run(0.2);
    EXPECT_FLOAT_EQ(p.content->localPosition().x, kHideX);
    EXPECT_FLOAT_EQ(p.anim->hidePositionX, kHideX);
}

struct DelayCase {
    const char* name;
    bool delayInitOnly;
};

class PopupDelayTest : public PopupFixture, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(PopupDelayTest, KeepsTheContentHiddenForTheDelayThenShows) {
    Popup p = MakePopup(PopupAnimationType::moveLeft);
    p.anim->showDelay = 1;
    p.anim->delayInitOnly = GetParam().delayInitOnly;
    Record(p.anim);

    const double opened = Now();
    p.root->SetActive(true);
    EXPECT_FLOAT_EQ(p.content->localPosition().x, -kHideX);
    EXPECT_FLOAT_EQ(p.background->color().a, 0);
    Run(0.9);
    EXPECT_FLOAT_EQ(p.content->localPosition().x, -kHideX);
    EXPECT_EQ(Sequence(), "");
    EXPECT_TRUE(p.anim->isAnimationCompleted);  // nothing runs yet, so a hide would be taken
    Run(0.3);
    ASSERT_NE(Find("start", true), nullptr);
    EXPECT_NEAR(Find("start", true)->t - opened, 1.0, 0.011);
    EXPECT_FLOAT_EQ(p.content->localPosition().x, 0);

    p.anim->OnHide();
    Run(0.2);
    events.clear();
    p.root->SetActive(true);
    if (GetParam().delayInitOnly) {
        EXPECT_EQ(Sequence(), "start+");  // later openings show at once
    } else {
        EXPECT_EQ(Sequence(), "");
        Run(1.01);
        EXPECT_EQ(Sequence(), "start+");
    }
}

INSTANTIATE_TEST_SUITE_P(Delay, PopupDelayTest,
                         ::testing::Values(DelayCase{"everyOpening", false},
                                           DelayCase{"firstOpeningOnly", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PopupAnimationTest, HidesItselfShowDurationAfterEachOpeningAndAnEarlyCloseCancelsIt) {
    Popup p = MakePopup(PopupAnimationType::scale);
    p.anim->showDuration = 3;
    Record(p.anim);

    double opened = Now();
    p.root->SetActive(true);
    Run(2.9);
    EXPECT_TRUE(p.root->activeSelf());
    Run(0.3);
    EXPECT_FALSE(p.root->activeSelf());
    ASSERT_NE(Find("start", false), nullptr);
    EXPECT_NEAR(Find("start", false)->t - opened, 3.0, 0.011);

    // Closed by hand after 1 s and opened again 1.5 s later: the first opening's auto-hide (due
    // at 3 s) is gone, the new one runs from the new opening.
    p.root->SetActive(true);
    Run(1.0);
    p.anim->OnHide();
    Run(0.5);
    EXPECT_FALSE(p.root->activeSelf());
    Run(1.0);
    events.clear();
    opened = Now();
    p.root->SetActive(true);
    Run(2.0);
    EXPECT_TRUE(p.root->activeSelf());
    EXPECT_EQ(Find("start", false), nullptr);
    Run(1.2);
    EXPECT_FALSE(p.root->activeSelf());
    ASSERT_NE(Find("start", false), nullptr);
    EXPECT_NEAR(Find("start", false)->t - opened, 3.0, 0.011);
}

TEST_F(PopupAnimationTest, CallbacksFireInOrderAtTheirTimes) {
    Popup p = MakePopup(PopupAnimationType::scale);
    Record(p.anim);
    bool activeWhenHidden = true;
    auto completed = p.anim->onCompleted;
    p.anim->onCompleted = [&, completed](bool isShow) {
        if (!isShow) activeWhenHidden = p.root->activeSelf();
        completed(isShow);
    };

    const double opened = Now();
    p.root->SetActive(true);
    EXPECT_EQ(Sequence(), "start+");
    EXPECT_EQ(events[0].t, opened);
    Run(0.6);
    EXPECT_EQ(Sequence(), "start+ completed+");  // the settle call waits 0.5 s after the tween
    Run(0.2);
    ASSERT_EQ(Sequence(), "start+ completed+ settled+");
    EXPECT_NEAR(events[1].t - opened, KZ_PopupAnimation::ANIMATION_DURATION, 0.011);
    EXPECT_NEAR(events[2].t - events[1].t, KZ_PopupAnimation::SETTLE_DELAY, 0.011);

    const double hidden = Now();
    p.anim->OnHide();
    Run(0.3);
    ASSERT_EQ(Sequence(), "start+ completed+ settled+ start- completed- settled-");
    EXPECT_EQ(events[3].t, hidden);
    EXPECT_NEAR(events[4].t - hidden, KZ_PopupAnimation::ANIMATION_DURATION, 0.011);
    EXPECT_EQ(events[5].t, events[4].t);
    EXPECT_FALSE(activeWhenHidden);  // the view is off before the holder hears of it

    // A hide before the show settled drops the settle call.
    events.clear();
    p.root->SetActive(true);
    Run(0.3);
    p.anim->OnHide();
    Run(1.0);
    EXPECT_EQ(Sequence(), "start+ completed+ start- completed- settled-");
}

TEST_F(PopupAnimationTest, TypeNoneShowsAndHidesAtOnce) {
    Popup p = MakePopup(PopupAnimationType::none);
    Record(p.anim);
    p.content->SetActive(false);
    p.root->SetActive(true);
    EXPECT_EQ(Sequence(), "start+ completed+ settled+");
    EXPECT_TRUE(p.content->activeSelf());
    EXPECT_TRUE(p.anim->isAnimationCompleted);

    events.clear();
    p.anim->OnHide();
    EXPECT_FALSE(p.root->activeSelf());
    // Its own callbacks, then the shared hide completion fires them once more.
    EXPECT_EQ(Sequence(), "start- completed- settled- completed- settled-");
}

TEST_F(PopupAnimationTest, DestroyOnHideFiresOnCompletedOnceAndDestroysTheView) {
    Popup p = MakePopup(PopupAnimationType::moveDown);
    p.anim->destroyOnHide = true;
    Record(p.anim);
    ds::Ref<ds::View> root = p.root;
    p.root->SetActive(true);
    Run(0.8);
    events.clear();
    p.anim->OnHide();
    Run(0.3);
    EXPECT_EQ(Sequence(), "start- completed-");
    EXPECT_FALSE(root);
}

TEST_F(PopupAnimationTest, HideIsDroppedWhileATweenRunsAndAsksForOneInterstitialPerHide) {
    for (bool showInter : {true, false}) {
        SCOPED_TRACE(showInter ? "showInterOnHide" : "no interstitial");
        events.clear();
        std::vector<std::string> asked;
        KZ_PopupAnimation::requestInterstitial = [&](const std::string& place) {
            asked.push_back(place);
        };
        Popup p = MakePopup(PopupAnimationType::scale);
        p.anim->showInterOnHide = showInter;
        Record(p.anim);

        p.root->SetActive(true);
        Run(0.07);
        p.anim->OnHide();  // during the show tween: dropped
        Run(0.2);
        EXPECT_TRUE(p.root->activeSelf());
        EXPECT_FLOAT_EQ(p.content->localScale().x, 1);
        EXPECT_EQ(Find("start", false), nullptr);

        p.anim->OnHide();
        Run(0.07);
        p.anim->OnHide();  // during the hide tween: dropped too
        Run(0.2);
        EXPECT_FALSE(p.root->activeSelf());
        EXPECT_EQ(Sequence(), "start+ completed+ start- completed- settled-");
        EXPECT_EQ(asked,
                  showInter ? std::vector<std::string>{"popup_hide"} : std::vector<std::string>{});
    }
}

TEST_F(PopupAnimationTest, ReenablingTheAnimatorDuringAHideShowsThePopupAgain) {
    // The tab bar switches an animator off and on to replay the show of an active popup; a hide
    // tween still running must not close the popup that was just shown again.
    Popup p = MakePopup(PopupAnimationType::moveRight);
    p.root->SetActive(true);
    Run(0.2);
    p.anim->OnHide();
    Run(0.07);
    p.anim->SetEnabled(false);
    p.anim->SetEnabled(true);
    Run(0.3);
    EXPECT_TRUE(p.root->activeSelf());
    EXPECT_FLOAT_EQ(p.content->localPosition().x, 0);
    EXPECT_TRUE(p.anim->isAnimationCompleted);
}

}  // namespace
