/*
 * Reads typed values out of JSON text and reports problems as one line with the asset and the path
 * to the faulty entry. Parse comes first and yields the document; the keyed readers then find a
 * member through Member or Array and pass it to a matching value reader or convert it themselves.
 * Failures go through Fail, which stores the message in the shared error_ and returns false, so
 * calls can be chained with &&. The `where` argument carries the path so far, and is empty at the
 * top level.
 */
#include "doll/DollJsonReader.h"

#include <cmath>
#include <limits>

#include "platform/json/JsonHelpers.h"

bool DollJsonReader::Parse(std::string_view text, Json& out) {
    // The nesting limit is tested on the raw text, before any document is built from it.
    if (!ds::JsonDepthWithin(text)) return Fail("(file)", "nested too deep");
    // With exceptions turned off, the parser reports bad input by returning a discarded value,
    // which the next line must test before anything else uses it.
    out = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (out.is_discarded()) return Fail("(file)", "not valid JSON");
    if (!out.is_object()) return Fail("(file)", "the top level is not an object");
    return true;
}

// The first message wins and the result is always false, so a caller can write `return Fail(...)`
// and outer callers may fail again without hiding the cause.
bool DollJsonReader::Fail(const std::string& where, const std::string& what) {
    if (error_.empty()) error_ = asset_ + ": " + where + ": " + what;
    return false;
}

// Leaves out the dot at the top level: an empty path with key "r" gives "r", while "colors[2]"
// gives "colors[2].r".
std::string DollJsonReader::Dot(const std::string& where, const char* key) {
    return where.empty() ? std::string(key) : where + "." + key;
}

std::string DollJsonReader::At(const std::string& where, size_t i) {
    return where + "[" + std::to_string(i) + "]";
}

// A missing key is reported at the enclosing object, since the entry itself has no place to point
// to. A key holding JSON null counts as present and is left to the type checks of the caller. The
// returned pointer refers into obj and is valid only while that document stays alive and
// unchanged.
const DollJsonReader::Json* DollJsonReader::Member(const Json& obj, const char* key,
                                                   const std::string& where) {
    if (!obj.is_object()) {
        Fail(where.empty() ? "(file)" : where, "is not an object");
        return nullptr;
    }
    auto it = obj.find(key);
    if (it == obj.end()) {
        Fail(where.empty() ? "(file)" : where, std::string("missing '") + key + "'");
        return nullptr;
    }
    return &*it;
}

const DollJsonReader::Json* DollJsonReader::Array(const Json& obj, const char* key,
                                                  const std::string& where) {
    const Json* v = Member(obj, key, where);
    if (!v) return nullptr;
    if (!v->is_array()) {
        Fail(Dot(where, key), "is not an array");
        return nullptr;
    }
    return v;
}

bool DollJsonReader::IntValue(const Json& v, const std::string& where, int& out) {
    if (v.is_number_integer()) {
        // Read as 64 bits first so that a number such as 3000000000 can be compared with the
        // limits of int before it is narrowed.
        auto i = v.get<int64_t>();
        if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max())
            return Fail(where, "is out of range");
        out = static_cast<int>(i);
        return true;
    }
    if (v.is_number_float()) {
        double d = v.get<double>();
        // Accepts whole numbers written with a fraction: 3.0 becomes 3, while 3.5 is refused. The
        // bound is tested before the cast, because converting a double that does not fit into int
        // is undefined.
        if (d == std::floor(d) && std::fabs(d) < 2147483647.0) {
            out = static_cast<int>(d);
            return true;
        }
    }
    return Fail(where, "is not an integer");
}

bool DollJsonReader::StringValue(const Json& v, const std::string& where, std::string& out) {
    if (!v.is_string()) return Fail(where, "is not a string");
    out = v.get<std::string>();
    return true;
}

