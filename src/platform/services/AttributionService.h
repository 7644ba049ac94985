// The attribution service: name-only campaign events, ad revenue and purchase validation.
// Every call may come from any thread (ad revenue arrives on the ad network's threads).
#pragma once
#include <string>

#include "platform/services/AnalyticsParam.h"

namespace ds {

// One paid ad impression as the attribution service wants it.
struct AdRevenue {
    std::string networkName;       // the mediation adapter's name
    std::string mediationNetwork;  // the ad network that mediated it
    double revenue = 0;            // in `currency` units (micros / 1,000,000)
    std::string currency = "USD";
    AnalyticsParams extra;  // e.g. "ad_type"
};

// A store purchase handed over for receipt validation.
struct PurchaseValidation {
    std::string publicKey;  // the store account's Base64 RSA public key
    std::string signature;
    std::string purchaseData;  // the store's JSON text, unchanged
    std::string price;
    std::string currency;
};

class AttributionService {
  public:
    virtual ~AttributionService() = default;

    // Sends an event that carries only its name. May throw; callers swallow its errors.
    virtual void SendEvent(const std::string& name) = 0;
    // Starts reporting ad revenue (once, at start-up).
    virtual void StartAdRevenueReporting() = 0;
    // Reports one paid ad impression.
    virtual void ReportAdRevenue(const AdRevenue& revenue) = 0;
    // Hands a purchase to the receipt validation.
    virtual void ValidateAndTrackPurchase(const PurchaseValidation& purchase) = 0;
};

}  // namespace ds
