// The flash after a picture was saved to the photo library: a white flash, the saved picture
// popping in on a card with a tick, then the popup closes by itself.
#pragma once
#include <memory>

#include "platform/core/Component.h"
#include "platform/ui/Image.h"

class KZ_ScreenshotFz : public ds::ComponentT<KZ_ScreenshotFz> {
  public:
    static constexpr float kShowSeconds = 1.6f;
    ds::Ref<ds::Image> targetImage;
    ds::Ref<ds::Image> flash;
    // The picture shown last (the share popup shows it too).
    std::shared_ptr<ds::Sprite> image;

    // Runs the flash and the pop-in, and closes the popup after kShowSeconds.
    void Play();
    void OnAnimationCompleted();
    void OnEnable() override { Play(); }
};

// The hint after a refused photo permission: why nothing was saved and a way to the settings.
class KZ_PopupPhotoPermission : public ds::ComponentT<KZ_PopupPhotoPermission> {
  public:
    static constexpr const char* REQUEST_PHOTO_PERMISSION_TEXT =
        "Unable to Screenshot.\r\nGo to Settings > {0}, then allow the Photos permission";
    ds::Ref<ds::Text> txtMessage;
    void OnSettingsTapped();
    void Awake() override;
    void OnEnable() override;
};

// Registers the preview, flash and permission templates and the flash's image hook.
void RegisterGalleryPopups();
