/*
 * Turns JSON text into checked objects and back, and measures what a tolerant read dropped.
 * ParseObject rejects unusable text before and after the parse, reporting a reason instead of
 * throwing. LostInReading then compares a parsed original with the parsed rewrite of the record,
 * walking both trees together through Lost. ReadInt and ReadFloat convert single values and write
 * their output only on success.
 */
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
    // Lost calls itself once per nesting level, so this limit also bounds its stack use on parsed
    // text.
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
    // `out` already holds the parsed value here, so a false result does not mean it is unchanged.
    if (!out.is_object()) {
        if (error) *error = std::string("the top level is ") + out.type_name() + ", not an object";
        return false;
    }
    return true;
}

namespace {

// Both arguments must be numbers. For example 0.862 and 0.86200001 differ as doubles but round to
// one float, so they count as the same.
bool SameNumber(const KZ_RecordJson::ReadJson& a, const KZ_RecordJson::ReadJson& b) {
    double x = a.get<double>(), y = b.get<double>();
    if (x == y) return true;
    // Records keep floats: a stored value that rounds to the same float was kept.
    bool fit = std::fabs(x) <= std::numeric_limits<float>::max() &&
               std::fabs(y) <= std::numeric_limits<float>::max();
    // Narrowing a double beyond float's range is undefined behaviour, so `fit` has to be tested
    // before the casts.
    return fit && static_cast<float>(x) == static_cast<float>(y);
}

// Depth-first search that stops at the first loss and returns its path, built up in `at`. With
// {"a":[1,2]} stored and {"a":[1]} written, it descends into "a", finds index 1 past the end and
// returns "a[1]".
std::string Lost(const KZ_RecordJson::ReadJson& stored, const KZ_RecordJson::ReadJson& written,
                 const std::string& at) {
    // Numbers go before the type test because 5 and 5.0 have different JSON types yet lose
    // nothing.
    if (stored.is_number() && written.is_number()) return SameNumber(stored, written) ? "" : at;
    // An empty path would read as "nothing lost", so a mismatch at the root needs a name.
    if (stored.type() != written.type()) return at.empty() ? "(top level)" : at;
    if (stored.is_object()) {
        for (auto it = stored.begin(); it != stored.end(); ++it) {
            std::string where = at.empty() ? it.key() : at + "." + it.key();
            auto w = written.find(it.key());
            if (w == written.end()) return where;
            if (std::string lost = Lost(it.value(), *w, where); !lost.empty()) return lost;
        }
        return "";
    }
    if (stored.is_array()) {
        for (size_t i = 0; i < stored.size(); ++i) {
            std::string where = at + "[" + std::to_string(i) + "]";
            if (i >= written.size()) return where;
            if (std::string lost = Lost(stored[i], written[i], where); !lost.empty()) return lost;
        }
        return "";
    }
    // Strings, booleans and nulls end up here and must match exactly.
    return stored == written ? "" : at;
}

}  // namespace

std::string KZ_RecordJson::LostInReading(const ReadJson& stored, const ReadJson& written) {
    return Lost(stored, written, "");
}

bool KZ_RecordJson::ReadInt(const ReadJson& v, int& out) {
    using Limits = std::numeric_limits<int>;
    // Unsigned goes first because is_number_integer is also true for unsigned values, and a huge
    // one would turn negative as int64.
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
        // 3.0 passes and 3.5 fails; NaN fails the floor comparison and infinities fail the range
        // test, so the cast is always defined.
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
