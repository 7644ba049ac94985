// The gallery: every saved picture as a small live rendering, newest first; tapping one opens it
// large in the preview. The same template serves the home scene's gallery tab and the shared
// gallery popup of the main popup controller. The list is built once per popup and rebuilt only
// after a save (the opener asks for it) or a removal.
#pragma once
#include <optional>
#include <vector>

#include "core/ImageDecoreData.h"
#include "platform/core/Component.h"

class KZ_PhotoPreviewButton;

class KZ_PopupDecore : public ds::ComponentT<KZ_PopupDecore> {
  public:
    // Cell size in canvas units: a picture at about a third of the studio's size in a frame
    // kCellInset wide. kCellHeight is the tallest cell (a tall phone); CellHeight() is the one
    // for this screen, whose frame has the studio canvas's shape when that is shorter.
    static constexpr float kCellWidth = 380, kCellHeight = 660, kCellInset = 14;
    static float CellHeight();

    // ---- set in the template ------------------------------------------------------------------
    ds::Ref<ds::View> objEmpty;
    ds::Ref<ds::View> photoPreviewTemplate;  // a cell (inactive)
    ds::Ref<ds::View> listPhotoPreviewHolder;
    ds::Ref<ds::View> objLoading;
    ds::Ref<ds::View> objBtnCreate;

    // The list the cells were built from; none: not built yet.
    std::optional<std::vector<ImageDecoreData>> listData;

    // Rebuilds the cells from the saved pictures.
    void ForceRefreshData();
    // Builds the cells unless they are built; then the empty state and no loading indicator.
    void LoadPreviewPhotos();
    void SpawnNewCell(int imageId, const ImageDecoreData& data);
    void OnCreateTapped();
    void ExecuteCreatePhoto();
    void LoadDecoreScene();
    // The live gallery whose cells are shown (the one that last settled), or null.
    static KZ_PopupDecore* Current();

    // Registers "Popups/PopupDecore" and the preview, flash, share and permission templates,
    // and fills the main popup controller's gallery and flash hooks.
    static void RegisterPrefabs();

    void OnEnable() override;
    void OnDestroy() override;
    // Draws the pictures of cells that scrolled near the viewport.
    void LateUpdate() override;

  private:
    void ClearCells();
    // Cells are drawn when they come within half a cell of the viewport, so opening a long
    // gallery costs only the pictures on screen.
    void BuildVisibleCells();
    struct Pending {
        ds::Ref<KZ_PhotoPreviewButton> cell;
        int index;  // place in the grid
    };
    std::vector<Pending> pending_;
    int spawned_ = 0;  // cells made since the last clear
};
