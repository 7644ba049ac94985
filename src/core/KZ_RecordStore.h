// Loading and saving the JSON save records under their preference keys. A stored text that cannot
// be read is never lost: before anything can overwrite it, it is copied to a backup key of its
// own ("<key>_unreadable", then "<key>_unreadable2", "3", ... for later, different texts) with one
// console line, and the record in memory stays as it was. The stored format is unchanged.
#pragma once
#include <string>
#include <string_view>

#include "core/UserData.h"
#include "core/UserDecoreData.h"
#include "core/UserItemManager.h"

class KZ_RecordStore {
  public:
    enum class LoadResult {
        kLoaded,      // the record was replaced by the stored one
        kEmpty,       // nothing saved yet: the record is unchanged
        kUnreadable,  // the text is not a record: unchanged, text kept under a backup key
    };

    // Reads "keyUserData" into `record`. Costs one store read and a parse.
    static LoadResult LoadUserData(UserData& record);
    // Reads "keyUserDecoreImageData" into `record`.
    static LoadResult LoadUserDecoreData(UserDecoreData& record);
    // Reads "keyUserItemData" into `record`.
    static LoadResult LoadUserItemData(UserItemManager& record);

    // Writes the record as JSON under its key at once; false when the store refused the write.
    static bool SaveUserData(const UserData& record);
    static bool SaveUserDecoreData(const UserDecoreData& record);
    static bool SaveUserItemData(const UserItemManager& record);

    // Keeps `text`, the unreadable content of `key`, under the first backup key that is free or
    // already holds this very text, and returns that key ("" when the store refused the write).
    static std::string KeepUnreadable(std::string_view key, const std::string& text);
    // The n-th backup key of `key`: "<key>_unreadable" for n 1, "<key>_unreadable<n>" above.
    static std::string UnreadableKey(std::string_view key, int n);
};
