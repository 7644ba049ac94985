/*
 * Turns the store's JSON asset into a checked KZ_StoreConfig and hands out one shared copy. Get
 * loads the text, FromJson checks its shape, and Get then looks up the dolls and items it names in
 * the doll content. Success and failure are both remembered, so the asset is read at most once in
 * a run. A config given to Set goes before all of this and is returned unchecked.
 */
#include "store/KZ_StoreConfig.h"

#include <memory>
#include <nlohmann/json.hpp>

#include "doll/DollContent.h"
#include "platform/log/Log.h"
#include "platform/scene/Resources.h"

namespace {

// Returns false so that a reader can report and leave in one statement; a null `error` drops the
// message.
bool Fail(std::string* error, const std::string& m) {
    if (error) *error = m;
    return false;
}

// A missing key is no error and leaves the default in `out`. A number written with a fraction is
// refused, even 200.0.
bool ReadInt(const nlohmann::json& doc, const char* key, int& out, std::string* error) {
    auto it = doc.find(key);
    if (it == doc.end()) return true;
    if (!it->is_number_integer()) return Fail(error, std::string(key) + ": not a whole number");
    out = it->get<int>();
    return true;
}

bool ReadInts(const nlohmann::json& doc, const char* key, std::vector<int>& out,
              std::string* error) {
    auto it = doc.find(key);
    if (it == doc.end()) return true;
    if (!it->is_array()) return Fail(error, std::string(key) + ": not a list");
    // A list that is present replaces the default instead of adding to it. A failure halfway
    // leaves `out` partly filled, which does no harm because FromJson passes fields of its local
    // copy.
    out.clear();
    for (const auto& v : *it) {
        if (!v.is_number_integer()) return Fail(error, std::string(key) + ": not whole numbers");
        out.push_back(v.get<int>());
    }
    return true;
}

const KZ_StoreConfig* g_override = nullptr;

}  // namespace

bool KZ_StoreConfig::FromJson(std::string_view text, KZ_StoreConfig& out, std::string* error) {
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return Fail(error, "not a JSON object");
    // Everything is read into a local config that is moved to `out` only at the end, so a failed
    // read leaves the caller's config as it was.
    KZ_StoreConfig c;
    // The chain stops at the first reader that fails, so `error` describes that key.
    if (!ReadInts(doc, "offer1RewardSkins", c.offer1RewardSkins, error) ||
        !ReadInt(doc, "offer2DressId", c.offer2DressId, error) ||
        !ReadInt(doc, "offer3DressId", c.offer3DressId, error) ||
        !ReadInt(doc, "offer2CoinReward", c.offer2CoinReward, error) ||
        !ReadInts(doc, "comboSkins", c.comboSkins, error) ||
        !ReadInt(doc, "packId", c.packId, error))
        return false;
    auto tiers = doc.find("dailyDealTiers");
    // Unlike the keys above, the tiers are required, and exactly four of them, because the daily
    // deal uses the position in this list as the tier number.
    if (tiers == doc.end() || !tiers->is_array() || tiers->size() != kTiers)
        return Fail(error, "dailyDealTiers: needs 4 tiers");
    for (int t = 0; t < kTiers; ++t) {
        const auto& tier = (*tiers)[t];
        std::string where = "dailyDealTiers[" + std::to_string(t) + "]";
        if (!tier.is_object()) return Fail(error, where + ": not an object");
        if (auto n = tier.find("tierName"); n != tier.end()) {
            if (!n->is_string()) return Fail(error, where + ".tierName: not a text");
            c.tierNames[t] = n->get<std::string>();
        }
        // A tier may leave out its name and keep the default, but it must have an items list; an
        // empty list is accepted.
        auto items = tier.find("items");
        if (items == tier.end() || !items->is_array())
            return Fail(error, where + ".items: not a list");
        for (const auto& it : *items) {
            // An entry that is not an object gets the end iterator for both fields and so fails
            // the same test as one with a missing field.
            auto d = it.is_object() ? it.find("decoreId") : it.end();
            auto i = it.is_object() ? it.find("itemId") : it.end();
            if (d == it.end() || i == it.end() || !d->is_number_integer() ||
                !i->is_number_integer())
                return Fail(error, where + ".items: needs decoreId and itemId");
            c.rewardItems[t].push_back({d->get<int>(), i->get<int>()});
        }
    }
    out = std::move(c);
    return true;
}

const KZ_StoreConfig* KZ_StoreConfig::Get() {
    if (g_override) return g_override;
    static std::unique_ptr<KZ_StoreConfig> loaded;
    static bool tried = false;
    // After a failed load `tried` is set and `loaded` is still null, so later calls return null
    // without reading or logging again.
    if (loaded || tried) return loaded.get();
    tried = true;
    auto text = ds::Resources::LoadText(kAsset);
    auto config = std::make_unique<KZ_StoreConfig>();
    std::string error;
    if (!text) {
        error = "missing";
    } else if (FromJson(*text, *config, &error)) {
        // Every doll and item it names must exist, so a bad edit shows here and not mid-game.
        if (const DollContent* dolls = DollContent::GetOrLoad("store")) {
            // The checks go on after a miss and each miss overwrites `error`, so the log names the
            // last one found.
            auto checkDoll = [&](int id) {
                if (!dolls->FindPremium(id)) error = "no premium doll " + std::to_string(id);
            };
            for (int id : config->offer1RewardSkins) checkDoll(id);
            for (int id : config->comboSkins) checkDoll(id);
            auto checkItem = [&](KZ_ItemInfoData item) {
                if (!dolls->decoreConfig.SpriteName(item.decoreId, item.itemId))
                    error = "no doll item " + std::to_string(item.decoreId) + "/" +
                            std::to_string(item.itemId);
            };
            // 11 is the dress category, the same number KZ_StoreGrants::Offer unlocks these ids
            // under; the two must stay equal.
            checkItem({11, config->offer2DressId});
            checkItem({11, config->offer3DressId});
            for (const auto& tier : config->rewardItems)
                for (KZ_ItemInfoData item : tier) {
                    checkItem(item);
                    // A skin only earns a warning and the config stays valid, because the daily
                    // deal's draw passes over it.
                    if (item.decoreId == 0)
                        ds::Log::Warn(
                            "{}: skin {} can never be sold in the daily deal (a skin "
                            "slot reads as sold out); it is skipped",
                            kAsset, item.itemId);
                }
        }
    }
    if (!error.empty()) {
        ds::Log::Error("{}: {}; the store has no offers, bundles or daily deal", kAsset, error);
        return nullptr;
    }
    // The config is stored only after every check has passed, and the pointer returned stays valid
    // until the program ends.
    loaded = std::move(config);
    return loaded.get();
}

void KZ_StoreConfig::Set(const KZ_StoreConfig* config) {
    // Only the pointer is kept, so the caller's config must live until it is replaced.
    g_override = config;
}
