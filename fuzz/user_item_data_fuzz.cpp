// Stored "keyUserItemData" text: reading never crashes, always leaves an entry for every doll
// category, and writes back to a text that reads to the same record.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzCheck.h"
#include "core/UserItemManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    UserItemManager record;
    if (!UserItemManager::FromJson(text, record)) return 0;
    FUZZ_CHECK(record.listUnlockedItems.size() >= 18);
    std::string once = record.ToJson();
    UserItemManager again;
    FUZZ_CHECK(UserItemManager::FromJson(once, again));
    FUZZ_CHECK(again.ToJson() == once);
    return 0;
}
