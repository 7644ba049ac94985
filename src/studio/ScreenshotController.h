// Saving and sharing the battle's result screen: the screenshot button saves the picture to the
// photo library (the same permission steps as the studio), the share button hands it to the share
// sheet with no subject. Both hide the result's buttons, the banner area, the touch sparkle and a
// falling gift while capturing, and capture the whole screen (the 2 : 3 picture around the safe
// area). A battle share does not count toward the share quest.
#pragma once
#include <functional>
#include <vector>

#include "platform/core/Component.h"

class ScreenshotController : public ds::ComponentT<ScreenshotController> {
  public:
    // The result's buttons, hidden while capturing (the ones showing come back after).
    std::vector<ds::Ref<ds::View>> goBottomButtons;

    void OnShareTapped();
    void OnDownloadTapped();
    void StartScreenshot();
    void TakeScreenshotAndShare(std::function<void()> onCompleted);

    // The controller of the live battle screen: added to its root on first use, with the result's
    // buttons (the row of `resultButton` and the home button) to hide.
    static ScreenshotController* ForBattle(ds::View* resultButton);

  private:
    void HideForCapture();
    void RestoreAfterCapture();
    std::vector<ds::Ref<ds::View>> hidden_;
};
