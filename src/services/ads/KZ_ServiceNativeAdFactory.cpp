/*
 * Start creates a separate manager for each of three screens, and Get lends them out as raw
 * pointers still owned by the factory's shared pointers. A screen value outside the three cases
 * falls through to null.
 */
#include "services/ads/KZ_ServiceNativeAdFactory.h"

KZ_ServiceNativeAdManager* KZ_ServiceNativeAdFactory::Get(ServiceNativeScreenType screen) const {
    switch (screen) {
        case ServiceNativeScreenType::wardrobe:
            return nativeWardrobe.get();
        case ServiceNativeScreenType::gallery:
            return nativeGallery.get();
        case ServiceNativeScreenType::quest:
            return nativeQuest.get();
    }
    return nullptr;
}

void KZ_ServiceNativeAdFactory::Start() {
    nativeWardrobe = std::make_shared<KZ_ServiceNativeAdManager>();
    nativeGallery = std::make_shared<KZ_ServiceNativeAdManager>();
    nativeQuest = std::make_shared<KZ_ServiceNativeAdManager>();
}
