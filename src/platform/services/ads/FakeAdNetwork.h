// Scriptable ad network for tests: nothing happens until the test says so. The test decides
// when each load succeeds or fails, when an ad opens, pays, earns its reward or closes, and on
// which thread the notification arrives (the calling thread, or a new background thread that
// is joined before the call returns, as SDK callbacks would arrive).
//
//   auto fake = std::make_shared<ds::FakeAdNetwork>();
//   ds::AdServices::Get().network = fake;
//   ... game asks for an interstitial ...
//   fake->Last(ds::AdFormat::Interstitial)->SucceedLoad();
//   ds::MainThreadDispatcher::Instance().RunPending();  // the game's queued steps run here
#pragma once
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/dispatch/MainThreadDispatcher.h"
#include "platform/services/ads/AdNetwork.h"

namespace ds {

class FakeAdNetwork : public AdNetwork {
  public:
    enum class Thread { Caller, Background };

    // Where notifications are delivered; shared by the network and every ad it made.
    struct Delivery {
        Thread thread = Thread::Background;
        // Runs `fn` on the chosen thread and returns when it is done.
        void Run(const std::function<void()>& fn) const {
            if (!fn) return;
            if (thread == Thread::Caller) {
                fn();
                return;
            }
            std::thread worker(fn);
            worker.join();
        }
    };

    class Ad : public FullScreenAd {
      public:
        Ad(std::shared_ptr<Delivery> delivery, AdFormat format, std::string unitId)
            : delivery_(std::move(delivery)), format_(format), unitId_(std::move(unitId)) {}

        AdFormat format() const override { return format_; }
        const std::string& adUnitId() const override { return unitId_; }
        void Load(const AdRequest&) override {
            ++loadCalls;
            if (!loaded_ && !destroyed) loading = true;
        }
        bool IsLoaded() const override { return loaded_ && !destroyed; }
        void Show() override {
            ++showCalls;
            if (IsLoaded()) {
                loaded_ = false;
                showing = true;
            }
        }
        void Destroy() override { destroyed = true; }
        AdResponseInfo GetResponseInfo() const override { return info; }

        // ---- the test's script ----------------------------------------------------------------
        void SucceedLoad() {
            loading = false;
            loaded_ = true;
            Notify([this] {
                if (onLoaded) onLoaded();
            });
        }
        void FailLoad(const std::string& message = "No fill.", int code = 3) {
            loading = false;
            Notify([this, e = AdError{code, message}] {
                if (onFailedToLoad) onFailedToLoad(e);
            });
        }
        void Open() {
            Notify([this] {
                if (onOpening) onOpening();
            });
        }
        void Pay(int64_t micros = 12000, AdPrecision precision = AdPrecision::Estimated,
                 const std::string& currency = "USD") {
            AdValue v{micros, currency, precision};
            Notify([this, v] {
                if (onPaid) onPaid(v);
            });
        }
        void Earn(const AdReward& reward = {"coins", 10}) {
            Notify([this, reward] {
                if (onUserEarnedReward) onUserEarnedReward(reward);
            });
        }
        void FailShow(const std::string& message = "The ad is not ready to be shown.") {
            showing = false;
            Notify([this, e = AdError{4, message}] {
                if (onFailedToShow) onFailedToShow(e);
            });
        }
        void Close() {
            showing = false;
            Notify([this] {
                if (onClosed) onClosed();
            });
        }
        // The player followed the ad out of the app.
        void LeaveApp() {
            Notify([this] {
                if (onLeftApplication) onLeftApplication();
            });
        }

        int loadCalls = 0;
        int showCalls = 0;
        bool loading = false;  // a Load was asked for and not yet answered
        bool showing = false;  // shown and not yet closed
        bool destroyed = false;
        AdResponseInfo info{"fake-response", "FakeAdapter"};

      private:
        // Destroyed ads stay silent, as the SDK promises.
        void Notify(const std::function<void()>& fn) const {
            if (!destroyed) delivery_->Run(fn);
        }
        std::shared_ptr<Delivery> delivery_;
        AdFormat format_;
        std::string unitId_;
        bool loaded_ = false;
    };

    class Banner : public BannerView {
      public:
        Banner(std::shared_ptr<Delivery> delivery, std::string unitId, AdSize size,
               AdPosition position)
            : size(size),
              position(position),
              delivery_(std::move(delivery)),
              unitId_(std::move(unitId)) {}

