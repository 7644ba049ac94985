// The painted-dress gallery, a popup of the photo studio's scene: one button per dress design
// showing the thumbnail of the design's selected page under its outline; a tap opens the paint
// scene on that design. Design 0 is free, the others unlock with a rewarded video.
#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/paint/PaintTypes.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

// A design button: shows the thumbnail of `Page`'s selected page and opens the paint scene on it.
class IconButtonController : public ds::ComponentT<IconButtonController> {
  public:
    ds::PageConfig Page;
    ds::Ref<ds::Image> paintImage;  // the thumbnail; its child 0 shows the outline icon

    void Start() override;
    void OnEnable() override;
    // Reloads the thumbnail and the outline icon.
    void Refresh();
    void OnButtonClick();
};

class PopupPaintGallery : public ds::ComponentT<PopupPaintGallery> {
  public:
    static constexpr const char* kPrefab = "Popups/PopupPaintGallery";

    std::vector<ds::Ref<ds::Button>> listButtons;
    std::vector<ds::Ref<ds::View>> listAdButtons, listEditButtons, listLockIcons;

    void OnEnable() override;
    void Start() override;
    void UpdateView();
    void UpdateButton(int index, bool isUnlocked);
    void OnAdTapped(int index);

    // Shows the gallery over the current scene (made on first use under its canvas "Canvas").
    static void Show();
    // Builds the popup's views under `root` for `designs` (the registered prefab uses it).
    static PopupPaintGallery* Build(ds::View* root, const std::vector<ds::PageConfig>& designs);
};
