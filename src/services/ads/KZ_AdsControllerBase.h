// The ad controller the screens hold. This base shows nothing: banner, remove-ads and
// interstitial requests do nothing, and a video request grants at once without an ad (open,
// "ad_video_show", close, reward, "ad_video_reward"). The hub always holds the real
// KZ_AdsController, so the game never takes that path; tests and tools may.
#pragma once
#include "services/ads/KZ_IAdsController.h"

class KZ_AdsControllerBase : public KZ_IAdsController {
  public:
    void HideBanner() override {}
    void OnRemoveAds() override {}
    void ShowBanner() override {}
    void ShowInter(const std::string&) override {}
    // Whether the game itself just sent the player out of the app (an ad, a purchase, a photo
    // save); the next resume then shows no app-open ad.
    virtual bool IsAdShowed() { return false; }
    virtual void SetIsAdShowed(bool) {}
    void ShowVideo(const std::string& screenPosition, std::function<void()> open,
                   std::function<void()> close, std::function<void()> rewarded) override;
};
