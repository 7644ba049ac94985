#include "core/KZ_RecordJson.h"

#include <limits>

std::string KZ_RecordJson::Dump(const WriteJson& j) {
    // A name cut in the middle of a character must not make the whole save fail.
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

bool KZ_RecordJson::ParseObject(std::string_view text, ReadJson& out, std::string* error) {
    // The parser stops at a NUL byte as at the end of the text, which would quietly drop what
    // follows; JSON never holds a raw NUL, so such text is not a record.
    if (text.find('\0') != std::string_view::npos) {
        if (error) *error = "the text holds a NUL byte at " + std::to_string(text.find('\0'));
        return false;
    }
    if (!ds::JsonDepthWithin(text)) {
        if (error) *error = "nested deeper than " + std::to_string(ds::kJsonMaxDepth) + " levels";
        return false;
    }
    try {
        out = ReadJson::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& e) {
        if (error) *error = e.what();
        return false;
    }
    if (!out.is_object()) {
        if (error) *error = std::string("the top level is ") + out.type_name() + ", not an object";
        return false;
    }
    return true;
}

bool KZ_RecordJson::ReadInt(const ReadJson& v, int& out) {
    using Limits = std::numeric_limits<int>;
    if (v.is_number_unsigned()) {
        auto u = v.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(Limits::max())) return false;
        out = static_cast<int>(u);
        return true;
    }
    if (v.is_number_integer()) {
        auto i = v.get<std::int64_t>();
        if (i < Limits::min() || i > Limits::max()) return false;
        out = static_cast<int>(i);
        return true;
    }
    if (v.is_number_float()) {
        double d = v.get<double>();
        if (d != std::floor(d) || d < Limits::min() || d > Limits::max()) return false;
        out = static_cast<int>(d);
        return true;
    }
    return false;
}

bool KZ_RecordJson::ReadFloat(const ReadJson& v, float& out) {
    if (!v.is_number()) return false;
    double d = v.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(d);
    return true;
}
