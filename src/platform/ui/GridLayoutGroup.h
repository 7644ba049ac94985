// Children in a grid of equal cells (every child gets cellSize). Cells fill along startAxis
// from startCorner; the number of columns is as many as fit the width (Flexible) or fixed by
// constraintCount (FixedColumnCount), or the rows are fixed (FixedRowCount). The block of used
// cells is placed inside the padded rect by childAlignment.
#pragma once
#include "platform/ui/LayoutGroup.h"

namespace ds {

class GridLayoutGroup : public LayoutGroup {
  public:
    enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<GridLayoutGroup>(*this);
    }

    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void CalculateLayoutInput(int axis) override;
    void SetLayout(int axis) override;
};

}  // namespace ds
