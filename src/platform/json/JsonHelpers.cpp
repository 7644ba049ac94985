#include "platform/json/JsonHelpers.h"

#include <charconv>

namespace ds {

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
