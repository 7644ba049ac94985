// The banner the desktop sandbox draws: a bar across the bottom or the top of the screen, of the
// banner's pixel height, marked as a test ad with a made-up product. Tapping it counts as the
// player opening the ad. It keeps its pixel height when the window is resized.
//
// Views (under the canvas root "SandboxBanner"): "Bar", "Bar/Label".
#pragma once
#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/services/ads/AdTypes.h"

namespace ds {

class SandboxBannerBar : public ComponentT<SandboxBannerBar> {
  public:
    // Builds the bar under `root` (a canvas root stretched over the screen) and returns it.
    static SandboxBannerBar* Build(View* root, AdPosition position, float heightPixels,
                                   const std::string& productName);

    // Runs when the player taps the bar.
    std::function<void()> onTapped;

    float heightPixels() const { return heightPixels_; }
    // Follows the canvas scale so the bar stays `heightPixels` tall on screen.
    void LateUpdate() override;

  private:
    void Fit();

    float heightPixels_ = 0;
    float fittedScale_ = -1;
    Ref<View> bar_;
};

}  // namespace ds
