// One named value of an analytics or attribution event: text, a 64-bit integer or a double. The
// kind travels with the value so a count arrives as a number and a score as text.
#pragma once
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace ds {

struct AnalyticsParam {
    using Value = std::variant<std::string, int64_t, double>;

    std::string name;
    Value value;
};

using AnalyticsParams = std::vector<AnalyticsParam>;

}  // namespace ds
