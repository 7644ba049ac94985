// Shared reading and writing of the JSON save records. Records are written through ordered_json
// so members keep their field order, dumped compact; they are read from a parsed nlohmann::json
// tolerantly: a missing or wrong-typed value keeps the default it already has. Nothing here
// throws.
#pragma once
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/json/JsonHelpers.h"

struct KZ_RecordJson {
    using WriteJson = nlohmann::ordered_json;
    using ReadJson = nlohmann::json;

    // The double a float is written as: its shortest decimal form (0.862f is written 0.862).
    // Whole numbers below 2^24 are already exact and skip the text round trip.
    static double Float(float value) {
        if (std::fabs(value) < 16777216.0f && value == std::trunc(value)) return value;
        return ds::JsonFloat(value);
    }

    // Compact text of `j`; bytes that are not UTF-8 are written as U+FFFD rather than failing.
    static std::string Dump(const WriteJson& j);

    // Parses `text` into `out`. False, with `error` (when given) saying why, when it is not JSON or
    // its top level is not an object.
    static bool ParseObject(std::string_view text, ReadJson& out, std::string* error);

    // Where reading `stored` into a record and writing it back as `written` lost something: a
    // member the record does not keep, a value of another type turned into a default, a number
    // changed beyond float rounding, a list shortened. Empty when nothing was lost (members only
    // `written` has, the defaults of fields an older record lacks, do not count). The path is
    // like "listCharacters[1].characterId".
    static std::string LostInReading(const ReadJson& stored, const ReadJson& written);

    // `v` as an int when it holds one exactly (whole floats too); false leaves `out` alone.
    static bool ReadInt(const ReadJson& v, int& out);
    // `v` as a finite float in range; false leaves `out` alone.
    static bool ReadFloat(const ReadJson& v, float& out);

    // Appends every object element of the array j[key] read by `from_json`, starting each from a
    // default T; elements that are not objects are skipped. A missing or non-array value adds none.
    template <class T>
    static void ReadObjectList(const ReadJson& j, const char* key, std::vector<T>& out) {
        auto it = j.find(key);
        if (it == j.end() || !it->is_array()) return;
        out.reserve(it->size());
        for (const ReadJson& element : *it) {
            if (!element.is_object()) continue;
            T value{};
            from_json(element, value);
            out.push_back(std::move(value));
        }
    }

    // Writes `list` as the array member `key` of `j`, each element through its to_json.
    template <class T>
    static void WriteObjectList(WriteJson& j, const char* key, const std::vector<T>& list) {
        WriteJson array = WriteJson::array();
        array.get_ref<WriteJson::array_t&>().reserve(list.size());
        for (const T& value : list) {
            WriteJson element;
            to_json(element, value);
            array.push_back(std::move(element));
        }
        j[key] = std::move(array);
    }
};
