// What every screen may ask of the ads: remove them, the banner, an interstitial at a place,
// a rewarded video at a place with its open, close and reward callbacks.
#pragma once
#include <functional>
#include <string>

class KZ_IAdsController {
  public:
    virtual ~KZ_IAdsController() = default;

    virtual void OnRemoveAds() = 0;
    virtual void HideBanner() = 0;
    virtual void ShowBanner() = 0;
    virtual void ShowInter(const std::string& screenPosition) = 0;
    // `rewarded` runs only once the video was watched to the end; open and close may be empty.
    virtual void ShowVideo(const std::string& screenPosition, std::function<void()> open,
                           std::function<void()> close, std::function<void()> rewarded) = 0;
};
