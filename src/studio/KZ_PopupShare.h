// The popup the studio opens once a picture was saved to the photos: the picture just saved, and
// what to do next: done (keep the picture), save it again, share it, or keep it in the gallery.
#pragma once
#include "platform/core/Component.h"
#include "platform/ui/Image.h"

class KZ_PopupShare : public ds::ComponentT<KZ_PopupShare> {
  public:
    static constexpr const char* kTemplate = "PopupShare";
    ds::Ref<ds::Image> imgImagePhoto;  // the last saved capture

    void OnDoneTapped();
    void OnDownloadTapped();
    void OnShareTapped();
    void OnSaveToGallery();
    // Shows the flash's picture (the one just saved); keeps the image when there is none yet.
    void UpdateView();
    // Nothing: the popup shows the flash's picture.
    void SpawnPhoto(ds::View*) {}
    void SetBackground(ds::Image*) {}

    void OnEnable() override { UpdateView(); }

  private:
    void Close();
};
