// The current ad network beside the other SDK services of GameServices.h. Filled with the
// desktop sandbox on first use; tests put a FakeAdNetwork in its place.
#pragma once
#include <memory>
#include <string>

#include "platform/services/ads/AdNetwork.h"

namespace ds {

struct AdServices {
    std::shared_ptr<AdNetwork> network;

    // The registry; the sandbox (with ads.json of the data folder) on first use. Assign
    // `network` to replace it (main thread, before the game asks for ads).
    static AdServices& Get();
    // Puts a fresh sandbox back (after a test swapped in a fake).
    static void ResetToSandbox();
    // Installs a fresh sandbox with ads.json of the data folder, then the `--ads` text on top
    // (empty: the file alone). A bad flag leaves the registry as it was and returns false with
    // one line in `err`.
    static bool UseSandbox(const std::string& adsFlag, std::string* err);
};

}  // namespace ds
