// The saved pictures, in the order they were added; stored under "keyUserDecoreImageData" as
// {"listImageDatas": [ImageDecoreData...]}.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "core/ImageDecoreData.h"

struct UserDecoreData {
    std::vector<ImageDecoreData> listImageDatas;

    // The stored text: compact JSON, members in field order.
    std::string ToJson() const;
    // Replaces `out` with the record in `text`; fields missing or of the wrong type take their
    // defaults, pictures that are not objects are skipped. False, with `error` saying why and
    // `out` untouched, when `text` is not a JSON object.
    static bool FromJson(std::string_view text, UserDecoreData& out, std::string* error = nullptr);
};

// Writes the members in field order.
void to_json(KZ_RecordJson::WriteJson& j, const UserDecoreData& d);
// Appends the readable pictures of `j` to `d`.
void from_json(const KZ_RecordJson::ReadJson& j, UserDecoreData& d);
