// Feeds arbitrary text to the reader of ads.json (the desktop ad sandbox's settings in the data
// folder) and of the --ads flag. Reading must not crash or throw; a refused text leaves the
// settings as they were and says why, an accepted one holds only values in range.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "platform/services/ads/SandboxAdSettings.h"

namespace {

void CheckInRange(const ds::SandboxAdSettings& s) {
    FUZZ_CHECK(std::isfinite(s.fill) && s.fill >= 0 && s.fill <= 1);
    FUZZ_CHECK(std::isfinite(s.latency) && s.latency >= 0);
    FUZZ_CHECK(std::isfinite(s.countdown) && s.countdown >= 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    for (bool json : {true, false}) {
        ds::SandboxAdSettings settings;
        const ds::SandboxAdSettings before = settings;
        std::string error;
        bool ok = json ? ds::ParseAdsJson(text, settings, &error)
                       : ds::ParseAdsFlag(text, settings, &error);
        if (!ok) {
            FUZZ_CHECK(!error.empty());
            FUZZ_CHECK(settings.fill == before.fill && settings.latency == before.latency &&
                       settings.countdown == before.countdown);
        }
        CheckInRange(settings);
    }
    return 0;
}
