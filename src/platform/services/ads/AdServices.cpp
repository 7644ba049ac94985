/*
 * Holds the one ad network registry and swaps in a new sandbox, with settings read again, on
 * request.
 */
#include "platform/services/ads/AdServices.h"

#include "platform/services/ads/SandboxAdNetwork.h"

namespace ds {

AdServices& AdServices::Get() {
    static AdServices services{
        std::make_shared<SandboxAdNetwork>(SandboxAdNetwork::SettingsFromDataFolder())};
    return services;
}

void AdServices::ResetToSandbox() {
    Get().network = std::make_shared<SandboxAdNetwork>(SandboxAdNetwork::SettingsFromDataFolder());
}

bool AdServices::UseSandbox(const std::string& adsFlag, std::string* err) {
    SandboxAdSettings settings = SandboxAdNetwork::SettingsFromDataFolder();
    // Parsing works on a local copy of the settings, so whatever a bad flag changed is dropped
    // with it.
    if (!adsFlag.empty() && !ParseAdsFlag(adsFlag, settings, err)) return false;
    Get().network = std::make_shared<SandboxAdNetwork>(settings);
    return true;
}

}  // namespace ds
