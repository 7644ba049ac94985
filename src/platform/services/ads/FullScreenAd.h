// One full-screen ad (interstitial, rewarded, rewarded interstitial or app-open) as the ad
// network keeps it: created for an ad unit, loaded once, shown at most once. While it is on
// screen the network pauses the game the way a phone pauses an app under an ad activity, and
// resumes it after the ad closed.
//
// The handlers are set by the game before Load (onUserEarnedReward may also be set just before
// Show) and are called on the network's threads, not on the main thread: forward anything that
// touches the game through the main-thread dispatcher.
#pragma once
#include <functional>
#include <string>

#include "platform/services/ads/AdTypes.h"

namespace ds {

class FullScreenAd {
  public:
    virtual ~FullScreenAd() = default;

    virtual AdFormat format() const = 0;
    virtual const std::string& adUnitId() const = 0;
    // Asks for an ad; onLoaded or onFailedToLoad answers later. A second call while one is in
    // flight or after a success does nothing. Main thread.
    virtual void Load(const AdRequest& request) = 0;
    // True once a load succeeded and until the ad has been shown or destroyed.
    virtual bool IsLoaded() const = 0;
    // Puts the loaded ad on screen; onOpening, then onPaid, then (rewarded formats, once watched
    // to the end) onUserEarnedReward, then onClosed. Not loaded: onFailedToShow. Main thread.
    virtual void Show() = 0;
    // Releases the ad; no handler runs after this. Main thread.
    virtual void Destroy() = 0;
    virtual AdResponseInfo GetResponseInfo() const = 0;

    std::function<void()> onLoaded;
    std::function<void(const AdError&)> onFailedToLoad;
    std::function<void()> onOpening;
    std::function<void(const AdError&)> onFailedToShow;
    std::function<void(const AdReward&)> onUserEarnedReward;  // rewarded formats only
    std::function<void()> onClosed;
    std::function<void()> onLeftApplication;  // the player followed the ad out of the app
    std::function<void(const AdValue&)> onPaid;
};

}  // namespace ds
