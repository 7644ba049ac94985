// Feeds arbitrary text to the reader of remote_config.json, which anyone who can write to the
// data folder controls. Reading must not crash or throw; a usable text gives only values within
// the length limit under sane names, and every value left out is named.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "platform/services/RemoteConfigFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    ds::RemoteConfigFile::Values values;
    std::vector<std::string> leftOut;
    std::string error;
    if (!ds::RemoteConfigFile::Parse(text, values, &leftOut, &error)) {
        FUZZ_CHECK(!error.empty() && values.empty());
        return 0;
    }
    for (const auto& [key, value] : values) {
        FUZZ_CHECK(!key.empty() && key.size() <= ds::RemoteConfigFile::kMaxKeyBytes);
        FUZZ_CHECK(value.size() <= ds::RemoteConfigFile::kMaxValueBytes);
    }
    for (const std::string& line : leftOut) FUZZ_CHECK(!line.empty());
    return 0;
}
