/*
 * Maps ad formats and precisions to fixed strings; the switches have no default, so a compiler
 * that warns about unhandled enum values can point out a missing case.
 */
#include "platform/services/ads/AdTypes.h"

namespace ds {

const char* AdFormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Banner:
            return "banner";
        case AdFormat::Interstitial:
            return "interstitial";
        case AdFormat::Rewarded:
            return "rewarded";
        case AdFormat::RewardedInterstitial:
            return "rewarded_interstitial";
        case AdFormat::AppOpen:
            return "app_open";
    }
    // Reached only by a value outside the enum, which is then named as a banner.
    return "banner";
}

const char* AdPrecisionName(AdPrecision precision) {
    switch (precision) {
        case AdPrecision::Unknown:
            return "UNKNOWN";
        case AdPrecision::Estimated:
            return "ESTIMATED";
        case AdPrecision::PublisherProvided:
            return "PUBLISHER_PROVIDED";
        case AdPrecision::Precise:
            return "PRECISE";
    }
    // An out-of-range value reads the same as AdPrecision::Unknown.
    return "UNKNOWN";
}

}  // namespace ds
