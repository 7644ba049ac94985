// Picture previews under "keyUserPreviewPhotoData" as {"listPreviewDatas": [ImagePreviewData...]}.
// No screen reads or writes them (pictures are re-drawn from their records); the record exists so
// the key keeps one meaning.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "core/ImagePreviewData.h"

struct UserPreviewDecoreData {
    std::vector<ImagePreviewData> listPreviewDatas;

    // The stored text: compact JSON, members in field order.
    std::string ToJson() const;
    // Replaces `out` with the record in `text` (tolerant as the other records). False, with
    // `error` saying why and `out` untouched, when `text` is not a JSON object.
    static bool FromJson(std::string_view text, UserPreviewDecoreData& out,
                         std::string* error = nullptr);
};

// Writes the members in field order.
void to_json(KZ_RecordJson::WriteJson& j, const UserPreviewDecoreData& d);
// Appends the readable previews of `j` to `d`.
void from_json(const KZ_RecordJson::ReadJson& j, UserPreviewDecoreData& d);