bool DollJsonReader::ColorValue(const Json& v, const std::string& where, ds::Color& out) {
    if (!v.is_object()) return Fail(where, "is not a colour {r, g, b, a}");
    // The initial ones are not defaults for the file: Float fails on a missing key, so all four
    // components, alpha included, must be present. They are fractions, so a value of 255 is
    // refused.
    float c[4] = {1, 1, 1, 1};
    const char* keys[4] = {"r", "g", "b", "a"};
    for (int k = 0; k < 4; ++k) {
        if (!Float(v, keys[k], where, c[k])) return false;
        if (c[k] < 0 || c[k] > 1) return Fail(Dot(where, keys[k]), "is outside 0..1");
    }
    // Assigned only after all four components have passed, so a failure leaves the caller's colour
    // as it was.
    out = {c[0], c[1], c[2], c[3]};
    return true;
}

bool DollJsonReader::Int(const Json& obj, const char* key, const std::string& where, int& out) {
    const Json* v = Member(obj, key, where);
    return v && IntValue(*v, Dot(where, key), out);
}

bool DollJsonReader::Float(const Json& obj, const char* key, const std::string& where, float& out) {
    const Json* v = Member(obj, key, where);
    if (!v) return false;
    // The type test must come first, since get<double>() throws on a value that is not a number.
    // Integers are accepted too. The size test precedes the narrowing: 1e39 is a valid double but
    // exceeds the largest float, so it is refused.
    if (!v->is_number() || !std::isfinite(v->get<double>()) ||
        std::fabs(v->get<double>()) > std::numeric_limits<float>::max()) {
        return Fail(Dot(where, key), "is not a number");
    }
    out = static_cast<float>(v->get<double>());
    return true;
}

bool DollJsonReader::Bool(const Json& obj, const char* key, const std::string& where, bool& out) {
    const Json* v = Member(obj, key, where);
    if (!v) return false;
    // Only the JSON literals pass; 0, 1 or a quoted "true" is a fault.
    if (!v->is_boolean()) return Fail(Dot(where, key), "is not true or false");
    out = v->get<bool>();
    return true;
}

bool DollJsonReader::String(const Json& obj, const char* key, const std::string& where,
                            std::string& out) {
    const Json* v = Member(obj, key, where);
    return v && StringValue(*v, Dot(where, key), out);
}

bool DollJsonReader::Color(const Json& obj, const char* key, const std::string& where,
                           ds::Color& out) {
    const Json* v = Member(obj, key, where);
    return v && ColorValue(*v, Dot(where, key), out);
}

bool DollJsonReader::StringList(const Json& obj, const char* key, const std::string& where,
                                std::vector<std::string>& out) {
    const Json* a = Array(obj, key, where);
    if (!a) return false;
    std::string base = Dot(where, key);
    // The old contents go only once the array has been found. A bad element stops the loop and
    // leaves the earlier ones in place: ["a", 5] returns false with "a" in out and the fault at
    // index 1. Callers must not use the list after false.
    out.clear();
    out.reserve(a->size());
    for (size_t i = 0; i < a->size(); ++i) {
        std::string s;
        if (!StringValue((*a)[i], At(base, i), s)) return false;
        out.push_back(std::move(s));
    }
    return true;
}

bool DollJsonReader::IntList(const Json& obj, const char* key, const std::string& where,
                             std::vector<int>& out) {
    const Json* a = Array(obj, key, where);
    if (!a) return false;
    std::string base = Dot(where, key);
    // Behaves like StringList on failure, so a partly filled list goes with a false result.
    out.clear();
    out.reserve(a->size());
    for (size_t i = 0; i < a->size(); ++i) {
        int v = 0;
        if (!IntValue((*a)[i], At(base, i), v)) return false;
        out.push_back(v);
    }
    return true;
}

bool DollJsonReader::ItemInfoValue(const Json& v, const std::string& where, KZ_ItemInfoData& out) {
    // Both keys are required. If itemId fails, decoreId has already been written, so out is
    // meaningful only when the result is true.
    return Int(v, "decoreId", where, out.decoreId) && Int(v, "itemId", where, out.itemId);
}
