// Desktop attribution: events, ad revenue and purchase validations become lines of
// analytics.jsonl with sink "attribution" (see AnalyticsJournal). Never throws.
#pragma once
#include <filesystem>
#include <optional>

#include "platform/services/AttributionService.h"

namespace ds {

class SandboxAttributionService : public AttributionService {
  public:
    // Writes to `file`, or (not given) to analytics.jsonl of the data folder at each call.
    explicit SandboxAttributionService(std::optional<std::filesystem::path> file = std::nullopt);

    // A line with the event's name and no parameters.
    void SendEvent(const std::string& name) override;
    // One console line; the desktop has nothing to start.
    void StartAdRevenueReporting() override;
    // A line "ad_revenue" with network, mediation, revenue, currency and the extra parameters.
    void ReportAdRevenue(const AdRevenue& revenue) override;
    // A line "validate_purchase" with signature, data, price and currency (never the key).
    void ValidateAndTrackPurchase(const PurchaseValidation& purchase) override;

  private:
    void Write(const std::string& event, const AnalyticsParams& params);
    std::optional<std::filesystem::path> file_;
};

}  // namespace ds
