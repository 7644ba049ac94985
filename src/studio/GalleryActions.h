// The steps the gallery, its preview and the capture controllers share: the analytics line of a
// gallery action, the photo-library save with its permission timing, and writing the share file.
#pragma once
#include <functional>
#include <string>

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
    // after 0.05 s when access was granted before, else 1 s; on a refusal `refused`. A pending
    // capture of `owner` is cancelled first.
    static void RequestAndCapture(ds::Component* owner, std::function<void()> capture,
                                  std::function<void()> refused);
    // The share file: "sharedimg.png" in the cache folder.
    static std::string ShareFilePath();
    // Writes `image` as the share file (replacing an earlier one) and opens the share sheet with
    // `subject`; `done(shared)` runs when the sheet reports back, also after a failure.
    static void WriteAndShare(const ds::ImageRGBA& image, const std::string& subject,
                              std::function<void(bool)> done);
    // Hides (false) or shows (true) the banner background and the touch sparkle around a capture.
    static void SetCaptureChromeVisible(bool visible);
};
