/*
 * Checks and parses JSON text and prepares floats for writing. ParseOutsideJson runs
 * JsonDepthWithin over the raw text first, so nesting that is too deep is refused before the
 * parser builds anything.
 */
#include "platform/json/JsonHelpers.h"

#include <charconv>

namespace ds {

bool JsonDepthWithin(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            // The character after a backslash is skipped, so an escaped quote does not end the
            // string.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth) return false;
        } else if ((c == ']' || c == '}') && depth > 0) {
            // A stray closing bracket at depth 0 is ignored; a negative depth would let later
            // nesting go past the limit.
            --depth;
        }
    }
    return true;
}

nlohmann::json ParseOutsideJson(std::string_view text, std::string* error) {
    if (!JsonDepthWithin(text)) {
        if (error) *error = "nested deeper than " + std::to_string(kJsonMaxDepth) + " levels";
        return nlohmann::json(nlohmann::json::value_t::discarded);
    }
    // The last argument turns exceptions off, so bad text gives a discarded value instead.
    nlohmann::json doc = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded() && error) *error = "not valid JSON";
    return doc;
}

double JsonFloat(float value) {
    if (!std::isfinite(value)) return static_cast<double>(value);
    // to_chars/from_chars: shortest round-trip text, independent of the process locale.
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    if (ec != std::errc()) return static_cast<double>(value);
    double result = 0;
    if (std::from_chars(buf, end, result).ec != std::errc()) return static_cast<double>(value);
    return result;
}

}  // namespace ds
