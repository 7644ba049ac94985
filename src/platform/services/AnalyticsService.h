// The analytics platform: named events with typed parameters, and the start-up check that the
// platform can run on this device. Real SDK bridges plug in per platform behind this interface.
#pragma once
#include <functional>
#include <string>

#include "platform/services/AnalyticsParam.h"

namespace ds {

// What the platform's dependency check found; only Available lets the other services start.
enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdating,
    UnavailableUpdateRequired,
    UnavailableOther,
};

class AnalyticsService {
  public:
    // The platform's predefined virtual-currency events and their parameters.
    static constexpr const char* kEventSpendVirtualCurrency = "spend_virtual_currency";
    static constexpr const char* kEventEarnVirtualCurrency = "earn_virtual_currency";
    static constexpr const char* kParamItemName = "item_name";
    static constexpr const char* kParamValue = "value";
    static constexpr const char* kParamVirtualCurrencyName = "virtual_currency_name";

    virtual ~AnalyticsService() = default;

    // Checks (and on a device repairs) what the platform needs; `done` runs on the main thread,
    // later, through the main-thread dispatcher.
    virtual void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) = 0;
    // Sends one event. Callable from any thread: ad revenue arrives on the ad network's threads.
    virtual void LogEvent(const std::string& name, const AnalyticsParams& params) = 0;

    // The status as the platform names it ("Available", "UnavailableMissing", ...).
    static const char* StatusName(DependencyStatus status) {
        switch (status) {
            case DependencyStatus::Available:
                return "Available";
            case DependencyStatus::UnavailableDisabled:
                return "UnavailableDisabled";
            case DependencyStatus::UnavailableInvalid:
                return "UnavailableInvalid";
            case DependencyStatus::UnavailableMissing:
                return "UnavailableMissing";
            case DependencyStatus::UnavailablePermission:
                return "UnavailablePermission";
            case DependencyStatus::UnavailableUpdating:
                return "UnavailableUpdating";
            case DependencyStatus::UnavailableUpdateRequired:
                return "UnavailableUpdateRequired";
            case DependencyStatus::UnavailableOther:
                return "UnavailableOther";
        }
        return "UnavailableOther";
    }
};

}  // namespace ds
