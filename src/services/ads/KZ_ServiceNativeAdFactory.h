// One native-ad manager per screen that could carry one (ServiceNativeScreenType), made when
// the factory first runs. No native ad is requested or shown yet.
#pragma once
#include <memory>

#include "platform/core/Component.h"
#include "services/ads/KZ_ServiceNativeAdManager.h"
#include "services/ads/ServiceNativeScreenType.h"

class KZ_ServiceNativeAdFactory : public ds::ComponentT<KZ_ServiceNativeAdFactory> {
  public:
    std::shared_ptr<KZ_ServiceNativeAdManager> nativeWardrobe;
    std::shared_ptr<KZ_ServiceNativeAdManager> nativeGallery;
    std::shared_ptr<KZ_ServiceNativeAdManager> nativeQuest;

    // The manager of `screen` (null before the factory first ran).
    KZ_ServiceNativeAdManager* Get(ServiceNativeScreenType screen) const;

    void Start() override;
};
