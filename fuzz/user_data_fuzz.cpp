// Stored "keyUserData" text: reading never crashes, and whatever reads writes back to a text
// that reads to the same record (the save after a load loses nothing it kept).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzCheck.h"
#include "core/UserData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    UserData record;
    if (!UserData::FromJson(text, record)) return 0;
    for (const auto& doll : record.listCharacters) FUZZ_CHECK(doll.listSelectedItemId.size() == 18);
    std::string once = record.ToJson();
    UserData again;
    FUZZ_CHECK(UserData::FromJson(once, again));
    FUZZ_CHECK(again.ToJson() == once);
    return 0;
}
