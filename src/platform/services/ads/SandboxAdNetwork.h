// Desktop advertising: makes the game behave as it does on a phone with a real ad SDK.
//
// - Loads answer `latency` seconds of unscaled game time after they were asked, and succeed with
//   the chance `fill` (SandboxAdSettings: ads.json of the data folder, then `--ads`). An empty ad
//   unit id fails like an invalid one does on a device. A --fast run and a real-time one see the
//   same frames because only the engine clock counts.
// - Every notification is handed to the game on a worker thread, the way SDK callbacks arrive,
//   so the game's path through the main-thread dispatcher is the real one. An engine stage hook
//   watches the clock and joins each worker before it returns, so what a handler queued is
//   always there for the next drain.
// - Full-screen ads are drawn by the game above everything (SandboxAdCard on a canvas of
//   kCardSortingOrder in the DontDestroyOnLoad scene). Showing one pauses the game
//   (Engine::SetPaused(true)); closing it resumes, after the closed notification, the order a
//   phone sees. Rewarded formats pay only when their countdown ran out.
// - The banner is a bar of the adaptive height at the top or the bottom (SandboxBannerBar).
// - Every shown ad reports a small paid value in USD micros.
#pragma once
#include <memory>

#include "platform/services/ads/AdNetwork.h"
#include "platform/services/ads/SandboxAdSettings.h"

namespace ds {

class SandboxAdNetwork : public AdNetwork {
  public:
    static constexpr int kCardSortingOrder = 32000;    // above every game canvas
    static constexpr int kBannerSortingOrder = 31000;  // above the game, under full-screen ads
    static constexpr const char* kCardRoot = "SandboxAd";
    static constexpr const char* kBannerRoot = "SandboxBanner";
    static constexpr const char* kAdapterClassName = "ds.sandbox.SandboxAdapter";

    explicit SandboxAdNetwork(SandboxAdSettings settings = {});
    ~SandboxAdNetwork() override;

    // Settings from ads.json of the data folder (defaults when there is none).
    static SandboxAdSettings SettingsFromDataFolder();

    const SandboxAdSettings& settings() const;
    // Applies to loads and shows asked for from now on.
    void SetSettings(const SandboxAdSettings& settings);
    // A full-screen test ad is on screen.
    bool IsShowingFullScreen() const;

    void Initialize(std::function<void()> done) override;
    void SetiOSAppPauseOnBackground(bool) override {}
    void SetRequestConfiguration(ChildDirectedTreatment) override {}
    // Queues `fn` on the main-thread dispatcher.
    void RunOnMainThread(std::function<void()> fn) override;
    std::shared_ptr<BannerView> CreateBanner(const std::string& adUnitId, const AdSize& size,
                                             AdPosition position) override;
    std::shared_ptr<FullScreenAd> CreateAd(AdFormat format, const std::string& adUnitId) override;
    std::shared_ptr<FullScreenAd> CreateAppOpenAd(const std::string& adUnitId,
                                                  AdOrientation orientation) override;
    // Height width ÷ 6.4 points, at least 50, at most 90 and 15 % of the screen height.
    AdSize AnchoredAdaptiveBannerSize(int widthPoints) const override;
    // This sandbox's own ids ("sandbox/interstitial", ...); it serves any id that is not empty.
    AdUnitIds TestAdUnitIds() const override;
    std::string ShortName() const override { return "sandbox"; }

    struct Core;  // shared with the stage hook, the ads and the drawn views

  private:
    std::shared_ptr<Core> core_;
};

}  // namespace ds
