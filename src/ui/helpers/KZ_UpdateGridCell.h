// Gives the grid layout on its view the game's fixed item-grid metrics (cells 155 × 155, spacing
// 20 × 25, top and bottom margins 50; the side margins stay as the scene set them), then the click
// sound to every button under it.
#pragma once
#include "platform/core/Component.h"

class KZ_UpdateGridCell : public ds::ComponentT<KZ_UpdateGridCell> {
  public:
    static constexpr float kCellSize = 155, kSpacingX = 20, kSpacingY = 25, kMarginY = 50;

    // Applies the metrics to the grid layout of the same view (nothing without one).
    void UpdateGrid();

    void Start() override;
};
