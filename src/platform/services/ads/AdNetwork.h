// The advertising SDK: initialisation, request settings, and the factory of banner and
// full-screen ads (see BannerView.h and FullScreenAd.h). One current implementation lives in
// AdServices: the desktop sandbox by default, the scriptable fake in tests, a real SDK bridge per
// platform later.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/services/ads/AdTypes.h"
#include "platform/services/ads/BannerView.h"
#include "platform/services/ads/FullScreenAd.h"

namespace ds {

class AdNetwork {
  public:
    virtual ~AdNetwork() = default;

    // Starts the SDK; `done` runs once it is ready, on one of the network's threads.
    virtual void Initialize(std::function<void()> done) = 0;
    // iOS: keep the app paused while a full-screen ad is up (other platforms always do).
    virtual void SetiOSAppPauseOnBackground(bool pause) = 0;
    virtual void SetRequestConfiguration(ChildDirectedTreatment treatment) = 0;
    // Runs `fn` on the main thread during a later frame: the network's own executor.
    virtual void RunOnMainThread(std::function<void()> fn) = 0;

    // A banner for `adUnitId` of `size`, placed at `position`. Main thread.
    virtual std::shared_ptr<BannerView> CreateBanner(const std::string& adUnitId,
                                                     const AdSize& size, AdPosition position) = 0;
    // A full-screen ad of `format` (not Banner) for `adUnitId`. Main thread.
    virtual std::shared_ptr<FullScreenAd> CreateAd(AdFormat format,
                                                   const std::string& adUnitId) = 0;
    // App-open ads also carry the screen orientation they were loaded for.
    virtual std::shared_ptr<FullScreenAd> CreateAppOpenAd(const std::string& adUnitId,
                                                          AdOrientation orientation) = 0;

    // The anchored adaptive banner size for the current orientation at `widthPoints`.
    virtual AdSize AnchoredAdaptiveBannerSize(int widthPoints) const = 0;
    // The network's published sample ids for test builds.
    virtual AdUnitIds TestAdUnitIds() const = 0;
    // The network's fixed lower-case short name ("admob" style), sent with app-open revenue.
    virtual std::string ShortName() const = 0;
};

}  // namespace ds
