/*
 * Turns the picture list into its stored JSON text and back, with the free functions mapping the
 * fields and the members handling text.
 */
#include "core/UserDecoreData.h"

std::string UserDecoreData::ToJson() const {
    KZ_RecordJson::WriteJson j;
    to_json(j, *this);
    return KZ_RecordJson::Dump(j);
}

bool UserDecoreData::FromJson(std::string_view text, UserDecoreData& out, std::string* error) {
    KZ_RecordJson::ReadJson j;
    if (!KZ_RecordJson::ParseObject(text, j, error)) return false;
    // A fresh record is filled because from_json appends; reading into `out` would keep its old
    // pictures.
    UserDecoreData record;
    from_json(j, record);
    out = std::move(record);
    return true;
}

void to_json(KZ_RecordJson::WriteJson& j, const UserDecoreData& d) {
    j = KZ_RecordJson::WriteJson::object();
    KZ_RecordJson::WriteObjectList(j, "listImageDatas", d.listImageDatas);
}

void from_json(const KZ_RecordJson::ReadJson& j, UserDecoreData& d) {
    if (!j.is_object()) return;
    KZ_RecordJson::ReadObjectList(j, "listImageDatas", d.listImageDatas);
}
