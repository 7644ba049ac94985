// The game's SDK services beside the native ones of Services.h: analytics, attribution, remote
// configuration, consent and push. One current implementation each: the desktop sandboxes by
// default, fakes in tests, real SDK bridges per platform later.
#pragma once
#include <memory>

#include "platform/services/AnalyticsService.h"
#include "platform/services/AttributionService.h"
#include "platform/services/ConsentService.h"
#include "platform/services/PushService.h"
#include "platform/services/RemoteConfigService.h"

namespace ds {

struct GameServices {
    std::shared_ptr<AnalyticsService> analytics;
    std::shared_ptr<AttributionService> attribution;
    std::shared_ptr<RemoteConfigService> remoteConfig;
    std::shared_ptr<ConsentService> consent;
    std::shared_ptr<PushService> push;

    // The registry; filled with the sandboxes on first use. Assign a member to replace it (main
    // thread, before the game starts using it).
    static GameServices& Get();
    // Puts the sandboxes back in every slot (after a test swapped in fakes).
    static void ResetToSandbox();
};

}  // namespace ds