        void Load(const AdRequest&) override { ++loadCalls; }
        void Show() override { hidden = false; }
        void Hide() override { hidden = true; }
        void Destroy() override { destroyed = true; }
        float GetHeightInPixels() const override { return heightPixels; }
        const std::string& adUnitId() const override { return unitId_; }
        AdResponseInfo GetResponseInfo() const override { return info; }

        void SucceedLoad(float heightPx = 132) {
            heightPixels = heightPx;
            Notify([this] {
                if (onLoaded) onLoaded();
            });
        }
        void FailLoad(const std::string& message = "No fill.") {
            Notify([this, e = AdError{3, message}] {
                if (onFailedToLoad) onFailedToLoad(e);
            });
        }
        void Tap() {
            Notify([this] {
                if (onOpening) onOpening();
                if (onClosed) onClosed();
            });
        }
        void Pay(int64_t micros = 500) {
            AdValue v{micros, "USD", AdPrecision::Estimated};
            Notify([this, v] {
                if (onPaid) onPaid(v);
            });
        }

        AdSize size;
        AdPosition position;
        int loadCalls = 0;
        bool hidden = false;
        bool destroyed = false;
        float heightPixels = 0;
        AdResponseInfo info{"fake-response", "FakeAdapter"};

      private:
        void Notify(const std::function<void()>& fn) const {
            if (!destroyed) delivery_->Run(fn);
        }
        std::shared_ptr<Delivery> delivery_;
        std::string unitId_;
    };

    // ---- AdNetwork ------------------------------------------------------------------------------
    void Initialize(std::function<void()> done) override {
        ++initializeCalls;
        pendingInit = std::move(done);
    }
    void SetiOSAppPauseOnBackground(bool pause) override { pauseOnBackground = pause; }
    void SetRequestConfiguration(ChildDirectedTreatment t) override { childDirected = t; }
    void RunOnMainThread(std::function<void()> fn) override {
        MainThreadDispatcher::Instance().Enqueue(std::move(fn));
    }
    std::shared_ptr<BannerView> CreateBanner(const std::string& adUnitId, const AdSize& size,
                                             AdPosition position) override {
        banners.push_back(std::make_shared<Banner>(delivery, adUnitId, size, position));
        return banners.back();
    }
    std::shared_ptr<FullScreenAd> CreateAd(AdFormat format, const std::string& adUnitId) override {
        ads.push_back(std::make_shared<Ad>(delivery, format, adUnitId));
        return ads.back();
    }
    std::shared_ptr<FullScreenAd> CreateAppOpenAd(const std::string& adUnitId,
                                                  AdOrientation orientation) override {
        appOpenOrientation = orientation;
        return CreateAd(AdFormat::AppOpen, adUnitId);
    }
    AdSize AnchoredAdaptiveBannerSize(int widthPoints) const override {
        return AdSize{widthPoints, 60, true};
    }
    AdUnitIds TestAdUnitIds() const override {
        return AdUnitIds{"fake-app",      "fake/banner",         "fake/inter",
                         "fake/rewarded", "fake/rewarded_inter", "fake/app_open"};
    }
    std::string ShortName() const override { return "fake"; }

    // ---- the test's view ----------------------------------------------------------------------
    // Answers the held Initialize on the delivery thread.
    void CompleteInit() {
        auto done = std::move(pendingInit);
        pendingInit = nullptr;
        delivery->Run(done);
    }
    // The newest full-screen ad of `format`, or null.
    Ad* Last(AdFormat format) const {
        for (auto it = ads.rbegin(); it != ads.rend(); ++it)
            if ((*it)->format() == format) return it->get();
        return nullptr;
    }
    // How many ads of `format` were created.
    int Created(AdFormat format) const {
        int n = 0;
        for (const auto& a : ads) n += a->format() == format ? 1 : 0;
        return n;
    }
    Banner* LastBanner() const { return banners.empty() ? nullptr : banners.back().get(); }

    std::shared_ptr<Delivery> delivery = std::make_shared<Delivery>();
    std::vector<std::shared_ptr<Ad>> ads;  // every full-screen ad created, oldest first
    std::vector<std::shared_ptr<Banner>> banners;
    std::function<void()> pendingInit;
    int initializeCalls = 0;
    bool pauseOnBackground = false;
    ChildDirectedTreatment childDirected = ChildDirectedTreatment::Unspecified;
    AdOrientation appOpenOrientation = AdOrientation::Portrait;
};

}  // namespace ds
