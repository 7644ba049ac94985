// The saved dolls, in the order they were added; stored under "keyUserData" as
// {"listCharacters": [KZ_CharacterDecoreData...]}.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "core/KZ_CharacterDecoreData.h"

struct UserData {
    std::vector<KZ_CharacterDecoreData> listCharacters;

    // The stored text: compact JSON, members in field order.
    std::string ToJson() const;
    // Replaces `out` with the record in `text`; fields missing or of the wrong type take their
    // defaults, dolls that are not objects are skipped. False, with `error` saying why and `out`
    // untouched, when `text` is not a JSON object.
    static bool FromJson(std::string_view text, UserData& out, std::string* error = nullptr);
};

// Writes the members in field order.
void to_json(KZ_RecordJson::WriteJson& j, const UserData& d);
// Appends the readable dolls of `j` to `d`.
void from_json(const KZ_RecordJson::ReadJson& j, UserData& d);
