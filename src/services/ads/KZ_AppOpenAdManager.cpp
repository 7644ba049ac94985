/*
 * Takes an app-open ad through load, show and reload. RequestAndLoadAppOpenAd parks the ad in
 * pendingAd_, OnAdLoaded moves it to appOpenAd, ShowAppOpenAd presents it, and OnDismissed
 * destroys it, sets the next allowed time and requests another. firstShowed separates the launch
 * step, whose outcome may start the game, from later shows. The load and close callbacks reach the
 * manager through a weak handle on self_, so they do nothing once it is gone.
 */
#include "services/ads/KZ_AppOpenAdManager.h"

#include "core/KZ_SceneType.h"
#include "core/KZ_ServiceData.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/GameServices.h"
#include "platform/services/ads/AdServices.h"
#include "services/KZ_AnalyticsEventManager.h"
#include "services/KZ_MainThreadDispatcher.h"
#include "services/ads/KZ_AdsHooks.h"

namespace {
float Now() {
    return static_cast<float>(ds::Time::time());
}

void StartGame() {
    if (auto& fn = KZ_AdsHooks::hooks().startGame) fn();
}
}  // namespace

// self_ holds a plain pointer to this object without owning it, so a callback can ask whether the
// manager still exists without prolonging its life.
KZ_AppOpenAdManager::KZ_AppOpenAdManager(std::string unitId, std::shared_ptr<ds::AdNetwork> network)
    : adUnitId(std::move(unitId)),
      network_(network ? std::move(network) : ds::AdServices::Get().network),
      self_(std::make_shared<KZ_AppOpenAdManager*>(this)) {}

// The pointer is cleared before the ads are destroyed, so a callback that Destroy might set off
// reads null and leaves the dying manager alone.
KZ_AppOpenAdManager::~KZ_AppOpenAdManager() {
    *self_ = nullptr;
    if (appOpenAd) appOpenAd->Destroy();
    if (pendingAd_) pendingAd_->Destroy();
}

bool KZ_AppOpenAdManager::InSplashScene() {
    // With no engine or no active scene the answer is false, and a failed load then does not start
    // the game.
    if (!ds::Engine::Exists()) return false;
    ds::Scene* scene = ds::Engine::Get().scenes().GetActiveScene();
    return scene && scene->buildIndex() == KZ_SceneType::splash;
}

void KZ_AppOpenAdManager::RequestAndLoadAppOpenAd() {
    std::shared_ptr<ds::FullScreenAd> ad =
        network_->CreateAppOpenAd(adUnitId, ds::AdOrientation::Portrait);
    Weak weak = self_;
    // Weak because the ad holds this handler; a strong capture would make the ad keep itself
    // alive.
    std::weak_ptr<ds::FullScreenAd> weakAd = ad;
    ad->onLoaded = [weak, weakAd] {
        KZ_MainThreadDispatcher::Enqueue([weak, weakAd] {
            // Checked when the queued task runs, not when it is queued, because the manager or the
            // ad may go away in between.
            auto alive = weak.lock();
            auto a = weakAd.lock();
            if (alive && *alive && a) (*alive)->OnAdLoaded(a);
        });
    };
    ad->onFailedToLoad = [weak](const ds::AdError& e) {
        std::string message = e.message;  // kept before the hop to the main thread
        KZ_MainThreadDispatcher::Enqueue([weak, message] {
            auto alive = weak.lock();
            if (alive && *alive) (*alive)->OnAdFailedToLoad(message);
        });
    };
    // Held until the answer; a newer request replaces an older one.
    pendingAd_ = ad;
    // Load comes last, so the handlers and pendingAd_ are in place even if the answer arrives at
    // once.
    ad->Load(CreateAdRequest());
}

void KZ_AppOpenAdManager::OnAdFailedToLoad(const std::string& message) {
    if (pendingAd_) pendingAd_.reset();
    KZ_AdsHooks::Analytics()->LogAdOpenLoadFailed(message);
    // On the splash scene the game may be waiting for this ad, so a failure lets it start;
    // elsewhere the failure is only logged.
    if (InSplashScene()) StartGame();
}

