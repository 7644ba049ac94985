/*
 * Turns the saved dolls into JSON text and back, with the text handling in ToJson and FromJson and
 * the member mapping in to_json and from_json.
 */
#include "core/UserData.h"

std::string UserData::ToJson() const {
    KZ_RecordJson::WriteJson j;
    to_json(j, *this);
    return KZ_RecordJson::Dump(j);
}

bool UserData::FromJson(std::string_view text, UserData& out, std::string* error) {
    KZ_RecordJson::ReadJson j;
    if (!KZ_RecordJson::ParseObject(text, j, error)) return false;
    // Reads into a fresh record because from_json appends; `out` would otherwise keep its old
    // dolls.
    UserData record;
    from_json(j, record);
    out = std::move(record);
    return true;
}

void to_json(KZ_RecordJson::WriteJson& j, const UserData& d) {
    j = KZ_RecordJson::WriteJson::object();
    KZ_RecordJson::WriteObjectList(j, "listCharacters", d.listCharacters);
}

void from_json(const KZ_RecordJson::ReadJson& j, UserData& d) {
    if (!j.is_object()) return;
    KZ_RecordJson::ReadObjectList(j, "listCharacters", d.listCharacters);
}
