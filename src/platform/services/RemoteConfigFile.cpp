/*
 * Turns JSON text into a map of strings in two stages: the text as a whole is accepted or refused
 * first, then each member is judged alone, so one bad entry costs only itself.
 */
#include "platform/services/RemoteConfigFile.h"

#include <nlohmann/json.hpp>

#include "platform/json/JsonHelpers.h"
#include "platform/log/Log.h"

namespace ds {

bool RemoteConfigFile::Parse(std::string_view text, Values& out, std::vector<std::string>* leftOut,
                             std::string* error) {
    // Cleared before parsing, so refused text leaves an empty map and not the values of an earlier
    // call.
    out.clear();
    nlohmann::json doc = ParseOutsideJson(text, error);
    if (doc.is_discarded()) return false;
    if (!doc.is_object()) {
        if (error) *error = "not a JSON object of keys to values";
        return false;
    }
    auto leave = [&](const std::string& key, const std::string& why) {
        if (leftOut) leftOut->push_back("'" + Log::Shown(key, 64) + "' " + why);
    };
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const std::string& key = it.key();
        if (key.empty() || key.size() > kMaxKeyBytes) {
            leave(key, "has an empty or overlong name");
            continue;
        }
        const nlohmann::json& v = it.value();
        std::string value;
        if (v.is_string()) {
            value = v.get<std::string>();
        } else if (!v.is_null()) {
            // Compact text: 3 becomes "3" and [1, 2] becomes "[1,2]". With the replace handler,
            // invalid UTF-8 turns into U+FFFD; the default handler would throw.
            value = v.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        }
        // Measured after conversion, so the limit also covers the text of objects and arrays;
        // exactly 65536 bytes still passes.
        if (value.size() > kMaxValueBytes) {
            leave(key, "is " + std::to_string(value.size()) + " bytes long (at most " +
                           std::to_string(kMaxValueBytes) + ")");
            continue;
        }
        out[key] = std::move(value);
    }
    return true;
}

}  // namespace ds