void KZ_AppOpenAdManager::OnAdLoaded(std::shared_ptr<ds::FullScreenAd> ad) {
    // The comparison keeps a late answer from a replaced ad from clearing the newer request.
    if (pendingAd_ == ad) pendingAd_.reset();
    appOpenAd = ad;
    KZ_AnalyticsEventManager* analytics = KZ_AdsHooks::Analytics();
    std::string unit = adUnitId;
    std::string network = network_->ShortName();
    // Unit and network names are captured by value, so the report never touches the manager,
    // whichever thread delivers it.
    ad->onPaid = [analytics, unit, network](const ds::AdValue& v) {
        try {
            const char* precision = ds::AdPrecisionName(v.precision);
            analytics->LogPaidAdImpression(v.valueMicros, v.currencyCode, precision, unit, network);
            ds::Log::Info(
                "HandleAdPaidEvent received with ad value (in micros):{}, precision: {}, "
                "currency:{} from ad network adapter",
                v.valueMicros, precision, v.currencyCode);
            if (auto attribution = ds::GameServices::Get().attribution) {
                ds::AdRevenue revenue;
                revenue.networkName = network;
                revenue.mediationNetwork = network;
                // Micros are millionths: 2500000 becomes 2.5.
                revenue.revenue = static_cast<double>(v.valueMicros) / 1000000.0;
                revenue.currency = "USD";
                revenue.extra = {{"ad_type", "app_open_ad"}};
                attribution->ReportAdRevenue(revenue);
            }
        } catch (...) {
            // A revenue report must never take the ad down with it.
        }
    };
    // While the launch step is open, a load has three outcomes. A running game ends the step and
    // keeps the ad for a later resume; removed ads start the game and return before the success
    // event; otherwise the ad is shown right away.
    if (!firstShowed) {
        auto& started = KZ_AdsHooks::hooks().isGameStarted;
        if (started && started()) {
            firstShowed = true;  // the game is already running: no launch ad
        } else if (KZ_ServiceData::noAds()) {
            nextTimeShow = kNever;
            StartGame();
            return;
        } else {
            ShowAppOpenAd();
        }
    }
    analytics->LogAdOpenLoadSuccess();
}

void KZ_AppOpenAdManager::ShowAppOpenAd() {
    if (isShowingAppOpenAd || !appOpenAd) return;
    // nextTimeShow starts at -1, so the first show passes; kNever lies far beyond any real game
    // time and blocks the rest.
    if (Now() < nextTimeShow) return;
    if (KZ_ServiceData::noAds()) {
        nextTimeShow = kNever;
        return;
    }
    Weak weak = self_;
    // Weak: the network holds the ad, which holds these handlers.
    std::weak_ptr<ds::AdNetwork> weakNetwork = network_;
    // The atomic flag is cleared right where the network reports the close. The rest waits for the
    // main thread, since OnDismissed changes plain members that other main-thread steps use.
    appOpenAd->onClosed = [weak, weakNetwork] {
        if (auto alive = weak.lock(); alive && *alive) (*alive)->isShowingAppOpenAd = false;
        auto network = weakNetwork.lock();
        if (!network) return;
        network->RunOnMainThread([weak] {
            auto alive = weak.lock();
            if (alive && *alive) (*alive)->OnDismissed();
        });
    };
    appOpenAd->onFailedToShow = [weak, weakNetwork](const ds::AdError&) {
        if (auto alive = weak.lock(); alive && *alive) (*alive)->isShowingAppOpenAd = false;
        auto network = weakNetwork.lock();
        if (!network) return;
        network->RunOnMainThread([weak] {
            auto alive = weak.lock();
            if (alive && *alive) (*alive)->OnFailedToPresent();
        });
    };
    appOpenAd->onOpening = [weak] {
        if (auto alive = weak.lock(); alive && *alive) (*alive)->isShowingAppOpenAd = true;
    };
    // Called after all three handlers are set, so an immediate opening or failure is not missed.
    appOpenAd->Show();
    KZ_AdsHooks::Analytics()->LogAdOpenShow();
}

void KZ_AppOpenAdManager::OnDismissed() {
    ds::Log::Info("AppOpenAd dismissed.");
    if (appOpenAd) appOpenAd->Destroy();
    appOpenAd.reset();
    if (!firstShowed) {
        StartGame();
        firstShowed = true;
    }
    // Counted from the dismissal, not the opening: closed at 50 s with a step of 20, the next ad
    // may show from 70 s. The reload starts now, and OnAdLoaded just keeps that ad because
    // firstShowed is already true.
    nextTimeShow = Now() + showTimeStepSecond;
    RequestAndLoadAppOpenAd();
}

// Requests no replacement, so appOpenAd stays null and ShowAppOpenAd returns at its first test
// until another load is asked for.
void KZ_AppOpenAdManager::OnFailedToPresent() {
    if (appOpenAd) appOpenAd->Destroy();
    appOpenAd.reset();
}
