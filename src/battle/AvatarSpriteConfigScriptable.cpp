/*
 * Loads two lists of sprite names from one JSON asset and hands out names by index or at random.
 * Parse checks the text, Get runs it on first use and keeps the result for the rest of the run,
 * and Icon and Background share one lookup helper. A missing or malformed asset ends in a log line
 * and empty lists.
 */
#include "battle/AvatarSpriteConfigScriptable.h"

#include <nlohmann/json.hpp>

#include "core/KZ_Utilities.h"
#include "platform/log/Log.h"
#include "platform/scene/Resources.h"

namespace {

bool ReadNames(const nlohmann::json& j, const char* key, std::vector<std::string>& out,
               std::string* error) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_array() || it->empty()) {
        *error = std::string("\"") + key + "\" must be a non-empty array of sprite names";
        return false;
    }
    out.clear();
    for (const auto& v : *it) {
        if (!v.is_string() || v.get<std::string>().empty()) {
            *error = std::string("\"") + key + "\" holds an entry that is not a sprite name";
            return false;
        }
        out.push_back(v.get<std::string>());
    }
    return true;
}

// A bad index still yields a name when there is one: with three entries, index 3 logs an error and
// returns entry 0. Only an empty list gives an empty string.
std::string At(const std::vector<std::string>& list, int index, const char* what) {
    if (index >= 0 && static_cast<size_t>(index) < list.size())
        return list[static_cast<size_t>(index)];
    ds::Log::Error("avatars: no {} {} (there are {})", what, index, list.size());
    return list.empty() ? std::string() : list.front();
}

}  // namespace

std::pair<int, int> AvatarSpriteConfigScriptable::GetRandomIndex() const {
    int icon = avatarIcons.empty()
                   ? 0
                   : KZ_Utilities::RandomRange(0, static_cast<int>(avatarIcons.size()));
    int bg = avatarBackgrounds.empty()
                 ? 0
                 : KZ_Utilities::RandomRange(0, static_cast<int>(avatarBackgrounds.size()));
    return {icon, bg};
}

AvatarStructModel AvatarSpriteConfigScriptable::GetRandomAvatar() const {
    auto [icon, bg] = GetRandomIndex();
    return {Icon(icon), Background(bg)};
}

std::string AvatarSpriteConfigScriptable::Icon(int index) const {
    return At(avatarIcons, index, "avatar icon");
}

std::string AvatarSpriteConfigScriptable::Background(int index) const {
    return At(avatarBackgrounds, index, "avatar background");
}

bool AvatarSpriteConfigScriptable::Parse(const std::string& text, AvatarSpriteConfigScriptable* out,
                                         std::string* error) {
    // With exceptions switched off, malformed text comes back as a discarded value, which the next
    // test turns into an error.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        *error = "not a JSON object";
        return false;
    }
    // Both lists go into a local first, so a failure in the second one, or partway through either,
    // leaves `*out` as it was.
    AvatarSpriteConfigScriptable c;
    if (!ReadNames(j, "avatarIcons", c.avatarIcons, error)) return false;
    if (!ReadNames(j, "avatarBackgrounds", c.avatarBackgrounds, error)) return false;
    *out = std::move(c);
    return true;
}

const AvatarSpriteConfigScriptable& AvatarSpriteConfigScriptable::Get() {
    static const AvatarSpriteConfigScriptable config = [] {
        AvatarSpriteConfigScriptable c;
        std::optional<std::string> text = ds::Resources::LoadText("data/battle/avatars");
        // Preset for the case where LoadText returns nothing and Parse is not called; a failing
        // Parse replaces it with its own reason.
        std::string error = "asset not found";
        if (!text || !Parse(*text, &c, &error)) ds::Log::Error("data/battle/avatars: {}", error);
        return c;
    }();
    return config;
}
