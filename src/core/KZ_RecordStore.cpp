/*
 * Moves the three save records between memory and the preference store, with one pair of templates
 * doing the work for each type. Load reads the text, parses it, then writes the record back to
 * JSON in memory to see whether anything went missing. Text that fails to parse or loses something
 * is copied aside by KeepUnreadable during the load, so the copy is attempted before the caller
 * can save over the original key.
 */
#include "core/KZ_RecordStore.h"

#include "core/KZ_Keyname.h"
#include "core/KZ_RecordJson.h"
#include "platform/log/Log.h"
#include "platform/prefs/PrefsStore.h"

namespace {

// Enough for years of distinct corruptions; past it the text is still left where it is.
constexpr int kMaxBackups = 1000;

// Record must offer a static FromJson(text, record, &error) and a ToJson() whose output can be
// compared with the stored text.
template <class Record>
KZ_RecordStore::LoadResult Load(const char* key, Record& record) {
    std::string text = ds::PrefsStore::Default().GetString(key, "");
    if (text.empty()) return KZ_RecordStore::LoadResult::kEmpty;
    std::string error;
    if (Record::FromJson(text, record, &error)) {
        // Read tolerantly, a field of the wrong type becomes its default and the next save
        // would overwrite what was there: such a text is kept aside before anything can.
        KZ_RecordJson::ReadJson stored, written;
        std::string lost;
        // The comparison needs both sides as parsed trees; the reasons for a failure are not
        // wanted here, hence the null error pointers.
        if (KZ_RecordJson::ParseObject(text, stored, nullptr) &&
            KZ_RecordJson::ParseObject(record.ToJson(), written, nullptr)) {
            lost = KZ_RecordJson::LostInReading(stored, written);
        }
        if (!lost.empty()) {
            std::string backup = KZ_RecordStore::KeepUnreadable(key, text);
            ds::Log::Error(
                "{}: stored record read with {} left out or changed; its text is kept "
                "under {}",
                key, ds::Log::Shown(lost, 120),
                backup.empty() ? std::string("(nowhere: the store refused)") : backup);
        }
        // A partly lost record still counts as loaded, so the log line is the only sign of it a
        // caller gets.
        return KZ_RecordStore::LoadResult::kLoaded;
    }
    std::string backup = KZ_RecordStore::KeepUnreadable(key, text);
    if (backup.empty()) {
        ds::Log::Error("{}: stored record does not parse ({}); could not keep a copy of it", key,
                       error);
    } else {
        ds::Log::Error("{}: stored record does not parse ({}); its text is kept under {}", key,
                       error, backup);
    }
    return KZ_RecordStore::LoadResult::kUnreadable;
}

template <class Record>
bool Save(const char* key, const Record& record) {
    return ds::PrefsStore::Default().SetString(key, record.ToJson());
}

}  // namespace

KZ_RecordStore::LoadResult KZ_RecordStore::LoadUserData(UserData& record) {
    return Load(KZ_Keyname::keyUserData, record);
}
KZ_RecordStore::LoadResult KZ_RecordStore::LoadUserDecoreData(UserDecoreData& record) {
    return Load(KZ_Keyname::keyUserDecoreImageData, record);
}
KZ_RecordStore::LoadResult KZ_RecordStore::LoadUserItemData(UserItemManager& record) {
    return Load(KZ_Keyname::keyUserItemData, record);
}

bool KZ_RecordStore::SaveUserData(const UserData& record) {
    return Save(KZ_Keyname::keyUserData, record);
}
bool KZ_RecordStore::SaveUserDecoreData(const UserDecoreData& record) {
    return Save(KZ_Keyname::keyUserDecoreImageData, record);
}
bool KZ_RecordStore::SaveUserItemData(const UserItemManager& record) {
    return Save(KZ_Keyname::keyUserItemData, record);
}

// The first backup carries no number: "keyUserData" gives "keyUserData_unreadable" for n 1 and
// "keyUserData_unreadable2" for n 2.
std::string KZ_RecordStore::UnreadableKey(std::string_view key, int n) {
    std::string name = std::string(key) + KZ_Keyname::unreadableSuffix;
    if (n > 1) name += std::to_string(n);
    return name;
}

// Probes the backup keys in order from 1. If the first holds a different text and the second is
// free, the text goes under the second; existing backups are never overwritten.
std::string KZ_RecordStore::KeepUnreadable(std::string_view key, const std::string& text) {
    ds::PrefsStore& store = ds::PrefsStore::Default();
    for (int n = 1; n <= kMaxBackups; ++n) {
        std::string backup = UnreadableKey(key, n);
        // A refused write ends the search at once rather than trying the next number.
        if (!store.HasKey(backup)) return store.SetString(backup, text) ? backup : std::string();
        // The same broken text is met again at every start until a save replaces it.
        if (store.GetString(backup, "") == text) return backup;
    }
    // Every backup key is taken by some other text; callers see the same empty result as for a
    // refused write.
    return {};
}
