/*
 * Overwrites the grid's metrics at start, whatever the scene set, then registers the buttons
 * present at that moment; buttons added later are not walked here.
 */
#include "ui/helpers/KZ_UpdateGridCell.h"

#include "platform/ui/GridLayoutGroup.h"
#include "ui/KZ_SoundManager.h"

void KZ_UpdateGridCell::UpdateGrid() {
    auto* grid = GetComponent<ds::GridLayoutGroup>();
    if (!grid) return;
    grid->padding.top = kMarginY;
    grid->padding.bottom = kMarginY;
    grid->cellSize = {kCellSize, kCellSize};
    grid->spacing = {kSpacingX, kSpacingY};
}

void KZ_UpdateGridCell::Start() {
    UpdateGrid();
    if (KZ_SoundManager* sound = KZ_SoundManager::instance) sound->AddSoundForButtons(view());
}
