// The small values an ad network hands back and forth: formats, errors, rewards, paid values,
// requests, banner sizes and placements, and the ad unit ids a network publishes for testing.
#pragma once
#include <cstdint>
#include <map>
#include <string>

namespace ds {

enum class AdFormat { Banner, Interstitial, Rewarded, RewardedInterstitial, AppOpen };

// Lower-case name of the format ("banner", "interstitial", "rewarded", "rewarded_interstitial",
// "app_open").
const char* AdFormatName(AdFormat format);

// How sure the network is of a paid value.
enum class AdPrecision { Unknown, Estimated, PublisherProvided, Precise };

// The precision as networks spell it ("UNKNOWN", "ESTIMATED", "PUBLISHER_PROVIDED", "PRECISE").
const char* AdPrecisionName(AdPrecision precision);

// What one impression earned: micros of `currencyCode` (1,000,000 micros = 1 unit).
struct AdValue {
    int64_t valueMicros = 0;
    std::string currencyCode = "USD";
    AdPrecision precision = AdPrecision::Unknown;
};

// Why a load or a show failed; `message` is the network's own text.
struct AdError {
    int code = 0;
    std::string message;
};

// What the player earned by watching a rewarded format to the end.
struct AdReward {
    std::string type;
    double amount = 0;
};

// Targeting extras of a request; a default request has none.
struct AdRequest {
    std::map<std::string, std::string> extras;
};

// Where a banner sits on the screen.
enum class AdPosition { Top, Bottom };

// A banner size in density-independent points (160 per inch); the pixel height is what the
// network reports once the banner has loaded.
struct AdSize {
    int width = 320;
    int height = 50;
    bool adaptive = false;
};

enum class AdOrientation { Portrait, Landscape };

// Whether requests are to be treated as directed at children.
enum class ChildDirectedTreatment { Unspecified, True, False };

// Facts about the ad that answered: which mediation adapter served it.
struct AdResponseInfo {
    std::string responseId;
    std::string adapterClassName;
};

// One ad unit id per format, as a network publishes them for test builds.
struct AdUnitIds {
    std::string appId;
    std::string banner;
    std::string interstitial;
    std::string rewarded;
    std::string rewardedInterstitial;
    std::string appOpen;
};

}  // namespace ds
