// Scriptable attribution for tests: records what it is sent; `throwOnSend` makes SendEvent fail
// the way an SDK error does.
#pragma once
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/services/AttributionService.h"

namespace ds {

class FakeAttributionService : public AttributionService {
  public:
    void SendEvent(const std::string& name) override {
        if (throwOnSend) throw std::runtime_error("attribution send failed");
        events.push_back(name);
    }
    void StartAdRevenueReporting() override { ++revenueReportingStarts; }
    void ReportAdRevenue(const AdRevenue& revenue) override { revenues.push_back(revenue); }
    void ValidateAndTrackPurchase(const PurchaseValidation& purchase) override {
        purchases.push_back(purchase);
    }

    bool throwOnSend = false;
    std::vector<std::string> events;
    int revenueReportingStarts = 0;
    std::vector<AdRevenue> revenues;
    std::vector<PurchaseValidation> purchases;
};

}  // namespace ds
