/*
 * Plays the part of an ad network on the desktop: it decides by random draw whether a load
 * succeeds, draws the ad itself and calls the game's handlers. The ads and the network share one
 * Core with the settings, the random generator, the answer queue and the full-screen ad now on
 * screen. The network owns the Core and the ads hold it weakly, so their calls do nothing once the
 * network is gone. Events go through the queue, where state and views change on the main thread
 * before the handler runs on a worker. A full-screen ad must be loaded before Show, and one can be
 * on screen at a time.
 */
#include "platform/services/ads/SandboxAdNetwork.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <random>
#include <thread>
#include <utility>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/device/Device.h"
#include "platform/dispatch/MainThreadDispatcher.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/SandboxAnswerQueue.h"
#include "platform/services/ads/SandboxAdCard.h"
#include "platform/services/ads/SandboxBannerBar.h"
#include "platform/ui/Canvas.h"

namespace ds {

// Everything the ads, the stage hook and the drawn views share. Main thread only, except the
// notification bodies, which run on a worker while the main thread waits for them (join).
struct SandboxAdNetwork::Core {
    // Read when a call is made, not when its answer arrives: a load takes fill and latency at
    // Load, a card takes its countdown at Show. Changing the settings does not alter a load
    // already under way.
    SandboxAdSettings settings;
    // One generator serves all ads, so with a fixed seed the results depend on the order of the
    // calls. An extra draw anywhere shifts the ones after it.
    std::mt19937 rng;
    // onMain runs first, on the main thread (state, views); onWorker then on a worker thread
    // (the game's handler).
    std::shared_ptr<SandboxAnswerQueue> queue = std::make_shared<SandboxAnswerQueue>();
    // Set by Show and cleared by FinishShow. While it points to a view, the test passed to the
    // queue's hook reports a card on screen.
    Ref<View> cardRoot;
    std::shared_ptr<FullScreenAd> showing;  // kept alive until it closed

    // Seed 0 asks for a different sequence on each run; another value makes the draws repeatable.
    void Seed() { rng.seed(settings.seed != 0 ? settings.seed : std::random_device{}()); }
    double Draw01() { return std::uniform_real_distribution<double>(0, 1)(rng); }
    // A load succeeds when the unit id is set and the fill draw says so.
    bool DrawFill() { return Draw01() < settings.fill; }
    // Amounts are in millionths of the currency unit, so 4000 stands for 0.004 USD. Both bounds
    // can be drawn.
    int64_t DrawMicros(AdFormat format) {
        int64_t lo = 200, hi = 800;  // a banner impression is worth a fraction of a cent
        switch (format) {
            case AdFormat::Banner:
                break;
            case AdFormat::Interstitial:
                lo = 4000, hi = 15000;
                break;
            case AdFormat::Rewarded:
                lo = 8000, hi = 30000;
                break;
            case AdFormat::RewardedInterstitial:
                lo = 6000, hi = 20000;
                break;
            case AdFormat::AppOpen:
                lo = 3000, hi = 10000;
                break;
        }
        return std::uniform_int_distribution<int64_t>(lo, hi)(rng);
    }
    AdValue DrawValue(AdFormat format) {
        return AdValue{DrawMicros(format), "USD", AdPrecision::Estimated};
    }
    // The number runs from 0 to 999999 without padding and may repeat, so do not use the id as a
    // unique key.
    AdResponseInfo DrawResponse() {
        return AdResponseInfo{"sandbox-" + std::to_string(rng() % 1000000),
                              SandboxAdNetwork::kAdapterClassName};
    }

