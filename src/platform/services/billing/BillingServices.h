// The current store billing service beside the other SDK services. Filled with the desktop
// sandbox on first use; tests put a FakeBillingService in its place.
#pragma once
#include <memory>
#include <string>

#include "platform/services/billing/BillingService.h"

namespace ds {

struct BillingServices {
    std::shared_ptr<BillingService> service;

    // The registry; the sandbox (with store.json of the data folder) on first use. Assign
    // `service` to replace it (main thread, before the game registers its products).
    static BillingServices& Get();
    // Puts a fresh sandbox back (after a test swapped in a fake).
    static void ResetToSandbox();
    // Installs a fresh sandbox with store.json of the data folder, then the `--store` text on
    // top (empty: the file alone). A bad flag leaves the registry as it was and returns false
    // with one line in `err`.
    static bool UseSandbox(const std::string& storeFlag, std::string* err);
};

}  // namespace ds
