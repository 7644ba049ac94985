/*
 * Keeps one process-wide registry whose service pointer is swapped to change stores. UseSandbox
 * parses into a local copy of the settings first, so a bad flag returns before the pointer is
 * touched.
 */
#include "platform/services/billing/BillingServices.h"

#include "platform/services/billing/SandboxBillingService.h"

namespace ds {

BillingServices& BillingServices::Get() {
    static BillingServices services{
        std::make_shared<SandboxBillingService>(SandboxBillingService::SettingsFromDataFolder())};
    return services;
}

void BillingServices::ResetToSandbox() {
    Get().service =
        std::make_shared<SandboxBillingService>(SandboxBillingService::SettingsFromDataFolder());
}

bool BillingServices::UseSandbox(const std::string& storeFlag, std::string* err) {
    SandboxBillingSettings settings = SandboxBillingService::SettingsFromDataFolder();
    if (!storeFlag.empty() && !ParseStoreFlag(storeFlag, settings, err)) return false;
    // If this is the first use, Get builds a default sandbox that is replaced at once.
    Get().service = std::make_shared<SandboxBillingService>(settings);
    return true;
}

}  // namespace ds
