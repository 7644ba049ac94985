/*
 * Measures and places a grid of equal cells, one axis per call. Measuring reports totals through
 * SetTotals; layout then works the column and row counts out again from the constraint and the
 * view's current size, and turns each child's index into a cell. A flexible grid's height depends
 * on its width, so the width must be final before the height is measured.
 */
#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace ds {
namespace {
// Rounds up, so a partly filled row or column counts as a whole one: 5 children in rows of 3 need
// 2 rows.
int CeilDiv(int a, int b) {
    return b <= 0 ? 0 : (a + b - 1) / b;
}
}  // namespace

void GridLayoutGroup::CalculateLayoutInput(int axis) {
    int n = static_cast<int>(LayoutChildren().size());
    int count = std::max(1, constraintCount);
    if (axis == 0) {
        int minCols = 1, prefCols;
        if (constraint == Constraint::FixedColumnCount) {
            minCols = prefCols = count;
        } else if (constraint == Constraint::FixedRowCount) {
            minCols = prefCols = CeilDiv(n, count);
        } else {
            prefCols = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
        }
        // There is one gap fewer than columns, hence the final subtraction: 3 columns of 100 with
        // spacing 10 take 320 plus padding.
        auto width = [&](int cols) {
            return padding.horizontal() + (cellSize.x + spacing.x) * cols - spacing.x;
        };
        SetTotals(0, width(minCols), width(prefCols), 0);
        return;
    }
    int rows;
    if (constraint == Constraint::FixedColumnCount) {
        rows = CeilDiv(n, count);
    } else if (constraint == Constraint::FixedRowCount) {
        rows = count;
    } else {
        // Adding one spacing makes up for the gap the last column lacks: 320 wide with cells of
        // 100 and spacing 10 gives 330 / 110 = 3 columns. The 0.001 keeps an exact fit from losing
        // a column to float rounding.
        float w = view()->size().x;
        int cols = std::max(
            1, static_cast<int>(std::floor((w - padding.horizontal() + spacing.x + 0.001f) /
                                           (cellSize.x + spacing.x))));
        rows = CeilDiv(n, cols);
    }
    float h = padding.vertical() + (cellSize.y + spacing.y) * rows - spacing.y;
    SetTotals(1, h, h, 0);
}

void GridLayoutGroup::SetLayout(int axis) {
    auto children = LayoutChildren();
    if (axis == 0) {
        // The width pass only sizes the cells, so nested content measures at its final width;
        // the height pass places them.
        for (View* c : children) {
            SetChildAlongAxis(c, 0, 0, cellSize.x);
            SetChildAlongAxis(c, 1, 0, cellSize.y);
        }
        return;
    }
    int n = static_cast<int>(children.size());
    if (n == 0) return;
    Vec2 size = view()->size();
    int count = std::max(1, constraintCount);
    int cellsX = 1, cellsY = 1;
    if (constraint == Constraint::FixedColumnCount) {
        cellsX = count;
        if (n > cellsX) cellsY = CeilDiv(n, cellsX);
    } else if (constraint == Constraint::FixedRowCount) {
        cellsY = count;
        if (n > cellsY) cellsX = CeilDiv(n, cellsY);
    } else {
        auto fit = [](float avail, float cell, float gap) {
            if (cell + gap <= 0) return INT_MAX;
            return std::max(1, static_cast<int>(std::floor((avail + gap + 0.001f) / (cell + gap))));
        };
        cellsX = fit(size.x - padding.horizontal(), cellSize.x, spacing.x);
        cellsY = fit(size.y - padding.vertical(), cellSize.y, spacing.y);
    }
    // The corner's value packs two flags: the remainder means right, the quotient means lower, so
    // LowerRight (3) gives 1 and 1.
    int cornerX = static_cast<int>(startCorner) % 2;
    int cornerY = static_cast<int>(startCorner) / 2;
    int perMain, usedX, usedY;
    if (startAxis == Axis::Horizontal) {
        perMain = cellsX;
        // Only occupied cells count towards the aligned block: 2 children under a fixed count of 3
        // columns align as a block 2 wide.
        usedX = std::clamp(cellsX, 1, n);
        usedY = std::clamp(cellsY, 1, CeilDiv(n, perMain));
    } else {
        perMain = cellsY;
        usedY = std::clamp(cellsY, 1, n);
        usedX = std::clamp(cellsX, 1, CeilDiv(n, perMain));
    }
    Vec2 required{usedX * cellSize.x + (usedX - 1) * spacing.x,
                  usedY * cellSize.y + (usedY - 1) * spacing.y};
    Vec2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
    for (int i = 0; i < n; ++i) {
        int px, py;
        if (startAxis == Axis::Horizontal) {
            // With 3 cells per row, child 4 lands in column 1 of row 1.
            px = i % perMain;
            py = i / perMain;
        } else {
            px = i / perMain;
            py = i % perMain;
        }
        // Starting from the far side mirrors the index within the used block, so with 3 used
        // columns, column 0 becomes 2.
        if (cornerX == 1) px = usedX - 1 - px;
        if (cornerY == 1) py = usedY - 1 - py;
        SetChildAlongAxis(children[i], 0, start.x + (cellSize.x + spacing.x) * px, cellSize.x);
        SetChildAlongAxis(children[i], 1, start.y + (cellSize.y + spacing.y) * py, cellSize.y);
    }
}

}  // namespace ds
