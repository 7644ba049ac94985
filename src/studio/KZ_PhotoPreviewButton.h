// One gallery cell: the picture drawn live from its record at a third of the studio's size,
// taking no touches but the cell's own tap, which opens the large preview.
#pragma once
#include "core/ImageDecoreData.h"
#include "platform/core/Component.h"

class KZ_PhotoPreviewButton : public ds::ComponentT<KZ_PhotoPreviewButton> {
  public:
    // A cell is about a third of the studio's size (exactly so on a 1080 × 1920 phone); the
    // picture's scale covers the cell's frame, so its tiles keep their look at any screen shape.
    static constexpr float BG_SCALE = 3.0f;

    ds::Ref<ds::View> decoreView;  // the cell's small canvas (the picture goes under it)
    int imageId = 0;
    ImageDecoreData data;

    // Draws `decoreData` in the cell now.
    void LoadDecoreFromData(const ImageDecoreData& decoreData);
    // Keeps `decoreData` to draw once the cell scrolls near the screen (BuildPicture).
    void SetData(const ImageDecoreData& decoreData);
    // Draws the kept picture unless it is drawn.
    void BuildPicture();
    bool isBuilt() const { return built_; }
    void OnClick();
    // The edit and remove steps the preview runs for this cell's picture.
    void EditPicture();
    void RemovePicture();

  private:
    bool built_ = false;
};
