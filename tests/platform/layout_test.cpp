/*
 * Checks where the layout groups put their children and how large fitted containers become, using
 * positions worked out by hand. Each test builds a small view tree, sets up a group component and
 * then lays it out, either at once through ForceRebuildLayoutImmediate or by stepping frames as a
 * running program would. The stepped tests also prove that a changed child, order or active state
 * triggers a new layout without an explicit request. Results are read relative to the group's
 * top-left corner, with y growing downwards, while world coordinates grow upwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/VerticalLayoutGroup.h"

using namespace ds;
using ds::test::UiFixture;

namespace {

class Layout : public UiFixture {
  protected:
    // A group view covering (0, 0, w, h) with `n` children of odd sizes.
    View* Group(float w, float h, int n) {
        // The sizes differ from child to child and from the cell sizes used in the tests, so a
        // child that was never laid out cannot pass by chance.
        View* g = Box("Group", {0, 0, w, h}, false);
        for (int i = 0; i < n; ++i) Box(g, "C" + std::to_string(i), {0, 0, 37.0f + i, 23.0f + i});
        return g;
    }
    // A child's top-left corner and size, measured from the group's top-left going right/down.
    static Rect FromTopLeft(View* group, int i) {
        // The top edge is yMax in world space, so the distance down is the difference of the two
        // yMax values: a child whose top is at 890 in a group whose top is at 1000 gives 110.
        Rect g = group->WorldRect(), c = group->child(i)->WorldRect();
        return {c.x - g.x, g.yMax() - c.yMax(), c.w, c.h};
    }
};

// Each case lays out a grid in a 1000 high group and looks at one telling child. With the flexible
// constraint, width 350 holds three 100 wide cells and two gaps of 10 (320), so child 4 falls in
// column 1 of row 1, at (110, 110).
TEST_F(Layout, GridPlacesCellsForEveryConstraintAndCorner) {
    using G = GridLayoutGroup;
    // Padding is given as left, right, top, bottom. With {20, 0, 30, 0}, cells of 100 by 50 and
    // spacing {5, 15}, child 3 of two columns sits at x = 20 + 105 and y = 30 + 65. For a block at
    // the lower right the other two sides count: three cells of 100 end 40 before the right edge,
    // so the last starts at 1000 - 40 - 100 = 860.
    struct Case {
        const char* what;
        float width;
        int n;
        G::Constraint constraint;
        int count;
        G::Corner corner;
        G::Axis axis;
        TextAnchor align;
        RectOffset pad;
        Vec2 cell, spacing;
        int child;
        Vec2 topLeft;
    } cases[] = {
        {"flexible wraps at the width",
         350,
         5,
         G::Constraint::Flexible,
         0,
         G::Corner::UpperLeft,
         G::Axis::Horizontal,
         TextAnchor::UpperLeft,
         {},
         {100, 100},
         {10, 10},
         4,
         {110, 110}},
        {"fixed columns with padding and spacing",
         1000,
         4,
         G::Constraint::FixedColumnCount,
         2,
         G::Corner::UpperLeft,
         G::Axis::Horizontal,
         TextAnchor::UpperLeft,
         {20, 0, 30, 0},
         {100, 50},
         {5, 15},
         3,
         {125, 95}},
        {"fixed rows filled row by row",
         1000,
         5,
         G::Constraint::FixedRowCount,
         2,
         G::Corner::UpperLeft,
         G::Axis::Horizontal,
         TextAnchor::UpperLeft,
         {},
         {100, 100},
         {10, 10},
         4,
         {110, 110}},
        {"fixed rows filled column by column",
         1000,
         5,
         G::Constraint::FixedRowCount,
         2,
         G::Corner::UpperLeft,
         G::Axis::Vertical,
         TextAnchor::UpperLeft,
         {},
         {100, 100},
         {10, 10},
         4,
         {220, 0}},
        {"lower-right corner, first cell",
         1000,
         5,
         G::Constraint::FixedColumnCount,
         3,
         G::Corner::LowerRight,
         G::Axis::Horizontal,
         TextAnchor::UpperLeft,
         {},
         {100, 100},
         {10, 10},
         0,
         {220, 110}},
        {"lower-right corner, last cell",
         1000,
         5,
         G::Constraint::FixedColumnCount,
         3,
         G::Corner::LowerRight,
         G::Axis::Horizontal,
         TextAnchor::UpperLeft,
         {},
         {100, 100},
         {10, 10},
         4,
         {110, 0}},
        {"upper-right corner of a flexible grid",
         350,
         4,
         G::Constraint::Flexible,
         0,
         G::Corner::UpperRight,
         G::Axis::Horizontal,
         TextAnchor::UpperLeft,
         {},
         {100, 100},
         {10, 10},
         3,
         {220, 110}},
        {"block centred in the rect",
         1000,
         4,
         G::Constraint::FixedColumnCount,
         2,
         G::Corner::UpperLeft,
         G::Axis::Horizontal,
         TextAnchor::MiddleCenter,
         {},
         {100, 100},
         {0, 0},
         3,
         {500, 500}},
        {"block at the lower right",
         1000,
         3,
         G::Constraint::FixedColumnCount,
         3,
         G::Corner::UpperLeft,
         G::Axis::Horizontal,
         TextAnchor::LowerRight,
         {0, 40, 0, 60},
         {100, 100},
         {0, 0},
         2,
         {860, 840}},
    };
    // The start corner mirrors the cell order within the occupied block, not within the whole
    // rect. Five cells in three columns make two rows, so from the lower right child 0 goes to
    // column 2 of row 1, at (220, 110), and child 4 to column 1 of row 0, at (110, 0).
    for (const Case& c : cases) {
        View* g = Group(c.width, 1000, c.n);
        auto* grid = g->AddComponent<GridLayoutGroup>();
        grid->constraint = c.constraint;
        grid->constraintCount = c.count;
        grid->startCorner = c.corner;
        grid->startAxis = c.axis;
        grid->childAlignment = c.align;
        grid->padding = c.pad;
        grid->cellSize = c.cell;
        grid->spacing = c.spacing;
        LayoutRebuilder::ForceRebuildLayoutImmediate(g);
        Rect r = FromTopLeft(g, c.child);
        EXPECT_NEAR(r.x, c.topLeft.x, 1e-3f) << c.what;
        EXPECT_NEAR(r.y, c.topLeft.y, 1e-3f) << c.what;
        // The grid imposes its cell size, whatever size the child had before.
        EXPECT_NEAR(r.w, c.cell.x, 1e-3f) << c.what;
        EXPECT_NEAR(r.h, c.cell.y, 1e-3f) << c.what;
        DestroyImmediate(g);
    }
}

// The height follows the row count: 60 of top and bottom padding, 100 for each row and 10 between
// rows. Seven items in three columns need 3 rows, ten need 4, and the six left active at the end
// need 2, giving 380, 490 and 270.
TEST_F(Layout, ContentSizeFitterFollowsTheGridAsItemsComeAndGo) {
    View* g = Group(400, 10, 7);
    g->SetPivot({0, 1});  // grows downwards from its top edge, like a list's content
    auto* grid = g->AddComponent<GridLayoutGroup>();
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 3;
    grid->cellSize = {100, 100};
    grid->spacing = {10, 10};
    grid->padding = {0, 0, 20, 40};
    g->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    Step();
    // Each row counts as 110, and the last 10 comes off because no gap follows the last row.
    EXPECT_FLOAT_EQ(g->size().y, 60 + 3 * 110 - 10);
    for (int i = 0; i < 3; ++i) Box(g, "More", {0, 0, 10, 10});
    Step();
    EXPECT_FLOAT_EQ(g->size().y, 60 + 4 * 110 - 10);
    for (int i = 0; i < 4; ++i) g->child(i)->SetActive(false);  // inactive cells take no place
    Step();
    EXPECT_FLOAT_EQ(g->size().y, 60 + 2 * 110 - 10);
    // With children 0 to 3 inactive, child 4 takes the first cell, just below the top padding of
    // 20.
    EXPECT_NEAR(FromTopLeft(g, 4).x, 0, 1e-3f);
    EXPECT_NEAR(FromTopLeft(g, 4).y, 20, 1e-3f);
}

TEST_F(Layout, VerticalGroupSharesLeftoverHeightWhenForcedToExpand) {
    View* g = Group(400, 1000, 3);
    for (int i = 0; i < 3; ++i) g->child(i)->AddComponent<LayoutElement>()->preferredHeight = 100;
    // Its values stay at their defaults, so the preferred height of 100 from the first element has
    // to remain in force.
    g->child(2)->AddComponent<LayoutElement>();  // a second element changes nothing
    auto* v = g->AddComponent<VerticalLayoutGroup>();
    v->padding = {10, 10, 10, 10};
    v->spacing = 20;
    v->childControlWidth = v->childControlHeight = true;
    v->childForceExpandWidth = v->childForceExpandHeight = true;
    LayoutRebuilder::ForceRebuildLayoutImmediate(g);
    // Padding takes 20, the preferred heights 300 and the two gaps 40, which leaves 640 of the
    // 1000. Split three ways, each child gets about 213.33 on top of its own 100.
    float each = 100 + (1000 - 20 - 300 - 40) / 3.0f;
    for (int i = 0; i < 3; ++i) {
        Rect r = FromTopLeft(g, i);
        EXPECT_NEAR(r.x, 10, 1e-3f);
        EXPECT_NEAR(r.w, 380, 1e-3f);
        EXPECT_NEAR(r.h, each, 1e-3f);
        EXPECT_NEAR(r.y, 10 + i * (each + 20), 1e-3f);
    }
    // Without force expand the column keeps preferred heights and starts at the top.
    v->childForceExpandHeight = false;
    // The flag was changed on a group that is already laid out, so the rebuild must shrink the
    // children back from their expanded heights.
    LayoutRebuilder::ForceRebuildLayoutImmediate(g);
    EXPECT_NEAR(FromTopLeft(g, 2).y, 10 + 2 * 120, 1e-3f);
    EXPECT_NEAR(FromTopLeft(g, 2).h, 100, 1e-3f);
}

// The hidden child keeps its index but takes no width, gap or share of the free space, so the row
// is laid out as if it held just A and B.
TEST_F(Layout, HorizontalGroupAlignsFixedSizeChildrenInTheirCells) {
    struct Case {
        bool expand;
        TextAnchor align;
        float x0, y0, x2, y2;  // first and last child, from the top-left
    } cases[] = {
        {false, TextAnchor::MiddleCenter, 345, 75, 455, 60},
        {true, TextAnchor::UpperLeft, 0, 0, 450, 0},
        {true, TextAnchor::MiddleCenter, 175, 75, 625, 60},
        {false, TextAnchor::LowerRight, 690, 150, 800, 120},
    };
    // Without expansion the content is 100 + 10 + 200 = 310 wide and moves as one block: centred,
    // it starts at (1000 - 310) / 2 = 345. With expansion and no spacing, the free 700 is halved,
    // giving cells of 450 and 550, and each child is aligned inside its own cell: centred, A
    // starts at 175 and B at 450 + 175 = 625.
    for (const Case& c : cases) {
        View* g = Box("Row", {0, 0, 1000, 200}, false);
        Box(g, "A", {0, 0, 100, 50});
        Box(g, "Hidden", {0, 0, 500, 500})->SetActive(false);
        Box(g, "B", {0, 0, 200, 80});
        auto* h = g->AddComponent<HorizontalLayoutGroup>();
        h->spacing = c.expand ? 0 : 10;
        h->childForceExpandWidth = c.expand;
        h->childAlignment = c.align;
        LayoutRebuilder::ForceRebuildLayoutImmediate(g);
        // B is child 2 because the hidden view still occupies index 1.
        Rect a = FromTopLeft(g, 0), b = FromTopLeft(g, 2);
        EXPECT_NEAR(a.x, c.x0, 1e-3f) << static_cast<int>(c.align) << c.expand;
        EXPECT_NEAR(a.y, c.y0, 1e-3f) << static_cast<int>(c.align) << c.expand;
        EXPECT_NEAR(b.x, c.x2, 1e-3f) << static_cast<int>(c.align) << c.expand;
        EXPECT_NEAR(b.y, c.y2, 1e-3f) << static_cast<int>(c.align) << c.expand;
        EXPECT_NEAR(b.w, 200, 1e-3f);  // sizes are the children's own
        DestroyImmediate(g);
    }
}

// The column's size depends on its rows, and theirs on the items, so sizes have to be measured
// from the innermost group outwards before positions are set. All views start at 10 by 10 except
// the items, so the expected sizes can come from nowhere else.
TEST_F(Layout, NestedGroupsMeasureTheirChildren) {
    // A column of two rows; the column hugs the rows, each row hugs its items.
    View* col = Box("Column", {0, 0, 10, 10}, false);
    col->SetPivot({0, 1});
    auto* v = col->AddComponent<VerticalLayoutGroup>();
    v->spacing = 8;
    v->childControlWidth = v->childControlHeight = true;
    auto* fit = col->AddComponent<ContentSizeFitter>();
    fit->horizontalFit = fit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    for (int r = 0; r < 2; ++r) {
        View* row = Box(col, "Row", {0, 0, 10, 10}, false);
        auto* h = row->AddComponent<HorizontalLayoutGroup>();
        h->spacing = 4;
        h->padding = {6, 6, 0, 0};
        // Row 0 gets one item 30 high and row 1 two items 40 high, so width and height are decided
        // by different sums.
        for (int i = 0; i <= r; ++i) Box(row, "Item", {0, 0, 50, 30 + 10.0f * r});
    }
    // One frame has to settle both levels of nesting.
    Step();
    EXPECT_FLOAT_EQ(col->size().x, 6 + 50 + 4 + 50 + 6);  // the wider row
    EXPECT_FLOAT_EQ(col->size().y, 30 + 8 + 40);
    // The second row starts below the first row's 30 and the spacing of 8.
    EXPECT_NEAR(FromTopLeft(col, 1).y, 38, 1e-3f);
}

TEST_F(Layout, RebuildsOnlyWhenSomethingChanged) {
    View* g = Group(1000, 200, 3);
    auto* h = g->AddComponent<HorizontalLayoutGroup>();
    h->spacing = 10;
    Step();
    EXPECT_NEAR(FromTopLeft(g, 2).x, 37 + 38 + 20, 1e-3f);
    // The count is shared and keeps growing, so the test compares against this starting value
    // instead of expecting a fixed number.
    uint64_t before = LayoutRebuilder::rebuildCount();
    Step(5);
    EXPECT_EQ(LayoutRebuilder::rebuildCount(), before);  // idle frames cost no layout
    g->child(0)->SetSizeDelta({137, 23});                // a child grows
    Step();
    EXPECT_NEAR(FromTopLeft(g, 2).x, 137 + 38 + 20, 1e-3f);
    g->child(1)->SetAsLastSibling();  // order changes
    Step();
    // The former last child is now at index 1, right after the first child's 137 and one gap.
    EXPECT_NEAR(FromTopLeft(g, 1).x, 137 + 10, 1e-3f);
    Step(3);
    // Two changes cost one rebuild each, and the three idle frames add none.
    EXPECT_EQ(LayoutRebuilder::rebuildCount(), before + 2);
}

}  // namespace
