// The service configuration asset's strict reader: any text either loads or fails with exactly
// one line that names the asset, and a failed load leaves the configuration untouched.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "core/KZ_GameConfigScriptableObject.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    KZ_GameConfigScriptableObject config;
    config.remoteConfig.interTimestep = -7;  // a value no valid asset can hold
    std::string error;
    if (KZ_GameConfigScriptableObject::FromJson(text, "data/game_config.json", config, &error)) {
        FUZZ_CHECK(error.empty());
        FUZZ_CHECK(config.remoteConfig.interTimestep >= 0);
        for (const auto& product : config.purchaseConfig.serviceProducts) {
            FUZZ_CHECK(!product.productID.empty());
            FUZZ_CHECK(static_cast<int>(product.productType) >= 0 &&
                       static_cast<int>(product.productType) <= 2);
        }
    } else {
        FUZZ_CHECK(error.rfind("data/game_config.json: ", 0) == 0);
        FUZZ_CHECK(error.find('\n') == std::string::npos);
        FUZZ_CHECK(config.remoteConfig.interTimestep == -7);
    }
    return 0;
}
