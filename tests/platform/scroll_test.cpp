#include <gtest/gtest.h>

#include <cmath>

#include "UiFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollRect.h"

using namespace ds;
using ds::test::UiFixture;

namespace {

// A vertical list: a 600 × 800 viewport at (100, 100) with a Mask, and 2000 units of content
// hanging from its top edge.
class Scroll : public UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        View* vp = Box("Scroll", {100, 100, 600, 800});
        vp->AddComponent<Mask>();
        scroll = vp->AddComponent<ScrollRect>();
        content = vp->CreateChild("Content");
        content->Place({0, 1}, {0, 0}, {600, 2000});
        scroll->content = content;
        scroll->horizontal = false;
        // Near the top of the list, and one that hangs below the viewport's bottom edge.
        top = Box(content, "Top", {150, 700, 300, 150})->AddComponent<Button>();
        low = Box(content, "Low", {150, 40, 300, 120})->AddComponent<Button>();
        top->onClick.AddListener([this] { ++topClicks; });
        low->onClick.AddListener([this] { ++lowClicks; });
    }
    float Y() const { return content->anchoredPosition().y; }
    // Frames until the list rests (or the limit); returns the frames it took.
    int Settle(int limit = 600) {
        for (int i = 0; i < limit; ++i) {
            if (scroll->velocity() == Vec2{} && std::fabs(Y() - last_) < 1e-4f && i > 0) return i;
            last_ = Y();
            Step();
        }
        return limit;
    }
    ScrollRect* scroll = nullptr;
    View* content = nullptr;
    Button* top = nullptr;
    Button* low = nullptr;
    int topClicks = 0, lowClicks = 0;

  private:
    float last_ = 0;
};

TEST_F(Scroll, ContentOutsideTheViewportIsClippedForTouches) {
    Tap({300, 70});  // on "Low", but below the viewport
    EXPECT_EQ(lowClicks, 0);
    Tap({300, 130});  // the part of "Low" that shows
    EXPECT_EQ(lowClicks, 1);
}

TEST_F(Scroll, DraggingOverAButtonScrollsInsteadOfClicking) {
    Drag({300, 760}, {300, 1000 - 140});  // starts on "Top", moves up 100
    EXPECT_EQ(topClicks, 0);
    EXPECT_FALSE(top->IsPressed());
    EXPECT_GT(Y(), 50);  // the content followed the finger (less the drag threshold)
}

TEST_F(Scroll, InertiaCarriesTheListOnAndDecaysToRest) {
    Down({300, 300});
    for (int i = 1; i <= 6; ++i) Move({300, 300 + 40.0f * i});
    float atRelease = Y();
    Up({300, 540});
    EXPECT_GT(scroll->velocity().y, 500);
    int frames = Settle();
    EXPECT_LT(frames, 600);
    EXPECT_GT(Y(), atRelease + 50);  // it glided on after the finger left
    EXPECT_EQ(scroll->velocity(), Vec2{});
    EXPECT_LE(Y(), 1200 + 0.5f);  // and came back inside the limits
    // A finger on a gliding list stops it without tapping the item under it.
    scroll->SetVerticalNormalizedPosition(1);
    scroll->SetVelocity({0, 2000});
    Step();
    Vec2 onTop = top->view()->WorldRect().center();
    Down(onTop);
    EXPECT_EQ(scroll->velocity(), Vec2{});
    Up(onTop);
    EXPECT_EQ(topClicks, 0);
    Tap(onTop);  // the list is still now: a tap is a tap
    EXPECT_EQ(topClicks, 1);
}

TEST_F(Scroll, ElasticEdgeStretchesLessThanTheFingerAndSpringsBack) {
    Drag({300, 800}, {300, 400});  // pulls the top of the list down by 400
    EXPECT_LT(Y(), -50);
    EXPECT_GT(Y(), -390 + 1);  // rubber band: less than the finger moved past the threshold
    Settle();
    EXPECT_NEAR(Y(), 0, 0.5f);
}

TEST_F(Scroll, ClampedStopsAtTheEdges) {
    scroll->movementType = ScrollRect::MovementType::Clamped;
    Drag({300, 800}, {300, 400});
    EXPECT_NEAR(Y(), 0, 0.001f);
    Drag({300, 200}, {300, 1900}, 4);
    Settle();
    EXPECT_NEAR(Y(), 1200, 0.001f);
}

TEST_F(Scroll, NormalizedPositionMapsTheHiddenLength) {
    struct Case {
        float n, y;
    } cases[] = {{1, 0}, {0, 1200}, {0.5f, 600}, {0.25f, 900}};
    for (const Case& c : cases) {
        scroll->SetVerticalNormalizedPosition(c.n);
        EXPECT_NEAR(Y(), c.y, 0.01f) << c.n;
        EXPECT_NEAR(scroll->verticalNormalizedPosition(), c.n, 1e-4f);
    }
    std::vector<float> seen;
    scroll->onValueChanged.AddListener([&](Vec2 p) { seen.push_back(p.y); });
    Step();
    scroll->SetVerticalNormalizedPosition(1);
    Step();
    ASSERT_FALSE(seen.empty());
    EXPECT_NEAR(seen.back(), 1, 1e-4f);
}

TEST_F(Scroll, WheelScrollsUnderTheMouse) {
    Input::PointerMove(0, {300, 500});
    Input::Scroll({0, -2});  // towards the user: show what is below
    Step();
    EXPECT_NEAR(Y(), 2 * scroll->scrollSensitivity, 0.01f);
    Input::PointerMove(0, {900, 500});  // not over the list
    Input::Scroll({0, -2});
    Step();
    EXPECT_NEAR(Y(), 2 * scroll->scrollSensitivity, 0.01f);
}

TEST_F(Scroll, ScrollToShowBringsAChildInWithItsMarginAndStopsAtTheContentsEdge) {
    Rect vp = scroll->view()->WorldRect();
    auto inView = [&](View* v, float margin) {
        Rect r = v->WorldRect();
        return r.y - margin >= vp.y - 0.5f && r.yMax() + margin <= vp.yMax() + 0.5f;
    };
    ASSERT_FALSE(inView(low->view(), 0));
    scroll->ScrollToShow(low->view());
    EXPECT_TRUE(inView(low->view(), 0));
    float y = Y();
    scroll->ScrollToShow(low->view());  // already in view: nothing moves
    EXPECT_FLOAT_EQ(Y(), y);
    scroll->ScrollToShow(top->view(), 40);
    EXPECT_TRUE(inView(top->view(), 40));
    // More margin than the viewport holds: centred as far as the content's edges let it.
    View* bottom = Box(content, "Bottom", {150, content->WorldRect().y + 10, 300, 60});
    scroll->ScrollToShow(bottom, 5000);
    EXPECT_NEAR(content->WorldRect().y, vp.y, 0.5f);
    scroll->ScrollToShow(top->view(), 5000);
    EXPECT_NEAR(content->WorldRect().yMax(), vp.yMax(), 0.5f);
    // The axis that does not scroll stays put.
    float x = content->anchoredPosition().x;
    Box(content, "FarRight", {900, 1900, 100, 50});
    scroll->ScrollToShow(content->Find("FarRight"));
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, x);
}

}  // namespace
