// JSON for the engine's value types, and tolerant field reading for the game's records.
// Colour is {"r","g","b","a"}, Quaternion {"x","y","z","w"}, Vec2 {"x","y"}, Vec3 {"x","y","z"},
// members written in that order. Reading never throws: a missing field or one of the wrong type
// keeps the value the object already had (its default). Works with nlohmann::json and
// nlohmann::ordered_json (use ordered_json where the field order on disk matters).
#pragma once
#include <cfloat>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/core/Math.h"

namespace ds {

// How deep arrays and objects may nest in text from outside (stored records, remote values,
// settings files). Real documents nest a handful of levels; a document nested thousands deep
// would run the recursive writer and the comparisons off the stack.
inline constexpr int kJsonMaxDepth = 64;

// True when no array or object in `text` nests deeper than `maxDepth` (brackets inside strings
// do not count). One pass over the text, no parsing; for text that is not JSON at all the
// answer only says something about its brackets.
bool JsonDepthWithin(std::string_view text, int maxDepth = kJsonMaxDepth);

// Parses `text` from outside without exceptions. A discarded value (is_discarded()) when it is
// not JSON or nests deeper than kJsonMaxDepth, with `error` (when given) saying which.
nlohmann::json ParseOutsideJson(std::string_view text, std::string* error = nullptr);

// The double whose shortest decimal form is the float's own shortest form, so 0.1f is written
// as 0.1 rather than 0.10000000149011612 and still reads back to exactly 0.1f.
double JsonFloat(float value);

// Reads j[key] into `out` when it is present and holds a value `out` can take exactly; otherwise
// leaves `out` untouched. Numbers out of range for the target type are refused, booleans are not
// numbers, integers accept whole floats (3.0). True when `out` was assigned. Never throws.
template <class T, class Json>
bool JsonRead(const Json& j, const char* key, T& out) {
    if (!j.is_object()) return false;
    auto it = j.find(key);
    if (it == j.end()) return false;
    const Json& v = *it;
    if constexpr (std::is_same_v<T, bool>) {
        if (!v.is_boolean()) return false;
        out = v.template get<bool>();
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        using Limits = std::numeric_limits<T>;
        if (v.is_number_unsigned()) {
            auto u = v.template get<std::uint64_t>();
            if (u > static_cast<std::uint64_t>(Limits::max())) return false;
            out = static_cast<T>(u);
            return true;
        }
        if (v.is_number_integer()) {
            auto i = v.template get<std::int64_t>();
            if constexpr (std::is_unsigned_v<T>) {
                if (i < 0 || static_cast<std::uint64_t>(i) > Limits::max()) return false;
            } else {
                if (i < static_cast<std::int64_t>(Limits::min()) ||
                    i > static_cast<std::int64_t>(Limits::max())) {
                    return false;
                }
            }
            out = static_cast<T>(i);
            return true;
        }
        if (v.is_number_float()) {
            double d = v.template get<double>();
            // Both bounds are exact in double (min is 0 or -2^n, the upper one is 2^digits), so a
            // value that passes converts without overflow.
            if (d != std::floor(d) || d < static_cast<double>(Limits::min()) ||
                d >= std::ldexp(1.0, Limits::digits)) {
                return false;
            }
            out = static_cast<T>(d);
            return true;
        }
        return false;
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!v.is_number()) return false;
        double d = v.template get<double>();
        if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max()))
            return false;
        out = static_cast<T>(d);
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!v.is_string()) return false;
        out = v.template get<std::string>();
        return true;
    } else {
        // Any other type goes through its own from_json, starting from the current value so the
        // fields it does not find keep their defaults; a throwing from_json changes nothing.
        try {
            T value = out;
            v.get_to(value);
            out = std::move(value);
            return true;
        } catch (const std::exception&) {
            return false;
        }
    }
}

template <class Json>
void to_json(Json& j, const Vec2& v) {
    j = Json::object();
    j["x"] = JsonFloat(v.x);
    j["y"] = JsonFloat(v.y);
}
template <class Json>
void from_json(const Json& j, Vec2& v) {
    JsonRead(j, "x", v.x);
    JsonRead(j, "y", v.y);
}

template <class Json>
void to_json(Json& j, const Vec3& v) {
    j = Json::object();
    j["x"] = JsonFloat(v.x);
    j["y"] = JsonFloat(v.y);
    j["z"] = JsonFloat(v.z);
}
template <class Json>
void from_json(const Json& j, Vec3& v) {
    JsonRead(j, "x", v.x);
    JsonRead(j, "y", v.y);
    JsonRead(j, "z", v.z);
}

template <class Json>
void to_json(Json& j, const Quaternion& q) {
    j = Json::object();
    j["x"] = JsonFloat(q.x);
    j["y"] = JsonFloat(q.y);
    j["z"] = JsonFloat(q.z);
    j["w"] = JsonFloat(q.w);
}
template <class Json>
void from_json(const Json& j, Quaternion& q) {
    JsonRead(j, "x", q.x);
    JsonRead(j, "y", q.y);
    JsonRead(j, "z", q.z);
    JsonRead(j, "w", q.w);
}

template <class Json>
void to_json(Json& j, const Color& c) {
    j = Json::object();
    j["r"] = JsonFloat(c.r);
    j["g"] = JsonFloat(c.g);
    j["b"] = JsonFloat(c.b);
    j["a"] = JsonFloat(c.a);
}
template <class Json>
void from_json(const Json& j, Color& c) {
    JsonRead(j, "r", c.r);
    JsonRead(j, "g", c.g);
    JsonRead(j, "b", c.b);
    JsonRead(j, "a", c.a);
}

}  // namespace ds
