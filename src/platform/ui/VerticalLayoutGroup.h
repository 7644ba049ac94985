// Children in a column, top to bottom (see HorizontalOrVerticalLayoutGroup).
#pragma once
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"

namespace ds {

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
  public:
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<VerticalLayoutGroup>(*this);
    }
    void CalculateLayoutInput(int axis) override { CalcAlongAxis(axis, true); }
    void SetLayout(int axis) override { SetChildrenAlongAxis(axis, true); }
};

}  // namespace ds
