// Feeds arbitrary text to the store sandbox's store.json reader, a file anyone can edit in the
// data folder. Whatever comes in, reading must not crash or throw; a refused text leaves the
// settings exactly as they were, and accepted settings stay in range.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "platform/services/billing/SandboxBillingSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    ds::SandboxBillingSettings s;
    s.latency = 3;
    std::string err;
    bool ok = ds::ParseStoreJson(text, s, &err);
    if (!ok) {
        FUZZ_CHECK(!err.empty());
        FUZZ_CHECK(s.latency == 3 && s.invalid.empty() && s.prices.empty());
    } else {
        FUZZ_CHECK(s.latency >= 0 && s.latency <= 600);
        for (const auto& [key, price] : s.prices) FUZZ_CHECK(!key.empty());
    }
    ds::SandboxBillingSettings f;
    if (!ds::ParseStoreFlag(text, f, &err)) FUZZ_CHECK(f.latency == 1);
    return 0;
}