    // The delay is in seconds. Callers pass nullptr for the half they do not need.
    void Schedule(double delay, std::function<void()> onMain, std::function<void()> onWorker) {
        queue->Schedule(delay, std::move(onMain), std::move(onWorker));
    }
    // A card on screen keeps frames coming too.
    void EnsureHook(const std::shared_ptr<Core>& self) {
        // The Core owns the queue, so a strong pointer in a test that the queue keeps would form a
        // cycle, and neither would be freed.
        std::weak_ptr<Core> weak = self;
        queue->EnsureHook(queue, [weak] {
            auto core = weak.lock();
            return core && core->cardRoot;
        });
    }
};

namespace {

using Core = SandboxAdNetwork::Core;

AdError NoFill() {
    return AdError{3, "No fill."};
}
AdError InvalidUnit() {
    return AdError{1, "Invalid ad unit id: it is empty."};
}

// The change is queued on the dispatcher, so the game is not yet paused when this returns. Whether
// the engine exists is checked when the step runs, since it may have gone by then.
void PauseGame(bool paused) {
    MainThreadDispatcher::Instance().Enqueue([paused] {
        if (Engine::Exists()) Engine::Get().SetPaused(paused);
    });
}

// ---- full-screen ads -----------------------------------------------------------------------

class SandboxFullScreenAd : public FullScreenAd,
                            public std::enable_shared_from_this<SandboxFullScreenAd> {
  public:
    // The normal path is Idle, Loading, Loaded, Showing, Used. A failed load goes back to Idle, so
    // the same object can try again; after Used a new object is needed. Destroyed can be entered
    // from each state and is not left again.
    enum class State { Idle, Loading, Loaded, Showing, Used, Destroyed };

    SandboxFullScreenAd(std::weak_ptr<Core> core, AdFormat format, std::string unitId)
        : core_(std::move(core)), format_(format), unitId_(std::move(unitId)) {}

    AdFormat format() const override { return format_; }
    const std::string& adUnitId() const override { return unitId_; }
    bool IsLoaded() const override { return state_ == State::Loaded; }
    AdResponseInfo GetResponseInfo() const override { return info_; }

    // The result is drawn at once and merely delivered after the latency. The call is ignored
    // unless the ad is Idle, which covers a load in flight, a loaded ad and a used one.
    void Load(const AdRequest&) override {
        auto core = core_.lock();
        if (!core || state_ != State::Idle) return;
        state_ = State::Loading;
        bool valid = !unitId_.empty();
        // An empty id skips the fill draw and fails for certain; valid is kept so that the handler
        // can be told which of the two errors it was.
        bool ok = valid && core->DrawFill();
        AdResponseInfo info = core->DrawResponse();
        // The queued steps do not keep the ad alive. If the game drops its last pointer before the
        // answer, no handler runs.
        std::weak_ptr<SandboxFullScreenAd> weak = weak_from_this();
        core->Schedule(
            core->settings.latency,
            [weak, ok, info] {
                // Destroy may have come during the wait. Without the state check this step would
                // turn a destroyed ad back into a loaded one.
                if (auto self = weak.lock(); self && self->state_ == State::Loading) {
                    self->state_ = ok ? State::Loaded : State::Idle;
                    if (ok) self->info_ = info;
                }
            },
            [weak, ok, valid] {
                auto self = weak.lock();
                if (!self || self->state_ == State::Destroyed) return;
                // The state was settled in the main-thread step before, so IsLoaded() is already
                // true inside onLoaded, and the ad is back to Idle inside onFailedToLoad.
                if (ok) {
                    if (self->onLoaded) self->onLoaded();
                } else if (self->onFailedToLoad) {
                    self->onFailedToLoad(valid ? NoFill() : InvalidUnit());
                }
            });
    }

    void Show() override {
        auto core = core_.lock();
        if (!core) return;
        // The reasons are tested in order and the first one found is reported. A refusal leaves
        // the state alone, so a loaded ad turned down because another is on screen can still be
        // shown later.
        std::string problem;
        if (state_ != State::Loaded) {
            problem = "The ad is not ready to be shown.";
        } else if (core->showing) {
            problem = "Another full-screen ad is already showing.";
        } else if (!Engine::Exists()) {
            problem = "There is no screen to show the ad on.";
        }
        std::weak_ptr<SandboxFullScreenAd> weak = weak_from_this();
        if (!problem.empty()) {
            // The refusal takes the same road as the other events, so onFailedToShow is also
            // called on a worker thread.
            core->Schedule(0, nullptr, [weak, problem] {
                if (auto self = weak.lock();
                    self && self->state_ != State::Destroyed && self->onFailedToShow)
                    self->onFailedToShow(AdError{4, problem});
            });
            return;
        }
        state_ = State::Showing;
        // The card's handlers hold the ad weakly. Without this strong pointer, a game that drops
        // its own during the show would leave a card whose close button does nothing and a game
        // that stays paused.
        core->showing = shared_from_this();

        View* root =
            Engine::Get().scenes().dontDestroyScene().CreateRoot(SandboxAdNetwork::kCardRoot);
        Canvas* canvas = root->AddComponent<Canvas>();
        canvas->sortingOrder = SandboxAdNetwork::kCardSortingOrder;
        const SandboxAdCard::Product& product =
            SandboxAdCard::ProductAt(core->rng() % SandboxAdCard::ProductCount());
        SandboxAdCard* card = SandboxAdCard::Build(
            root, format_, unitId_, product, core->settings.countdown, core->settings.autoClose);
        core->cardRoot = root;
        bool rewarded = format_ == AdFormat::Rewarded || format_ == AdFormat::RewardedInterstitial;
        // The reward is earned when the countdown ends, not when the card closes. A card closed
        // early stops counting, so this does not run and no reward is given. For the other formats
        // the end of the countdown has no event.
        card->onCountdownDone = [weak, rewarded] {
            auto self = weak.lock();
            if (!self || !rewarded) return;
            if (auto c = self->core_.lock())
                c->Schedule(0, nullptr, [weak] {
                    if (auto s = weak.lock();
                        s && s->state_ != State::Destroyed && s->onUserEarnedReward)
                        s->onUserEarnedReward(AdReward{"coins", 10});
                });
        };
        // A tap is only reported; the card stays open, its countdown goes on and the game stays
        // paused.
        card->onInstallTapped = [weak] {
            auto self = weak.lock();
            auto c = self ? self->core_.lock() : nullptr;
            if (!c) return;
            c->Schedule(0, nullptr, [weak] {
                if (auto s = weak.lock();
                    s && s->state_ != State::Destroyed && s->onLeftApplication)
                    s->onLeftApplication();
            });
        };
        // Both the close button and the auto close end here, since both go through the card's
        // Close.
        card->onClose = [weak] {
            if (auto self = weak.lock()) self->FinishShow(true);
        };

        // The SDK pauses the app under its ad activity; the game hears it as a pause.
        PauseGame(true);
        // Drawn here rather than in the worker step because the generator belongs to the main
        // thread. One step then calls onOpening and onPaid, which fixes their order.
        AdValue value = core->DrawValue(format_);
        core->Schedule(0, nullptr, [weak, value] {
            auto self = weak.lock();
            if (!self || self->state_ == State::Destroyed) return;
            if (self->onOpening) self->onOpening();
            if (self->onPaid) self->onPaid(value);
        });
    }

    void Destroy() override {
        // This must come before the state changes: FinishShow does nothing unless the ad is
        // Showing, so in the other order the card would stay up and the game paused. The game
        // asked for this end itself, so onClosed is not called, but the pause is still lifted.
        if (state_ == State::Showing) FinishShow(false);
        state_ = State::Destroyed;
    }

  private:
    // The card goes away; with `notify`, the game hears onClosed and then the resume.
    void FinishShow(bool notify) {
        auto core = core_.lock();
        if (!core || state_ != State::Showing) return;
        // Leaving Showing first makes a second call return at the check above, so the card is
        // taken down and the game resumed once per show.
        state_ = State::Used;
        if (View* root = core->cardRoot.get()) ds::Destroy(root);
        core->cardRoot = nullptr;
        // The move also empties core->showing, so another ad may be shown from here on, even
        // before onClosed has run.
        std::shared_ptr<FullScreenAd> keep = std::move(core->showing);  // alive for the events
        if (!notify) {
            PauseGame(false);
            return;
        }
        std::weak_ptr<SandboxFullScreenAd> weak = weak_from_this();
        // The ad can be locked here even if the game let go of it, because the resume step queued
        // behind this one holds keep.
        core->Schedule(0, nullptr, [weak] {
            if (auto self = weak.lock(); self && self->state_ != State::Destroyed && self->onClosed)
                self->onClosed();
        });
        // Queued after the game's own closed step, so the game knows the ad was its own when the
        // resume arrives.
        core->Schedule(
            0, [keep] { PauseGame(false); }, nullptr);
    }

    // Weak, so that an ad the game still holds does not keep the shared state alive after the
    // network is gone.
    std::weak_ptr<Core> core_;
    AdFormat format_;
    std::string unitId_;
    // Atomic because the main thread changes it while handler steps read it on a worker.
    std::atomic<State> state_{State::Idle};
    // Empty until a load succeeds. It is filled before onLoaded runs, so the handler can read it
    // through GetResponseInfo.
    AdResponseInfo info_;
};

// ---- banner --------------------------------------------------------------------------------

class SandboxBannerView : public BannerView,
                          public std::enable_shared_from_this<SandboxBannerView> {
  public:
    SandboxBannerView(std::weak_ptr<Core> core, std::string unitId, AdSize size,
                      AdPosition position)
        : core_(std::move(core)), unitId_(std::move(unitId)), size_(size), position_(position) {}
    // Dropping the last pointer also takes the bar off the screen, even without a call to Destroy.
    ~SandboxBannerView() override {
        if (View* v = root_.get()) ds::Destroy(v);
    }

    // Unlike a full-screen ad, a banner may be loaded again once the last answer is in. Each
    // success reports onLoaded and onPaid again, while a bar already on screen is kept. Calls
    // during a load or after Destroy are ignored.
    void Load(const AdRequest&) override {
        auto core = core_.lock();
        if (!core || loading_ || destroyed_) return;
        loading_ = true;
        bool valid = !unitId_.empty();
        bool ok = valid && core->DrawFill();
        AdValue value = core->DrawValue(AdFormat::Banner);
        AdResponseInfo info = core->DrawResponse();
        std::weak_ptr<SandboxBannerView> weak = weak_from_this();
        core->Schedule(
            core->settings.latency,
            [weak, ok, info] {
                auto self = weak.lock();
                if (!self || self->destroyed_) return;
                // Cleared on failure as well as on success, and before the handlers run, so a
                // failed banner can be loaded again.
                self->loading_ = false;
                if (ok) {
                    self->info_ = info;
                    // The bar and its height are ready before onLoaded runs, so the handler can
                    // already ask for GetHeightInPixels.
                    self->Appear();
                }
            },
            [weak, ok, valid, value] {
                auto self = weak.lock();
                if (!self || self->destroyed_) return;
                if (!ok) {
                    if (self->onFailedToLoad)
                        self->onFailedToLoad(valid ? NoFill() : InvalidUnit());
                    return;
                }
                if (self->onLoaded) self->onLoaded();
                if (self->onPaid) self->onPaid(value);
            });
    }

    void Show() override {
        // The wish is remembered as well as applied, because the bar may not exist yet: after Hide
        // during a load, Appear builds the bar switched off, and Show later turns it on.
        hidden_ = false;
        if (View* v = root_.get()) v->SetActive(true);
    }
    void Hide() override {
        hidden_ = true;
        if (View* v = root_.get()) v->SetActive(false);
    }
    void Destroy() override {
        // The flag stays set, so answers still in the queue find it and return without building a
        // bar or calling a handler.
        destroyed_ = true;
        if (View* v = root_.get()) ds::Destroy(v);
        root_ = nullptr;
    }
    // Stays 0 until a load has succeeded.
    float GetHeightInPixels() const override { return heightPixels_; }
    const std::string& adUnitId() const override { return unitId_; }
    AdResponseInfo GetResponseInfo() const override { return info_; }

  private:
    void Appear() {
        auto core = core_.lock();
        // Sizes are in points of 1/160 inch. A screen that reports no density counts as 160 dpi,
        // where one point is one pixel. A height of 50 gives 100 pixels at 320 dpi.
        float dpi = Screen::dpi() > 0 ? Screen::dpi() : 160.0f;
        heightPixels_ = std::round(static_cast<float>(size_.height) * dpi / 160.0f);
        // Checked after the height is set, so the height is known even without an engine to draw
        // the bar. An existing root means a repeated load, and a second bar would cover the first.
        if (!core || !Engine::Exists() || root_) return;
        View* root =
            Engine::Get().scenes().dontDestroyScene().CreateRoot(SandboxAdNetwork::kBannerRoot);
        Canvas* canvas = root->AddComponent<Canvas>();
        canvas->sortingOrder = SandboxAdNetwork::kBannerSortingOrder;
        const SandboxAdCard::Product& product =
            SandboxAdCard::ProductAt(core->rng() % SandboxAdCard::ProductCount());
        SandboxBannerBar* bar =
            SandboxBannerBar::Build(root, position_, heightPixels_, product.name);
        std::weak_ptr<SandboxBannerView> weak = weak_from_this();
        bar->onTapped = [weak] {
            auto self = weak.lock();
            auto c = self ? self->core_.lock() : nullptr;
            if (!c) return;
            // The ad's page opens and, in the sandbox, closes again at once.
            c->Schedule(0, nullptr, [weak] {
                // Both handlers run in one step, so onClosed follows onOpening directly. The game
                // is not paused for a banner tap.
                auto s = weak.lock();
                if (!s || s->destroyed_) return;
                if (s->onOpening) s->onOpening();
                if (s->onClosed) s->onClosed();
            });
        };
        root_ = root;
        // Applies a Hide that was called before there was a bar to switch off.
        if (hidden_) root->SetActive(false);
    }

    std::weak_ptr<Core> core_;
    std::string unitId_;
    AdSize size_;
    AdPosition position_;
    std::atomic<bool> loading_{false}, destroyed_{false};
    bool hidden_ = false;
    float heightPixels_ = 0;
    AdResponseInfo info_;
    Ref<View> root_;
};

}  // namespace

// ---- the network ---------------------------------------------------------------------------

SandboxAdNetwork::SandboxAdNetwork(SandboxAdSettings settings) : core_(std::make_shared<Core>()) {
    // The settings must be in place first, since Seed reads the seed from them.
    core_->settings = settings;
    core_->Seed();
}

SandboxAdNetwork::~SandboxAdNetwork() {
    // An ad still on screen can no longer close itself, because FinishShow returns when the Core
    // is gone. Its card is therefore removed here, and the pause that Show asked for is lifted.
    if (View* root = core_->cardRoot.get()) {
        ds::Destroy(root);
        PauseGame(false);
    }
}

SandboxAdSettings SandboxAdNetwork::SettingsFromDataFolder() {
    // Starts from the default settings, so a value that loading does not set keeps its default.
    SandboxAdSettings s;
    LoadAdsFile(SandboxAdSettings::DefaultFile(), s);
    return s;
}

const SandboxAdSettings& SandboxAdNetwork::settings() const {
    return core_->settings;
}

void SandboxAdNetwork::SetSettings(const SandboxAdSettings& settings) {
    // Compared before the settings are overwritten. With an unchanged seed the sequence runs on,
    // so altering the fill in mid-session does not start the draws over.
    bool reseed = settings.seed != core_->settings.seed;
    core_->settings = settings;
    if (reseed) core_->Seed();
}

bool SandboxAdNetwork::IsShowingFullScreen() const {
    // Turns false as soon as the card is taken down, so it is already false when onClosed runs.
    return core_->showing != nullptr;
}

void SandboxAdNetwork::Initialize(std::function<void()> done) {
    // The hook comes first so that the queued answer has something to deliver it. There is nothing
    // else to start, and done may be empty.
    core_->EnsureHook(core_);
    Log::Info("ad sandbox: fill {}, latency {} s, countdown {} s{}", core_->settings.fill,
              core_->settings.latency, core_->settings.countdown,
              core_->settings.autoClose ? ", closes by itself" : "");
    core_->Schedule(0, nullptr, [done = std::move(done)] {
        if (done) done();
    });
}

// Handlers are called on worker threads; this is how they get work back to the main thread.
void SandboxAdNetwork::RunOnMainThread(std::function<void()> fn) {
    MainThreadDispatcher::Instance().Enqueue(std::move(fn));
}

std::shared_ptr<BannerView> SandboxAdNetwork::CreateBanner(const std::string& adUnitId,
                                                           const AdSize& size,
                                                           AdPosition position) {
    // Asked for again here and in CreateAd, so ads made without a call to Initialize get their
    // answers too.
    core_->EnsureHook(core_);
    return std::make_shared<SandboxBannerView>(core_, adUnitId, size, position);
}

std::shared_ptr<FullScreenAd> SandboxAdNetwork::CreateAd(AdFormat format,
                                                         const std::string& adUnitId) {
    core_->EnsureHook(core_);
    // A banner is another type with its own interface, so this cannot return one. The caller gets
    // a usable interstitial instead of a null pointer.
    if (format == AdFormat::Banner) {
        Log::Error("ad sandbox: a banner is made with CreateBanner; made an interstitial instead");
        format = AdFormat::Interstitial;
    }
    return std::make_shared<SandboxFullScreenAd>(core_, format, adUnitId);
}

// The orientation is ignored: the card is laid out the same way for each.
std::shared_ptr<FullScreenAd> SandboxAdNetwork::CreateAppOpenAd(const std::string& adUnitId,
                                                                AdOrientation) {
    return CreateAd(AdFormat::AppOpen, adUnitId);
}

AdSize SandboxAdNetwork::AnchoredAdaptiveBannerSize(int widthPoints) const {
    float dpi = Screen::dpi() > 0 ? Screen::dpi() : 160.0f;
    // Converts pixels to points, so 1600 pixels at 320 dpi are 800 points.
    float screenHeightPoints = static_cast<float>(Screen::height()) * 160.0f / dpi;
    int height = static_cast<int>(std::lround(static_cast<float>(widthPoints) / 6.4f));
    int cap = std::min(90, static_cast<int>(screenHeightPoints * 0.15f));
    // The floor of 50 is applied last, so it wins over the cap. On a screen 800 points high the
    // cap is 90: a width of 360 gives 56, and 768 gives 120, cut to 90. At 300 points high the cap
    // is about 45, and the result is 50.
    height = std::max(50, std::min(height, cap));
    return AdSize{widthPoints, height, true};
}

AdUnitIds SandboxAdNetwork::TestAdUnitIds() const {
    // Load refuses just the empty id, so these are accepted like any other text, and the fill
    // setting decides the rest.
    return AdUnitIds{"sandbox-app~0000000001",        "sandbox/banner",
                     "sandbox/interstitial",          "sandbox/rewarded",
                     "sandbox/rewarded_interstitial", "sandbox/app_open"};
}

}  // namespace ds
