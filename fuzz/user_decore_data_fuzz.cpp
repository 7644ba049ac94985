// Stored "keyUserDecoreImageData" text: reading never crashes, and what reads writes back to a
// text that reads to the same record.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzCheck.h"
#include "core/UserDecoreData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    UserDecoreData record;
    if (!UserDecoreData::FromJson(text, record)) return 0;
    std::string once = record.ToJson();
    UserDecoreData again;
    FUZZ_CHECK(UserDecoreData::FromJson(once, again));
    FUZZ_CHECK(again.ToJson() == once);
    return 0;
}
