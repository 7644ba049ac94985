/*
 * Parses the studio's sprite lists from JSON and holds one shared configuration. Get loads the
 * asset on first need, FromJson checks it through ReadEntries and ReadNames, and Set swaps the
 * shared object. Parsing is all or nothing: a fault leaves the caller's object as it was and
 * yields one error text.
 */
#include "studio/KZ_ImageDecoreConfigScriptable.h"

#include <nlohmann/json.hpp>

#include "platform/log/Log.h"
#include "platform/scene/Resources.h"

namespace {

std::unique_ptr<KZ_ImageDecoreConfigScriptable>& Loaded() {
    // Created on first use, so it does not depend on the order in which other statics are set up.
    static std::unique_ptr<KZ_ImageDecoreConfigScriptable> config;
    return config;
}

// Entries are appended as they are read, so a fault halfway leaves the earlier ones in `out`.
// FromJson passes a local object, which it then discards.
bool ReadEntries(const nlohmann::json& j, const char* key,
                 std::vector<KZ_ImageDecoreConfigScriptable::Entry>& out, std::string* error) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_array() || it->empty()) {
        *error = std::string("\"") + key + "\" is not a non-empty list";
        return false;
    }
    for (size_t i = 0; i < it->size(); ++i) {
        const nlohmann::json& e = (*it)[i];
        KZ_ImageDecoreConfigScriptable::Entry entry;
        auto sprite = e.is_object() ? e.find("sprite") : e.end();
        if (!e.is_object() || sprite == e.end() || !sprite->is_string() ||
            sprite->get<std::string>().empty()) {
            *error = std::string("\"") + key + "\"[" + std::to_string(i) + "] has no sprite";
            return false;
        }
        entry.sprite = sprite->get<std::string>();
        // The unlock key is optional and its absence leaves NONE. When present it must be a known
        // name; a number or an unknown word rejects the whole file.
        if (auto u = e.find("unlock"); u != e.end()) {
            auto cond =
                u->is_string() ? ParseItemConditionType(u->get<std::string>()) : std::nullopt;
            if (!cond) {
                *error = std::string("\"") + key + "\"[" + std::to_string(i) +
                         "] has an unknown unlock condition";
                return false;
            }
            entry.unlock = *cond;
        }
        out.push_back(std::move(entry));
    }
    return true;
}

bool ReadNames(const nlohmann::json& j, const char* key, std::vector<std::string>& out,
               std::string* error) {
    auto it = j.find(key);
    if (it == j.end()) return true;  // optional: the studio keeps its defaults
    if (!it->is_array()) {
        *error = std::string("\"") + key + "\" is not a list";
        return false;
    }
    // A given list replaces the defaults instead of adding to them, so an empty list leaves no
    // names at all.
    out.clear();
    for (const nlohmann::json& n : *it) {
        if (!n.is_string()) {
            *error = std::string("\"") + key + "\" holds a value that is not a name";
            return false;
        }
        out.push_back(n.get<std::string>());
    }
    return true;
}

}  // namespace

const KZ_ImageDecoreConfigScriptable::Entry* KZ_ImageDecoreConfigScriptable::Item(
    int decoreId, int itemId) const {
    if (decoreId < 0 || decoreId > 2) return nullptr;
    // listItems returns a temporary array, but its pointers lead to the member vectors, so this
    // reference and the returned entry live as long as the configuration does.
    const std::vector<Entry>& list = *listItems()[decoreId];
    if (itemId < 0 || static_cast<size_t>(itemId) >= list.size()) return nullptr;
    return &list[itemId];
}

int KZ_ImageDecoreConfigScriptable::ItemCount(int decoreId) const {
    if (decoreId < 0 || decoreId > 2) return 0;
    return static_cast<int>(listItems()[decoreId]->size());
}

std::string_view KZ_ImageDecoreConfigScriptable::BaseName(std::string_view sprite) {
    size_t slash = sprite.rfind('/');
    // The result is a view into the caller's text, not a copy, and must not outlive it.
    return slash == std::string_view::npos ? sprite : sprite.substr(slash + 1);
}

bool KZ_ImageDecoreConfigScriptable::FromJson(std::string_view text,
                                              KZ_ImageDecoreConfigScriptable& out,
                                              std::string* error) {
    // With exceptions switched off, malformed text gives a discarded value, which the next test
    // catches.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        *error = "not a JSON object";
        return false;
    }
    KZ_ImageDecoreConfigScriptable c;
    // Filled in before reading, because ReadNames leaves the list alone when its key is absent.
    c.listDefaultBackgroundName = {"bg29", "bg30", "bg31", "bg32", "bg33",
                                   "bg34", "bg35", "bg36", "bg37", "bg38"};
    // The chain stops at the first fault, so `error` describes that one. The backgrounds must be
    // read before the random ids below, which are checked against their count.
    if (!ReadEntries(j, "backgrounds", c.backgrounds, error) ||
        !ReadEntries(j, "stickers", c.stickers, error) ||
        !ReadEntries(j, "bubbleChats", c.bubbleChats, error) ||
        !ReadNames(j, "listSpecialBackgroundName", c.listSpecialBackgroundName, error) ||
        !ReadNames(j, "listDefaultBackgroundName", c.listDefaultBackgroundName, error)) {
        return false;
    }
    if (auto r = j.find("randomBackgrounds"); r != j.end()) {
        if (!r->is_array()) {
            *error = "\"randomBackgrounds\" is not a list";
            return false;
        }
        for (const nlohmann::json& id : *r) {
            // Ids are indexes: with 40 backgrounds, 0 to 39 pass and 40 rejects the file.
            if (!id.is_number_integer() || id.get<int>() < 0 ||
                id.get<int>() >= static_cast<int>(c.backgrounds.size())) {
                *error = "\"randomBackgrounds\" names a background that does not exist";
                return false;
            }
            c.randomBackgrounds.push_back(id.get<int>());
        }
    }
    out = std::move(c);
    return true;
}

const KZ_ImageDecoreConfigScriptable* KZ_ImageDecoreConfigScriptable::Get() {
    // Tested before the failure flag, so a configuration given through Set is used even after a
    // failed load.
    if (Loaded()) return Loaded().get();
    static bool failed = false;
    if (failed) return nullptr;
    std::optional<std::string> text = ds::Resources::LoadText(kAsset);
    auto config = std::make_unique<KZ_ImageDecoreConfigScriptable>();
    // This text stays when the asset gave no text, since FromJson is then not called.
    std::string error = "missing";
    if (!text || !FromJson(*text, *config, &error)) {
        // Remembered for the rest of the run, so later calls neither read the file nor log again.
        failed = true;
        ds::Log::Error("photo studio: {}: {} (the studio has nothing to place)", kAsset, error);
        return nullptr;
    }
    Loaded() = std::move(config);
    return Loaded().get();
}

void KZ_ImageDecoreConfigScriptable::Set(std::unique_ptr<KZ_ImageDecoreConfigScriptable> config) {
    // The old configuration is destroyed here, so pointers obtained from Get or Item must not be
    // used afterwards.
    Loaded() = std::move(config);
}
