#include "platform/services/GameServices.h"

#include "platform/services/SandboxAnalyticsService.h"
#include "platform/services/SandboxAttributionService.h"
#include "platform/services/SandboxConsentService.h"
#include "platform/services/SandboxPushService.h"
#include "platform/services/SandboxRemoteConfigService.h"

namespace ds {
namespace {

// The sandboxes resolve the data folder at each call, so creating them early is harmless.
GameServices Sandboxes() {
    GameServices s;
    s.analytics = std::make_shared<SandboxAnalyticsService>();
    s.attribution = std::make_shared<SandboxAttributionService>();
    s.remoteConfig = std::make_shared<SandboxRemoteConfigService>();
    s.consent = std::make_shared<SandboxConsentService>();
    s.push = std::make_shared<SandboxPushService>();
    return s;
}

}  // namespace

GameServices& GameServices::Get() {
    static GameServices services = Sandboxes();
    return services;
}

void GameServices::ResetToSandbox() {
    Get() = Sandboxes();
}

}  // namespace ds
