// The steps the gallery, its preview and the capture controllers share: the analytics line of a
// gallery action, the photo-library save with its permission timing, and writing the share file.
#pragma once
#include <functional>
#include <string>

#include "platform/services/ShareSheet.h"

namespace ds {
class Component;
class View;
struct ImageRGBA;
}  // namespace ds

class GalleryActions {
  public:
    // "popup_gallery_action" with "action_type" = `type`.
    static void Log(const std::string& type);
    // Asks for photo-library access (marking an ad as just shown on the very first ask, so the
    // return from the system dialog shows no app-open ad); on a grant runs `capture` on `owner`
    // after 0.05 s when access was granted before, else 1 s; on a refusal `refused` (and the
    // permission hint when the player had refused before, as no system dialog shows then). A
    // pending capture of `owner` is cancelled first.
    static void RequestAndCapture(ds::Component* owner, std::function<void()> capture,
                                  std::function<void()> refused);
    // Opens the photo-permission hint (why nothing was saved, a way to the settings).
    static void ShowPermissionHint();
    // The share file: "sharedimg.png" in the cache folder.
    static std::string ShareFilePath();
    // Writes `image` as the share file (replacing an earlier one) and opens the share sheet with
    // `subject` as subject and text; `done(result)` runs once when the sheet reports back, also
    // after a cancel or a failure (a file that could not be written is a failure, no sheet).
    static void WriteAndShare(const ds::ImageRGBA& image, const std::string& subject,
                              std::function<void(ds::ShareResult)> done);
    // Hides (false) or shows (true) the banner background and the touch sparkle around a capture.
    static void SetCaptureChromeVisible(bool visible);
};
