#include <gtest/gtest.h>

#include <vector>

#include "UiFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"

using namespace ds;
using ds::test::UiFixture;

namespace {

class Widgets : public UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        Button::onAnyClick = [this](Button* b) { anyClicks.push_back(b); };
    }
    void TearDown() override {
        Button::onAnyClick = nullptr;
        UiFixture::TearDown();
    }
    Button* MakeButton(const char* name, Rect r, int* clicks) {
        auto* b = Box(name, r)->AddComponent<Button>();
        b->onClick.AddListener([clicks] { ++*clicks; });
        return b;
    }
    std::vector<Button*> anyClicks;
};

TEST_F(Widgets, EachClickCallsTheGlobalHookOnceThenTheListeners) {
    int clicks = 0;
    Button* b = MakeButton("Play", {100, 100, 300, 150}, &clicks);
    std::vector<int> order;
    Button::onAnyClick = [&](Button*) { order.push_back(0); };
    b->onClick.AddListener([&] { order.push_back(1); });
    Tap({200, 150});
    Tap({250, 170});
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 0, 1}));
    Drag({200, 150}, {200, 400});  // a drag is not a click
    EXPECT_EQ(clicks, 2);
    b->onClick.RemoveAllListeners();
    Tap({200, 150});
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(order.size(), 5u);  // the hook still hears the tap
}

TEST_F(Widgets, PressedButtonShrinksWhileTheFingerIsDown) {
    int clicks = 0;
    Button* b = MakeButton("Play", {100, 100, 300, 150}, &clicks);
    b->view()->SetLocalScale(2);
    Down({200, 150});
    EXPECT_FLOAT_EQ(b->view()->localScale().x, 2 * 0.94f);
    EXPECT_TRUE(b->IsPressed());
    Up({200, 150});
    EXPECT_FLOAT_EQ(b->view()->localScale().x, 2);
    // A popup closing under the finger must not leave it shrunk.
    Down({200, 150});
    b->view()->SetActive(false);
    b->view()->SetActive(true);
    EXPECT_FLOAT_EQ(b->view()->localScale().x, 2);
    Up({200, 150});
}

TEST_F(Widgets, TapNearTheEdgeStillClicksThoughThePressedButtonShrank) {
    int clicks = 0;
    MakeButton("Play", {100, 100, 300, 150}, &clicks);
    Tap({398, 248});  // outside the button once it has shrunk to 0.94 about its corner
    EXPECT_EQ(clicks, 1);
    // Released on another button: no click for either.
    int other = 0;
    MakeButton("Next", {100, 252, 300, 150}, &other);
    Down({200, 249});
    Up({200, 254});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(other, 0);
}

TEST_F(Widgets, DisabledButtonsFadeAndIgnoreTaps) {
    int clicks = 0;
    Button* b = MakeButton("Play", {100, 100, 300, 150}, &clicks);
    b->SetInteractable(false);
    Step();
    auto* g = b->view()->GetComponent<CanvasGroup>();
    ASSERT_NE(g, nullptr);
    EXPECT_FLOAT_EQ(g->alpha(), 0.45f);
    Tap({200, 150});
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(anyClicks.empty());
    // A copy of a disabled button looks the same, and comes back fully when enabled.
    View* copy = Instantiate(b->view(), canvasView);
    Step();
    auto* cb = copy->GetComponent<Button>();
    EXPECT_FLOAT_EQ(copy->GetComponent<CanvasGroup>()->alpha(), 0.45f);
    cb->SetInteractable(true);
    EXPECT_FLOAT_EQ(copy->GetComponent<CanvasGroup>()->alpha(), 1);
    DestroyImmediate(copy);
    // Enabled again while hidden: it shows enabled when it comes back.
    b->view()->SetActive(false);
    b->SetInteractable(true);
    b->view()->SetActive(true);
    EXPECT_FLOAT_EQ(g->alpha(), 1);
    Tap({200, 150});
    EXPECT_EQ(clicks, 1);

    // A parent group that is not interactable disables the buttons under it.
    View* panel = Box("Panel", {0, 0, 600, 600}, false);
    int inner = 0;
    auto* c = Box(panel, "Inner", {50, 400, 100, 100})->AddComponent<Button>();
    c->onClick.AddListener([&] { ++inner; });
    panel->AddComponent<CanvasGroup>()->interactable = false;
    Step();
    Tap({100, 450});
    EXPECT_EQ(inner, 0);
    EXPECT_EQ(c->currentState(), Selectable::State::Disabled);
}

