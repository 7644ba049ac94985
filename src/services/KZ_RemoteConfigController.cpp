/*
 * Fetches remote settings and applies them on the main thread. The constructor has the analytics
 * platform checked; if it is available, OnPlatformChecked starts the fetch, whose result goes
 * through UpdateData into a queued ApplyStep. That step reads one key after another, from the
 * service after a successful fetch or from local preferences after a failed one, and refused
 * values leave the current ones in place. Fetched texts are saved to preferences, so a later
 * failed fetch falls back on them. Callbacks that use the controller first check a weak pointer to
 * alive_, which expires with it.
 */
#include "services/KZ_RemoteConfigController.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <vector>

#include "core/KZ_GameData.h"
#include "core/KZ_Keyname.h"
#include "core/KZ_ServiceData.h"
#include "platform/log/Log.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/services/GameServices.h"
#include "services/KZ_AnalyticsEventManager.h"
#include "services/KZ_MainThreadDispatcher.h"
#include "services/KZ_SocialEventManager.h"

using ds::Log;

namespace {

// Pacing numbers are seconds or levels; a day of seconds and a hundred thousand levels are far
// beyond anything meaningful, and keep the ad timers' arithmetic away from overflow.
constexpr int kMaxSeconds = 365 * 86400;
constexpr int kMaxCount = 1000000;
constexpr int kMaxLevel = 100000;

// Returns a view into the caller's text, so that text must outlive the result. Text of nothing but
// blanks comes back empty.
std::string_view Trim(std::string_view s) {
    auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

std::string Quoted(const std::string& s) {
    return "\"" + Log::Shown(s, 80) + "\"";  // a refused config text can be long
}

}  // namespace

// One set shared by all controllers, created on first use. A setter may be empty, so ApplyStep
// tests each one before calling it.
KZ_RemoteConfigController::Targets& KZ_RemoteConfigController::targets() {
    static Targets t;
    return t;
}

KZ_RemoteConfigController::KZ_RemoteConfigController(RemoteConfigData& configData,
                                                     KZ_AnalyticsEventManager* analytics)
    : remoteConfigData(configData), analytics_(analytics) {
    std::shared_ptr<ds::AnalyticsService> platform = ds::GameServices::Get().analytics;
    if (!platform) {
        OnPlatformChecked(false, "no analytics service");
        return;
    }
    // The check may answer after the controller is gone; the expired pointer then ends the
    // callback before `this` is touched.
    std::weak_ptr<char> alive = alive_;
    platform->CheckAndFixDependencies([this, alive](ds::DependencyStatus status) {
        if (alive.expired()) return;
        OnPlatformChecked(status == ds::DependencyStatus::Available,
                          ds::AnalyticsService::StatusName(status));
    });
}

KZ_RemoteConfigController::~KZ_RemoteConfigController() = default;

void KZ_RemoteConfigController::OnPlatformChecked(bool available, const char* status) {
    if (!available) {
        Log::Error(
            "remote config: the analytics platform is unavailable ({}); built-in values only",
            status);
        // Leaves before the fetch, the first-open event and the push subscription, and
        // isInitialized isn't set.
        return;
    }
    FetchDataConfig([this, alive = std::weak_ptr<char>(alive_)](bool ok) {
        if (!alive.expired()) UpdateData(ok);
    });
    // Set as soon as the fetch has been requested, so it doesn't mean that values have arrived;
    // appliedOnce tells that a step has been applied.
    isInitialized = true;

    KZ_MainThreadDispatcher::Enqueue([this, alive = std::weak_ptr<char>(alive_)] {
        // The played flag is read and set within one main-thread task, so once it is set, later
        // checks leave here and the first-open event isn't logged again.
        if (alive.expired() || KZ_ServiceData::playedGame()) return;
        if (analytics_) analytics_->LogCampaignFirstOpen();
        if (KZ_SocialEventManager::instance) {
            KZ_SocialEventManager::instance->LogEvent("campaign_first_open");
        }
        KZ_ServiceData::SetPlayedGame(true);
    });

    if (std::shared_ptr<ds::PushService> push = ds::GameServices::Get().push) {
        push->Subscribe(
            [](const std::string& token) { Log::Info("Received Registration Token: " + token); },
            [](const std::string& from) { Log::Info("Received a new message from: " + from); });
    }
}

// Works in two stages, fetch and then activate, and reports true only after activation has called
// back, whatever that callback's own flag says. Without a service, or when the fetch status isn't
// Success, the handler gets false and nothing is activated. The handler may be empty.
void KZ_RemoteConfigController::FetchDataConfig(std::function<void(bool)> completionHandler) {
    std::shared_ptr<ds::RemoteConfigService> service = ds::GameServices::Get().remoteConfig;
    if (!service) {
        Log::Info("Faild.");
        if (completionHandler) completionHandler(false);
        return;
    }
    service->Fetch(0, [service, completionHandler](bool completed) {
        Log::Info(completed ? "Completed." : "Faild.");
        // The service's status decides the outcome; the `completed` flag only picks the log line.
        // The lambda holds the service pointer, which keeps the service alive until the answer
        // comes.
        if (service->LastFetchStatus() != ds::FetchStatus::Success) {
            if (completionHandler) completionHandler(false);
            return;
        }
        service->Activate([completionHandler](bool) {
            if (completionHandler) completionHandler(true);
        });
    });
}

// Moves the work to the main thread, where ApplyStep can change game settings and call the
// setters. The controller can be destroyed while the task waits in the queue, so it is checked
// again there.
void KZ_RemoteConfigController::UpdateData(bool isSuccess) {
    KZ_MainThreadDispatcher::Enqueue([this, alive = std::weak_ptr<char>(alive_), isSuccess] {
        if (!alive.expired()) ApplyStep(isSuccess);
    });
}

// After a successful fetch the text comes from the service and defaultValue plays no part, so a
// missing service gives an empty string. After a failed one it comes from preferences, with
// defaultValue for a key that isn't stored.
std::string KZ_RemoteConfigController::GetConfigValue(bool isSuccess, const std::string& key,
                                                      const std::string& defaultValue) {
    std::string value;
    if (isSuccess) {
        std::shared_ptr<ds::RemoteConfigService> service = ds::GameServices::Get().remoteConfig;
        if (service) value = service->GetString(key);
    } else {
        value = ds::PrefsStore::Default().GetString(key, defaultValue);
    }
    if (isSuccess) {
        // Saves the raw text before anyone has parsed it, so a later read from preferences has to
        // pass the same checks again. The task copies key and value and doesn't use the
        // controller, so it needs no alive check.
        KZ_MainThreadDispatcher::Enqueue(
            [key, value] { ds::PrefsStore::Default().SetString(key, value); });
    }
    return value;
}

// Calls onComplete only with a number that parsed and lies in lo..hi, both included, and does so
// before returning. Blank text ends quietly; bad text or a number outside the range is logged.
// With a range of 0..100000, " 45 " is passed on as 45, while "-1" and "4.5" are refused.
void KZ_RemoteConfigController::TryParseIntData(bool isSuccess, const std::string& keyConfig,
                                                const std::string& defaultData,
                                                std::function<void(int)> onComplete, int lo,
                                                int hi) {
    std::string text = GetConfigValue(isSuccess, keyConfig, defaultData);
    if (Trim(text).empty()) return;  // not defined remotely: nothing to refuse
    int v = 0;
    if (!ParseInt(text, v)) {
        Log::Error("remote config: refused {} = {} (not a whole number); keeping the current value",
                   keyConfig, Quoted(text));
        return;
    }
    if (v < lo || v > hi) {
        Log::Error(
            "remote config: refused {} = {} (out of range {}..{}); keeping the current value",
            keyConfig, v, lo, hi);
        return;
    }
    if (onComplete) onComplete(v);
}

// Follows the same path as the whole-number version but has no range: any finite number is passed
// on.
void KZ_RemoteConfigController::TryParseFloatData(bool isSuccess, const std::string& keyConfig,
                                                  const std::string& defaultData,
                                                  std::function<void(float)> onComplete) {
    std::string text = GetConfigValue(isSuccess, keyConfig, defaultData);
    if (Trim(text).empty()) return;
    float v = 0;
    if (!ParseFloat(text, v)) {
        Log::Error("remote config: refused {} = {} (not a number); keeping the current value",
                   keyConfig, Quoted(text));
        return;
    }
    if (onComplete) onComplete(v);
}

// The whole trimmed text must be one decimal int: " +12 " gives 12, while "12a", "1.5" and the too
// large "3000000000" fail. `out` is written only on success.
bool KZ_RemoteConfigController::ParseInt(std::string_view text, int& out) {
    std::string_view s = Trim(text);
    bool plus = !s.empty() && s.front() == '+';
    if (plus) s.remove_prefix(1);
    // from_chars doesn't accept a plus sign, so one is stripped above. Without the second test
    // "+-5" would then pass as -5.
    if (s.empty() || (plus && s.front() == '-')) return false;
    int v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v, 10);
    if (ec != std::errc() || end != s.data() + s.size()) return false;
    out = v;
    return true;
}

