// The values the server can tune without a new build: ad pacing (RemoteConfigData, edited in
// place) and the economy record KZ_ConfigValues (replaced as a whole). Created once by the hub
// and reached as its configController; a plain object, not a scene component.
//
// On construction it asks the analytics platform whether it can run; if so it fetches once
// (always from the server), subscribes to push messages (console lines only) and logs the first
// open once per installation. The fetched values are applied on the main thread in a fixed
// order; each value read is also cached in the preference store under its remote key, and a
// failed fetch applies the cached text, else the built-in default.
//
// Values are checked before they are taken: one of the wrong type or out of range (a percent of
// 250, a negative price, a spin list of 3 entries, "abc" for a number) is refused with one
// console line naming the key, and its target keeps the value it had.
#pragma once
#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/RemoteConfigData.h"
#include "services/KZ_ConfigValues.h"

class KZ_AnalyticsEventManager;

class KZ_RemoteConfigController {
  public:
    static constexpr const char* KEYNAME_CONFIG_INTER_TIMESTEP = "inter_frequency";
    static constexpr const char* KEYNAME_CONFIG_VIDEO_INTER_TIMESTEP = "inter_video_frequency";
    static constexpr const char* KEYNAME_CONFIG_LEVEL_START_INTER = "first_time_show_inter_level";
    static constexpr const char* KEYNAME_CONFIG_SECOND_START_INTER = "first_time_show_inter_second";
    static constexpr const char* KEYNAME_CONFIG_LEVEL_START_RATE = "first_time_show_rate_level";
    static constexpr const char* KEYNAME_CONFIG_BANNER_BOTTOM = "is_banner_bottom";
    static constexpr const char* KEYNAME_CONFIG_ENABLE_LOCALIZE = "is_enable_localize";
    static constexpr const char* KEYNAME_CONFIG_ENABLE_POPUP_TIP_INTER = "enable_popup_tip_inter";
    static constexpr const char* KEYNAME_CONFIG_UNLOCK_SKIN_AD_COUNT = "unlock_skin_ad_count";
    static constexpr const char* KEYNAME_CONFIG_RANDOM_FREE_COUNT = "random_free_count";
    static constexpr const char* KEYNAME_CONFIG_VALUES = "config_values";

    // Class-wide values that other screens own (the wardrobe cell's COUNT_AD_UNLOCK, the doll
    // maker's MAX_FREE_RANDOM_COUNT, the user data manager's enablePopupTipInter). Their owners
    // fill these in; an empty hook is skipped. The applied values are also kept below.
    struct Targets {
        std::function<void(int)> setCountAdUnlock;
        std::function<void(int)> setMaxFreeRandomCount;
        std::function<void(bool)> setEnablePopupTipInter;
        std::function<void(bool)> setEnableLocalize;  // after isEnableLocalize is set
    };
    static Targets& targets();

    // The economy record: the built-in defaults until an apply step replaces it.
    KZ_ConfigValues configValues;
    // The game asset's pacing record, edited in place by the single remote keys.
    RemoteConfigData& remoteConfigData;
    // Always true: the remote key exists but no step reads it.
    bool isBannerBottom = true;
    bool isEnableLocalize = false;
    // Set once the analytics platform reported itself available.
    bool isInitialized = false;
    // The last values the apply step handed to the class-wide targets (3, 3, unset at start).
    int countAdUnlock = 3;
    int maxFreeRandomCount = 3;
    bool enablePopupTipInter = false;
    bool appliedOnce = false;  // an apply step has run

    // Keeps `configData` (the asset's record) and starts the platform check; `analytics` is the
    // hub's logger (events are skipped while it is null).
    explicit KZ_RemoteConfigController(RemoteConfigData& configData,
                                       KZ_AnalyticsEventManager* analytics);
    ~KZ_RemoteConfigController();
    KZ_RemoteConfigController(const KZ_RemoteConfigController&) = delete;
    KZ_RemoteConfigController& operator=(const KZ_RemoteConfigController&) = delete;

    // Fetches with no cache age and activates; `completionHandler(true)` after activation,
    // false when the fetch did not succeed. Main thread.
    void FetchDataConfig(std::function<void(bool)> completionHandler);
    // The fetch's completion: queues the apply step on the main-thread dispatcher.
    void UpdateData(bool isSuccess);
    // The remote value of `key` after a successful fetch (empty when undefined), else the
    // cached text, else `defaultValue`. After a success the value is cached by a step queued
    // on the dispatcher. Costs a prefs read when !isSuccess.
    std::string GetConfigValue(bool isSuccess, const std::string& key,
                               const std::string& defaultValue);
    // GetConfigValue, then a decimal int in [lo, hi] handed to `onComplete`. Empty text is
    // skipped quietly; anything else that does not fit is refused with one console line.
    void TryParseIntData(bool isSuccess, const std::string& keyConfig,
                         const std::string& defaultData, std::function<void(int)> onComplete,
                         int lo = INT_MIN, int hi = INT_MAX);
    // The same for a finite floating-point number (no key uses it).
    void TryParseFloatData(bool isSuccess, const std::string& keyConfig,
                           const std::string& defaultData, std::function<void(float)> onComplete);

    // Decimal integer with optional sign and surrounding blanks ("  -12 "), within int.
    static bool ParseInt(std::string_view text, int& out);
    // Finite decimal number with optional sign and surrounding blanks.
    static bool ParseFloat(std::string_view text, float& out);

  private:
    void OnPlatformChecked(bool available, const char* status);
    void ApplyStep(bool isSuccess);
    void ApplyConfigValues(bool isSuccess);

    KZ_AnalyticsEventManager* analytics_;
    // Callbacks queued on the dispatcher or held by services check this before touching `this`.
    std::shared_ptr<char> alive_ = std::make_shared<char>(0);
};
