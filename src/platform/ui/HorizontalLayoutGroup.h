// Children in a row, left to right (see HorizontalOrVerticalLayoutGroup).
#pragma once
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"

namespace ds {

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
  public:
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<HorizontalLayoutGroup>(*this);
    }
    void CalculateLayoutInput(int axis) override { CalcAlongAxis(axis, false); }
    void SetLayout(int axis) override { SetChildrenAlongAxis(axis, false); }
};

}  // namespace ds
