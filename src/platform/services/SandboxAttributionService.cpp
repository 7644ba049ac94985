/*
 * Turns attribution calls into journal lines: events, ad revenue and purchase validations go
 * through Write, which picks the file and adds the sink name. Starting the ad revenue reporting
 * only logs and sets no state, so ReportAdRevenue works with or without it.
 */
#include "platform/services/SandboxAttributionService.h"

#include "platform/log/Log.h"
#include "platform/services/AnalyticsJournal.h"

namespace ds {

SandboxAttributionService::SandboxAttributionService(std::optional<std::filesystem::path> file)
    : file_(std::move(file)) {}

void SandboxAttributionService::Write(const std::string& event, const AnalyticsParams& params) {
    // The default path is looked up at each call and not stored, so a data folder that changes
    // later is followed.
    AnalyticsJournal::Append(file_ ? *file_ : AnalyticsJournal::DefaultFile(), "attribution", event,
                             params);
}

void SandboxAttributionService::SendEvent(const std::string& name) {
    Write(name, {});
}

void SandboxAttributionService::StartAdRevenueReporting() {
    Log::Info("attribution: ad revenue reporting started (written to analytics.jsonl)");
}

void SandboxAttributionService::ReportAdRevenue(const AdRevenue& revenue) {
    AnalyticsParams params{{"network", revenue.networkName},
                           {"mediation", revenue.mediationNetwork},
                           {"revenue", revenue.revenue},
                           {"currency", revenue.currency}};
    // Appended after the four fixed parameters, so an extra one that is also called "currency" is
    // added as a second entry and replaces nothing.
    params.insert(params.end(), revenue.extra.begin(), revenue.extra.end());
    Write("ad_revenue", params);
}

void SandboxAttributionService::ValidateAndTrackPurchase(const PurchaseValidation& purchase) {
    Write("validate_purchase", {{"signature", purchase.signature},
                                {"purchase_data", purchase.purchaseData},
                                {"price", purchase.price},
                                {"currency", purchase.currency}});
}

}  // namespace ds
