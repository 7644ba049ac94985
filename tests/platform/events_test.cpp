/*
 * Feeds pointer input to the UI event system and checks which view is hit and which handlers are
 * called, in what order. Small recorder components append "name:event" lines to one log owned by
 * the fixture, so the order across several views can be compared as a single list. A test builds
 * its boxes, hooks recorders to the log, sends presses and moves through the fixture's helpers or
 * through Input followed by Step(), and then takes the log. Pointer 0 acts as the mouse, which
 * goes on hovering after a release; the other ids are fingers, whose hover ends with the touch.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/ui/Button.h"

using namespace ds;
using ds::test::UiFixture;

namespace {

// Writes every event it receives as "name:event" into a shared log.
struct Recorder : ComponentT<Recorder>,
                  IPointerDownHandler,
                  IPointerUpHandler,
                  IPointerClickHandler,
                  IPointerEnterHandler,
                  IPointerExitHandler {
    // Borrowed from the fixture; while it is null the events are swallowed.
    std::vector<std::string>* log = nullptr;
    void Say(const char* e) {
        if (log) log->push_back(name() + ":" + e);
    }
    void OnPointerDown(PointerEventData&) override { Say("down"); }
    void OnPointerUp(PointerEventData&) override { Say("up"); }
    void OnPointerClick(PointerEventData&) override { Say("click"); }
    void OnPointerEnter(PointerEventData&) override { Say("enter"); }
    void OnPointerExit(PointerEventData&) override { Say("exit"); }
};

// Implements the drag interfaces alone, so a view carrying it adds no enter, down or up lines to
// the log.
struct DragRecorder : ComponentT<DragRecorder>, IBeginDragHandler, IDragHandler, IEndDragHandler {
    std::vector<std::string>* log = nullptr;
    // Overwritten by each OnDrag, so after a gesture it holds the movement of the last step only.
    Vec2 lastDelta;
    void Say(const char* e) {
        if (log) log->push_back(name() + ":" + e);
    }
    void OnBeginDrag(PointerEventData&) override { Say("begin"); }
    void OnDrag(PointerEventData& e) override {
        lastDelta = e.delta;
        Say("drag");
    }
    void OnEndDrag(PointerEventData&) override { Say("end"); }
};

class Events : public UiFixture {
  protected:
    Recorder* Record(View* v) {
        auto* r = v->AddComponent<Recorder>();
        r->log = &log;
        return r;
    }
    // Empties the log as it hands it over, so each round of a table-driven test compares only its
    // own events.
    std::vector<std::string> Take() {
        auto out = log;
        log.clear();
        return out;
    }
    // Turns a miss into "-", so hits and misses fit in one table; the view is read only when the
    // result is a hit.
    std::string HitName(Vec2 p) {
        RaycastResult r = EventSystem::Raycast(p);
        return r ? r.view->name() : "-";
    }
    std::vector<std::string> log;
};
using Lines = std::vector<std::string>;

TEST_F(Events, RaycastPicksTheFrontMostTargetAndSkipsWhatCannotCatchTouches) {
    View* back = Box("Back", {0, 0, 500, 500});
    Box("Front", {100, 100, 200, 200});          // later sibling: in front
    Box(back, "Child", {400, 400, 50, 50});      // child over its parent
    View* ghost = Box("Ghost", {0, 0, 80, 80});  // front-most but not a target
    ghost->GetComponent<Image>()->SetRaycastTarget(false);
    View* group = Box("Group", {300, 0, 100, 100});  // blocksRaycasts = false
    group->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    // Rectangles are in canvas coordinates even under a parent: this one covers x 300 to 350, so
    // (320, 20) lies in both the group and its child and must still fall through to Back.
    Box(group, "InGroup", {300, 0, 50, 50});
    View* hidden = Box("Hidden", {0, 400, 50, 50});
    hidden->SetActive(false);
    View* mask = Box("Mask", {600, 600, 100, 100});
    mask->AddComponent<Mask>();
    Box(mask, "Spill", {600, 600, 300, 100});  // reaches past the mask
    // Placed outside Back, so a point on it has nothing behind it and reads "-".
    View* disabledImage = Box("DisabledImage", {900, 0, 100, 100});
    disabledImage->GetComponent<Image>()->SetEnabled(false);

    // (40, 40) is under Ghost and (20, 420) under the inactive Hidden, and both reach Back. Spill
    // spans x 600 to 900 but its mask ends at 700, so x 650 hits it and x 800 hits nothing.
    struct Case {
        Vec2 p;
        const char* hit;
    } cases[] = {
        {{150, 150}, "Front"}, {{50, 450}, "Back"}, {{420, 420}, "Child"}, {{40, 40}, "Back"},
        {{320, 20}, "Back"},   {{20, 420}, "Back"}, {{650, 650}, "Spill"}, {{800, 650}, "-"},
        {{950, 50}, "-"},      {{1000, 1800}, "-"},
    };
    for (const Case& c : cases) EXPECT_EQ(HitName(c.p), c.hit) << c.p.x << "," << c.p.y;
}

TEST_F(Events, LaterCanvasIsInFrontAndRaycastAllListsFrontToBack) {
    Box("Below", {0, 0, 200, 200});
    Scene* s = engine.scenes().GetActiveScene();
    View* top = s->CreateRoot("Popup");
    top->AddComponent<Canvas>()->sortingOrder = 5;
    Box(top, "Above", {50, 50, 100, 100});
    EXPECT_EQ(HitName({100, 100}), "Above");
    auto all = EventSystem::RaycastAll({100, 100});
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].view->name(), "Above");
    EXPECT_EQ(all[1].view->name(), "Below");
    // No Step() follows the move, so the query has to answer from the pointer's present position
    // and not from the last processed frame.
    Input::PointerMove(0, {100, 100});
    EXPECT_TRUE(events->IsPointerOverGameObject());
    Input::PointerMove(0, {900, 1500});
    EXPECT_FALSE(events->IsPointerOverGameObject());
}

// The threshold is 10 px at 160 dpi and 20 px at 320, and reaching it already cancels the click: 9
// clicks, 10 does not. The box spans x 100 to 500, so even the 60 px move ends inside it at 260,
// and a lost click can only come from the distance.
TEST_F(Events, SmallMovesClickBigMovesDoNotAndTheThresholdFollowsDpi) {
    struct Case {
        float dpi, move;
        bool clicks;
    } cases[] = {
        {160, 0, true},  {160, 9, true},   {160, 10, false}, {160, 60, false},
        {320, 15, true}, {320, 20, false},  // 20 px at 320 dpi is the same finger distance as 10 at
                                            // 160
    };
    View* b = Box("B", {100, 100, 400, 400});
    Record(b);
    for (const Case& c : cases) {
        SetScreen(c.dpi);
        Down({200, 200}, 1);
        Move({200 + c.move, 200}, 1);
        Up({200 + c.move, 200}, 1);
        Lines got = Take();
        Lines want = c.clicks ? Lines{"B:enter", "B:down", "B:up", "B:click", "B:exit"}
                              : Lines{"B:enter", "B:down", "B:up", "B:exit"};
        EXPECT_EQ(got, want) << "dpi " << c.dpi << " move " << c.move;
    }
}

TEST_F(Events, PressAndReleaseInsideOneFrameStillClick) {
    View* b = Box("B", {100, 100, 100, 100});
    Record(b);
    // Both events are queued before the one Step(), so the press must not be lost although the
    // pointer is already up when the frame is processed.
    Input::PointerDown(0, {150, 150});
    Input::PointerUp(0, {150, 150});
    Step();
    EXPECT_EQ(Take(), (Lines{"B:enter", "B:down", "B:up", "B:click"}));
}

TEST_F(Events, ReleasingOverAnotherControlDoesNotClickEither) {
    Record(Box("A", {0, 0, 100, 100}));
    Record(Box("C", {105, 0, 100, 100}));
    events->pixelDragThreshold = 1000;  // stay a press, only the place changes
    // The move crosses the gap from A, which ends at x 100, to C, which starts at 105. The release
    // is still reported to A, the view that was pressed, and C gets neither an up nor a click.
    Down({95, 50});
    Move({110, 50});
    Up({110, 50});
    // The mouse keeps hovering after the release.
    EXPECT_EQ(Take(), (Lines{"A:enter", "A:down", "A:exit", "C:enter", "A:up"}));
}

TEST_F(Events, DragGoesToTheNearestDragHandlerAndThePressIsReleased) {
    View* list = Box("List", {0, 0, 600, 600});
    auto* dr = list->AddComponent<DragRecorder>();
    dr->log = &log;
    View* item = Box(list, "Item", {100, 100, 200, 200});
    Record(item);
    // Item has no drag handler, so the drag climbs to its parent List. The move that reaches the
    // threshold logs begin, the early release of Item and the first drag together; the final
    // release then only ends the drag, with no click.
    Down({150, 150});
    Move({150, 160});  // reaches the 10 px threshold
    Move({150, 190});
    Up({150, 190});
    EXPECT_EQ(Take(), (Lines{"Item:enter", "Item:down", "List:begin", "Item:up", "List:drag",
                             "List:drag", "List:end"}));
    // Measured from the previous move, 190 - 160 = 30, not from the press point, which would give
    // 40.
    EXPECT_EQ(dr->lastDelta, (Vec2{0, 30}));
}

TEST_F(Events, TheMouseHoversWithoutPressing) {
    Record(Box("A", {0, 0, 100, 100}));
    Input::PointerMove(0, {50, 50});
    Step();
    Input::PointerMove(0, {500, 500});
    Step();
    EXPECT_EQ(Take(), (Lines{"A:enter", "A:exit"}));
}

// The fingers lift in the reverse order of their presses. Each one keeps its own hover and press,
// so C is clicked while A is still held, and entering C does not make A exit.
TEST_F(Events, TouchesAreIndependentPointers) {
    Record(Box("A", {0, 0, 100, 100}));
    Record(Box("C", {200, 0, 100, 100}));
    Input::PointerDown(1, {50, 50});
    Input::PointerDown(2, {250, 50});
    Input::PointerUp(2, {250, 50});
    Input::PointerUp(1, {50, 50});
    Step();
    EXPECT_EQ(Take(), (Lines{"A:enter", "A:down", "C:enter", "C:down", "C:up", "C:click", "C:exit",
                             "A:up", "A:click", "A:exit"}));
}

struct Focus : ComponentT<Focus>, ISelectHandler, IDeselectHandler, IPointerDownHandler {
    // Used without a null check, so it must be set before the view can be selected.
    std::vector<std::string>* log = nullptr;
    void OnSelect() override { log->push_back(name() + ":select"); }
    void OnDeselect() override { log->push_back(name() + ":deselect"); }
    // Selection is requested by the control itself on press; asking again for the view already
    // selected logs nothing.
    void OnPointerDown(PointerEventData&) override { EventSystem::current()->SetSelected(view()); }
};

TEST_F(Events, PressingElsewhereDropsTheSelection) {
    View* f = Box("Field", {0, 0, 100, 100});
    f->AddComponent<Focus>()->log = &log;
    Box("Elsewhere", {500, 500, 100, 100});
    Tap({50, 50});
    EXPECT_EQ(events->currentSelected(), f);
    Tap({50, 50});  // pressing it again keeps it
    // Elsewhere has no handler that selects, so the event system itself must drop the selection
    // when the press lands outside the selected view.
    Tap({550, 550});
    EXPECT_EQ(events->currentSelected(), nullptr);
    EXPECT_EQ(Take(), (Lines{"Field:select", "Field:deselect"}));
}

TEST_F(Events, DestroyedPressTargetIsForgottenSafely) {
    View* b = Box("B", {0, 0, 100, 100});
    Record(b);
    Down({50, 50});
    // Destroyed in mid-press. The later points are still inside its old rectangle, yet no up,
    // click or exit may reach the dead recorder.
    DestroyImmediate(b);
    Move({60, 80});
    Up({60, 80});
    EXPECT_EQ(Take(), (Lines{"B:enter", "B:down"}));
}

}  // namespace
