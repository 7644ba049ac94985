// The text of the desktop remote configuration (remote_config.json in the data folder): a flat
// JSON object of remote keys to string values. Numbers, booleans, objects and arrays are taken as
// their JSON text, null as an empty value. Nothing in it is trusted: the text is refused when it
// is not such an object or nests too deep, and a single value longer than kMaxValueBytes or a key
// that is empty or too long is left out (and named), so nothing huge reaches the preference
// cache or the console.
#pragma once
#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace ds {

struct RemoteConfigFile {
    using Values = std::map<std::string, std::string>;
    static constexpr size_t kMaxValueBytes = 64u << 10;
    static constexpr size_t kMaxKeyBytes = 128;

    // Fills `out` (cleared first) from `text`. False with `error` set when the text as a whole is
    // unusable; true otherwise, with one line per value left out added to `leftOut` when given.
    static bool Parse(std::string_view text, Values& out, std::vector<std::string>* leftOut,
                      std::string* error);
};

}  // namespace ds