TEST_F(Widgets, ToggleGroupKeepsExactlyOneOn) {
    View* row = Box("Tabs", {0, 0, 900, 100}, false);
    auto* group = row->AddComponent<ToggleGroup>();
    std::vector<Toggle*> t;
    std::vector<int> changes(3, 0);
    for (int i = 0; i < 3; ++i) {
        View* v = Box(row, "Tab" + std::to_string(i), {i * 300.0f, 0, 280, 100});
        auto* tg = v->AddComponent<Toggle>();
        tg->graphic = Box(v, "Tick", {i * 300.0f, 0, 20, 20})->GetComponent<Image>();
        tg->SetGroup(group);
        tg->onValueChanged.AddListener([&changes, i](bool) { ++changes[i]; });
        t.push_back(tg);
    }
    Step();  // the group's Start switches the first one on
    EXPECT_TRUE(t[0]->isOn());
    Tap({450, 50});
    EXPECT_FALSE(t[0]->isOn());
    EXPECT_TRUE(t[1]->isOn());
    EXPECT_FALSE(t[2]->isOn());
    EXPECT_FALSE(t[0]->graphic->enabled());
    EXPECT_TRUE(t[1]->graphic->enabled());
    Tap({450, 50});  // the one that is on stays on
    EXPECT_TRUE(t[1]->isOn());
    t[2]->SetIsOn(true);
    EXPECT_EQ(group->ActiveToggles(), (std::vector<Toggle*>{t[2]}));
    EXPECT_EQ(changes, (std::vector<int>{2, 2, 1}));

    group->allowSwitchOff = true;
    Tap({750, 50});
    EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(Widgets, SliderRoundsWithWholeNumbersAndClamps) {
    auto* s = Box("Slider", {100, 100, 800, 60})->AddComponent<Slider>();
    s->SetRange(0, 10);
    struct Case {
        bool whole;
        float in, out;
    } cases[] = {
        {false, 3.3f, 3.3f}, {true, 3.3f, 3}, {true, 3.5f, 4}, {true, -2, 0}, {false, 12, 10}};
    for (const Case& c : cases) {
        s->SetWholeNumbers(c.whole);
        s->SetValue(c.in);
        EXPECT_FLOAT_EQ(s->value(), c.out) << c.in << (c.whole ? " whole" : "");
    }
}

TEST_F(Widgets, SliderFollowsTheFingerAndMovesItsFillAndHandle) {
    View* sv = Box("Slider", {100, 100, 800, 60});  // its image is the track
    auto* s = sv->AddComponent<Slider>();
    View* fillArea = Box(sv, "FillArea", {100, 100, 800, 60}, false);
    View* fill = Box(fillArea, "Fill", {100, 100, 0, 60});
    fill->SetAnchors({0, 0}, {0, 1});
    fill->SetSizeDelta({0, 0});
    View* handleArea = Box(sv, "HandleArea", {100, 100, 800, 60}, false);
    View* handle = Box(handleArea, "Handle", {100, 100, 40, 60});
    handle->SetPivot({0.5f, 0.5f});  // centred on its anchor, the usual slider handle
    handle->SetAnchoredPosition({0, 30});
    s->fillRect = fill;
    s->handleRect = handle;
    s->SetRange(0, 100);
    s->SetWholeNumbers(true);
    std::vector<float> seen;
    s->onValueChanged.AddListener([&](float v) { seen.push_back(v); });

    Down({300, 130});  // a press on the track jumps there: 200 of 800 → 25
    EXPECT_FLOAT_EQ(s->value(), 25);
    Move({500, 130});
    Move({700, 200});  // leaving the track vertically still follows along it
    Up({700, 200});
    EXPECT_FLOAT_EQ(s->value(), 75);
    EXPECT_EQ(seen, (std::vector<float>{25, 50, 75}));
    EXPECT_FLOAT_EQ(fill->anchorMax().x, 0.75f);
    EXPECT_FLOAT_EQ(handle->anchorMin().x, 0.75f);
    EXPECT_NEAR(handle->WorldRect().center().x, 700, 0.01f);

    // Grabbing the handle off-centre does not jump the value.
    Down({710, 130});
    EXPECT_FLOAT_EQ(s->value(), 75);
    Move({810, 130});
    Up({810, 130});
    EXPECT_FLOAT_EQ(s->value(), 88);  // 75 + 100/800 * 100 = 87.5 → 88
}

}  // namespace
