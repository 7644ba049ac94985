// One banner placement as the ad network keeps it: loaded once, then drawn by the network at the
// top or the bottom of the screen until destroyed. The handlers are set by the game before
// Load and are called on the network's threads, not on the main thread: forward anything that
// touches the game through the main-thread dispatcher.
#pragma once
#include <functional>
#include <string>

#include "platform/services/ads/AdTypes.h"

namespace ds {

class BannerView {
  public:
    virtual ~BannerView() = default;

    // Asks for an ad; onLoaded or onFailedToLoad answers later. Main thread.
    virtual void Load(const AdRequest& request) = 0;
    // Shows or hides the loaded banner (shown once loaded unless hidden). Main thread.
    virtual void Show() = 0;
    virtual void Hide() = 0;
    // Takes the banner off the screen for good; no handler runs after this. Main thread.
    virtual void Destroy() = 0;
    // Height of the loaded banner in screen pixels (0 before it has loaded).
    virtual float GetHeightInPixels() const = 0;
    virtual const std::string& adUnitId() const = 0;
    virtual AdResponseInfo GetResponseInfo() const = 0;

    std::function<void()> onLoaded;
    std::function<void(const AdError&)> onFailedToLoad;
    std::function<void()> onOpening;  // the player tapped it and its page opened
    std::function<void()> onClosed;   // that page closed again
    std::function<void()> onLeftApplication;
    std::function<void(const AdValue&)> onPaid;  // each impression's value
};

}  // namespace ds
