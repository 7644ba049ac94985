// The large preview of a saved picture: edit it in the studio, delete it, save it to the photo
// library or share it. Every action logs "popup_gallery_action".
#pragma once
#include <functional>

#include "core/ImageDecoreData.h"
#include "platform/core/Component.h"
#include "studio/KZ_PopupDecore.h"

class KZ_PopupPreviewPhoto : public ds::ComponentT<KZ_PopupPreviewPhoto> {
  public:
    ds::Ref<ds::View> previewImage;  // parent of the picture
    ds::Ref<ds::View> decoreHolder;  // the area captured for saving and sharing
    ds::Ref<ds::View> objUI;         // the buttons, hidden during a capture
    std::function<void()> actionEdit, actionRemove;
    // The gallery whose cell opened the preview: rebuilt after a removal. (Another gallery may
    // have shown since, such as the home tab's after the scene was built again.)
    ds::Ref<KZ_PopupDecore> openedFrom;
    ImageDecoreData data;

    // Shows `imageData` (replacing the picture shown before).
    void SpawnPhoto(const ImageDecoreData& imageData);
    void SetEditAction(std::function<void()> edit, std::function<void()> remove);
    void OnEditTapped();
    void OnRemoveTapped();
    void OnDownloadTapped();
    void OnShareTapped();
    void ExecuteEditImage();
    void StartScreenshot();

    static void Hide(ds::View* popupRoot);
};
