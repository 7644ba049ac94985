// Strict reading of the doll content files. Unlike the save records (which forgive), content is
// made by us: every field is required and typed, and the first fault becomes one line naming the
// file and the entry, e.g. "KZ_DecoreConfigScriptable.json: listDecoreSprites[3]: missing
// 'sprites'". Nothing here throws.
#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "core/KZ_ItemInfoData.h"
#include "platform/core/Math.h"

class DollJsonReader {
  public:
    using Json = nlohmann::json;

    // `asset` names the file in error lines ("KZ_DecoreConfigScriptable.json").
    explicit DollJsonReader(std::string asset) : asset_(std::move(asset)) {}

    // Parses `text` into `out`; fails unless it is a JSON object.
    bool Parse(std::string_view text, Json& out);

    // The member `key` of the object `obj`; null (and a fault) when missing. `where` names `obj`.
    const Json* Member(const Json& obj, const char* key, const std::string& where);
    // The member `key` as an array; null (and a fault) when missing or not an array.
    const Json* Array(const Json& obj, const char* key, const std::string& where);
    // Typed members. Integers accept whole floats; floats must be finite.
    bool Int(const Json& obj, const char* key, const std::string& where, int& out);
    bool Float(const Json& obj, const char* key, const std::string& where, float& out);
    bool Bool(const Json& obj, const char* key, const std::string& where, bool& out);
    bool String(const Json& obj, const char* key, const std::string& where, std::string& out);
    // {"r","g","b","a"}, each 0..1.
    bool Color(const Json& obj, const char* key, const std::string& where, ds::Color& out);
    // Typed values (array elements); `where` names the value itself.
    bool IntValue(const Json& v, const std::string& where, int& out);
    bool StringValue(const Json& v, const std::string& where, std::string& out);
    bool ColorValue(const Json& v, const std::string& where, ds::Color& out);
    // {"decoreId", "itemId"}.
    bool ItemInfoValue(const Json& v, const std::string& where, KZ_ItemInfoData& out);
    // An array of strings / ints under `key`.
    bool StringList(const Json& obj, const char* key, const std::string& where,
                    std::vector<std::string>& out);
    bool IntList(const Json& obj, const char* key, const std::string& where, std::vector<int>& out);

    // Records a fault (only the first is kept) and returns false.
    bool Fail(const std::string& where, const std::string& what);
    bool ok() const { return error_.empty(); }
    // The first fault as one line, "" when there was none.
    const std::string& error() const { return error_; }
    const std::string& asset() const { return asset_; }

    // "where.key" and "where[i]", for building entry names.
    static std::string Dot(const std::string& where, const char* key);
    static std::string At(const std::string& where, size_t i);

  private:
    std::string asset_;
    std::string error_;
};