// Accepts exponents, so "1e3" gives 1000. The decimal mark is a point whatever the locale, so
// "1,5" stops at the comma and fails.
bool KZ_RemoteConfigController::ParseFloat(std::string_view text, float& out) {
    std::string_view s = Trim(text);
    bool plus = !s.empty() && s.front() == '+';
    if (plus) s.remove_prefix(1);
    if (s.empty() || (plus && s.front() == '-')) return false;
    float v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // from_chars also reads "inf" and "nan" successfully, so those have to be turned away by the
    // finite test.
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return false;
    out = v;
    return true;
}

// Applies the economy record, which arrives as one JSON text. Empty text leaves configValues
// alone, and so does text that isn't a JSON object, which is logged as well.
void KZ_RemoteConfigController::ApplyConfigValues(bool isSuccess) {
    std::string json = GetConfigValue(isSuccess, KEYNAME_CONFIG_VALUES, "");
    if (!json.empty()) {
        std::vector<KZ_ConfigValues::Refusal> refused;
        std::string error;
        if (std::optional<KZ_ConfigValues> read =
                KZ_ConfigValues::FromJson(json, &refused, &error)) {
            // Replaces the whole record, so a member that is left out or refused returns to its
            // built-in default, not to its previous value: {"wish_price":300} also sets spin_price
            // back to 500.
            configValues = std::move(*read);
            for (const KZ_ConfigValues::Refusal& r : refused) {
                Log::Error("remote config: refused config_values.{} ({}); keeping the default",
                           r.key, r.reason);
            }
        } else {
            Log::Error("remote config: refused config_values ({}); keeping the current values",
                       error);
        }
    }
    Log::Info("config_configValues: " + Log::Shown(json));
}

