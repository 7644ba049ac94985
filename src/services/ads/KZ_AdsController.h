// The ad controller the hub creates: owns the ad network service, applies the interstitial
// pacing, counts shown ads and remembers that the game itself just took the player out of the
// app. Pacing runs on game time since launch (ds::Time::time()).
//
// Interstitial pacing (ShowInter): nothing with ads removed, before interFirstShowSecond, below
// interFirstShowLevel (the level is always 99999), or before nextTimeShowInter (5 s at launch,
// then interTimestep after each interstitial close and interVideoTimestep after each rewarded
// close). With no interstitial loaded a load starts and nothing shows.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "core/AdsConfigData.h"
#include "core/RemoteConfigData.h"
#include "services/ads/KZ_AdsControllerBase.h"
#include "services/ads/KZ_ServiceAdNetwork.h"

class KZ_AdsController : public KZ_AdsControllerBase {
  public:
    // Keeps a copy of `config` and a reference to `remote` (the hub's record, which the remote
    // configuration edits in place, so it must outlive this), reads the no-ads flag and creates
    // the ad network service. `network` null: the current one of ds::AdServices.
    KZ_AdsController(const AdsConfigData& config, const RemoteConfigData& remote,
                     std::shared_ptr<ds::AdNetwork> network = nullptr);
    ~KZ_AdsController() override;

    bool isNoAds = false;     // ads removed: no banner, no interstitial
    bool isAdShowed = false;  // the game just took the player out of the app
    AdsConfigData adsConfig;
    const RemoteConfigData& remoteConfig;
    std::unique_ptr<KZ_ServiceAdNetwork> adNetwork;
    float nextTimeShowInter = 5;  // earliest game time for the next interstitial

    // Creates the ad network service with OnShowInter and OnShowVideo as its counters.
    void InitAd();
    // The player's level for the pacing rule: always 99999.
    int GetCurrentLevel() const { return 99999; }

    void ShowBanner() override;
    void HideBanner() override;
    // Stores no-ads, sets isNoAds and takes the banner down (rewarded videos keep working).
    void OnRemoveAds() override;
    // Re-reads isNoAds from the preference store.
    void RefreshNoAds();
    // Shows an interstitial at `screenPosition` if the pacing allows and one is loaded.
    void ShowInter(const std::string& screenPosition) override;
    // Asks for a rewarded video at `screenPosition`; the loading overlay waits when none is
    // loaded. `rewarded` runs only when the video was watched to the end.
    void ShowVideo(const std::string& screenPosition, std::function<void()> open,
                   std::function<void()> close, std::function<void()> rewarded) override;
    void ShowVideoWithLoading(std::function<void()> open, std::function<void()> close,
                              std::function<void()> rewarded);
    // Stores the three callbacks in the service as the current request's.
    void AddHandlerForAdNetwork(KZ_ServiceAdNetwork* ad, std::function<void()> open,
                                std::function<void()> close, std::function<void()> rewarded);
    // The loading overlay asks for a rewarded video load.
    void LoadVideoInPoupLoadingAds();
    bool IsAdShowed() override { return isAdShowed; }
    void SetIsAdShowed(bool isShowed) override { isAdShowed = isShowed; }
    // nextTimeShowInter = now + interTimestep.
    void UpdateNextTimeShowInter();
    // nextTimeShowInter = now + `time`.
    void UpdateNextTimeShowInter(float time);
    // now >= nextTimeShowInter.
    bool IsShowInterWhenCheckTime() const;
    // now >= interFirstShowSecond.
    bool IsAvailableFirstTimeShowInter() const;
    // After every interstitial close: counts it.
    void OnShowInter();
    // After every rewarded close: counts it and pauses interstitials for interVideoTimestep.
    void OnShowVideo();
    // The counters and their milestone events (5, 10, ..., 50; attribution copies at 5 and 30).
    void UpdateInterCount();
    void UpdateVideoCount();
    void SendAdCountTotal();

    // Game time in seconds since launch, the clock of the pacing.
    static float Now();

  private:
    std::shared_ptr<ds::AdNetwork> network_;
};
