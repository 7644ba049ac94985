// The paint scene's controllers: PaintController (brush size, colours, palettes, the page
// camera's reset, try-on and back), PaintPageManager (the page list of the design being painted)
// and PaintSetupController (the texture palette), with the colour toggle the palettes use.
#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/paint/PaintCanvas.h"
#include "platform/paint/PaintTypes.h"
#include "platform/ui/Image.h"
#include "platform/ui/Toggle.h"

// A colour swatch toggle: switching it on gives the line its colour.
class BrushColorToggle : public ds::ComponentT<BrushColorToggle> {
  public:
    std::shared_ptr<ds::LineConfig> lineConfig;
    ds::Color color;
    ds::Ref<ds::Toggle> toggle;
    ds::Ref<ds::Image> swatch;  // shows `color` (optional)
    void Awake() override;
    void SetColor(ds::Color c);
    void Apply();
};

class PaintController : public ds::ComponentT<PaintController> {
  public:
    static PaintController* instance;

    ds::Ref<ds::PaintCanvas> canvasController;
    std::shared_ptr<ds::LineConfig> lineConfig;
    ds::Ref<ds::View> objPopupColorPicker;
    ds::Ref<BrushColorToggle> brushColorTogglePicker;
    ds::Ref<BrushColorToggle> tutorialColor;
    std::vector<ds::Ref<ds::Image>> listSizeImage;
    std::array<float, 4> listSize{0.25f, 0.5f, 0.75f, 1.0f};
    std::string defaultSizeImage = "ui/cell", selectedSizeImage = "ui/cell_selected";
    int defaultSizeIndex = 1;
    ds::Ref<ds::View> objColorPicker, objTexturePicker;
    ds::Ref<ds::View> objButtonResetZoom;
    ds::PageCamera cameraInitPosition;  // position and size recorded at start
    float cameraInitSize = 0.3f;
    bool enableResetZoom = false;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void ChangePenSizeScale(int sizeIndex);
    void SelectSizeView(int sizeIndex);
    void ShowColorPicker();
    void ChangeBrushColor(ds::Color color);
    void ChangeToTutorialColor();
    void CheckTextureOrColorPicker(bool isTextureUsed);
    void ResetCameraZoom();
    void GetCameraInitConfig();
    void EnableResetZoom();
    // Saves the page, makes a new doll wearing it the selected doll and opens the doll maker.
    void OnTryTapped();
    // Back to the photo studio, which reopens the painted-dress gallery.
    void OnBackToHome();
    // The device's back key: closes the colour popup when it is open, else leaves as the back
    // button does.
    void OnBackKey();

  private:
    bool leaving_ = false;  // the back key already asked for the studio
};

class PaintPageManager : public ds::ComponentT<PaintPageManager>, public ds::IPaintPageManager {
  public:
    static constexpr int MAX_PAGE_COUNT = 5;
    std::vector<ds::Ref<ds::View>> listPageButtons;  // child 0 of each: its selection mark
    ds::Ref<ds::View> objAddPageButton;
    ds::PageConfig m_pageConfig;

    void UpdateData(const ds::PageConfig& pageConfig) override;
    void RefreshView();
    void OnCreateTapped();
    void OnPageSelected(int pageIndex);
};

class PaintSetupController : public ds::ComponentT<PaintSetupController> {
  public:
    std::vector<std::shared_ptr<const ds::PaintTexture>> listTextures;
    std::vector<ds::Ref<ds::View>> listTextureButtons;  // child 0's child 0: the swatch image
    void Start() override { SetTexturePickerImage(); }
    void SetTexturePickerImage();
};