// Runs after failed fetches too, since the keys can then be answered from preferences. Each key
// stands alone: a refused one doesn't stop those after it.
void KZ_RemoteConfigController::ApplyStep(bool isSuccess) {
    if (!isSuccess && analytics_) analytics_->LogRemoteConfigFailed();
    ApplyConfigValues(isSuccess);

    RemoteConfigData& r = remoteConfigData;
    // The pacing keys pass their current value as the default text. After a failed fetch with
    // nothing stored, an interTimestep of 30 goes in as "30" and comes back as 30, so nothing
    // changes.
    auto text = [](int v) { return std::to_string(v); };
    TryParseIntData(
        isSuccess, KEYNAME_CONFIG_INTER_TIMESTEP, text(r.interTimestep),
        [&r](int v) { r.interTimestep = v; }, 0, kMaxSeconds);
    TryParseIntData(
        isSuccess, KEYNAME_CONFIG_VIDEO_INTER_TIMESTEP, text(r.interVideoTimestep),
        [&r](int v) { r.interVideoTimestep = v; }, 0, kMaxSeconds);
    TryParseIntData(
        isSuccess, KEYNAME_CONFIG_LEVEL_START_INTER, text(r.interFirstShowLevel),
        [&r](int v) { r.interFirstShowLevel = v; }, 0, kMaxLevel);
    TryParseIntData(
        isSuccess, KEYNAME_CONFIG_SECOND_START_INTER, text(r.interFirstShowSecond),
        [&r](int v) { r.interFirstShowSecond = v; }, 0, kMaxSeconds);
    TryParseIntData(
        isSuccess, KEYNAME_CONFIG_LEVEL_START_RATE, text(r.rateFirstShowLevel),
        [&r](int v) { r.rateFirstShowLevel = v; }, 0, kMaxLevel);
    // Flags take any whole number: only 1 switches them on.
    TryParseIntData(isSuccess, KEYNAME_CONFIG_ENABLE_LOCALIZE, "0", [this](int v) {
        isEnableLocalize = v == 1;
        // The controller keeps its own copy and also hands the value to the setter. A setter
        // installed after this step hears nothing until the next one.
        if (targets().setEnableLocalize) targets().setEnableLocalize(isEnableLocalize);
    });
    // Zero videos means the premium dolls are unlocked at once; only a negative count is wrong.
    TryParseIntData(
        isSuccess, KEYNAME_CONFIG_UNLOCK_SKIN_AD_COUNT, "2",
        [this](int v) {
            countAdUnlock = v;
            if (targets().setCountAdUnlock) targets().setCountAdUnlock(v);
        },
        0, kMaxCount);
    if (isSuccess && analytics_) analytics_->LogRemoteConfigSuccess();
    TryParseIntData(
        isSuccess, KEYNAME_CONFIG_RANDOM_FREE_COUNT, "3",
        [this](int v) {
            maxFreeRandomCount = v;
            if (targets().setMaxFreeRandomCount) targets().setMaxFreeRandomCount(v);
            // Gives a starting count only to a player who has none stored; otherwise each applied
            // config would refill the free tries. With a failed fetch and no stored setting, that
            // start is the default 3.
            if (!ds::PrefsStore::Default().HasKey(KZ_Keyname::keyRandomFreeCount)) {
                KZ_GameData::SetRandomFreeCount(v);
            }
        },
        0, kMaxCount);
    TryParseIntData(isSuccess, KEYNAME_CONFIG_ENABLE_POPUP_TIP_INTER, "1", [this](int v) {
        // The default text "1" leaves the popup tip on when the fetch failed and nothing is
        // stored.
        enablePopupTipInter = v == 1;
        if (targets().setEnablePopupTipInter) targets().setEnablePopupTipInter(v == 1);
    });
    // Set after failed fetches too, so it says that a step has run, not that remote values were
    // received.
    appliedOnce = true;
}
