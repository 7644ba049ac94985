/*
 * Converts the list of picture previews to and from JSON text, building a separate record on
 * reading so that a failed parse cannot disturb the caller's.
 */
#include "core/UserPreviewDecoreData.h"

std::string UserPreviewDecoreData::ToJson() const {
    KZ_RecordJson::WriteJson j;
    to_json(j, *this);
    return KZ_RecordJson::Dump(j);
}

bool UserPreviewDecoreData::FromJson(std::string_view text, UserPreviewDecoreData& out,
                                     std::string* error) {
    KZ_RecordJson::ReadJson j;
    if (!KZ_RecordJson::ParseObject(text, j, error)) return false;
    UserPreviewDecoreData record;
    from_json(j, record);
    out = std::move(record);
    return true;
}

void to_json(KZ_RecordJson::WriteJson& j, const UserPreviewDecoreData& d) {
    j = KZ_RecordJson::WriteJson::object();
    KZ_RecordJson::WriteObjectList(j, "listPreviewDatas", d.listPreviewDatas);
}

void from_json(const KZ_RecordJson::ReadJson& j, UserPreviewDecoreData& d) {
    // FromJson has already refused text that is not an object; for direct callers this leaves `d`
    // as it was.
    if (!j.is_object()) return;
    KZ_RecordJson::ReadObjectList(j, "listPreviewDatas", d.listPreviewDatas);
}
