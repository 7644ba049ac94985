/*
 * Converts between JSON text and a KZ_ConfigValues record. Reading starts from a
 * default-constructed record and goes through the whole-number members by table, then the three
 * lists one by one. The readers assign their out parameter only after the entire value has passed,
 * so a refused member still holds its default. Reasons are built from the inside out: an inner
 * reader explains the fault and the outer one puts the entry in front of it. Writing names the
 * members by hand, so a new whole-number member needs both a table row and a line in ToJson.
 */
#include "services/KZ_ConfigValues.h"

#include <climits>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/json/JsonHelpers.h"

namespace {

using Json = nlohmann::json;

// Upper bound of coin amounts: far above any price or reward the game pays, low enough that
// adding a few of them can never overflow a balance.
constexpr int kMaxCoins = 1000000;
// 365 days come to 31536000 seconds, which fits an int with plenty of room.
constexpr int kMaxSeconds = 365 * 86400;
// Weights are relative, so only their sign and size matter.
constexpr double kMaxWeight = 1000000.0;

// The library's type_name says "number" for whole and fractional values alike, so without this a
// refused 200.5 would read "needs a whole number, got number".
std::string TypeName(const Json& v) {
    return v.is_number_float() ? "a fraction" : v.type_name();
}

// Takes an integral number in [lo, hi]; 200.0 counts as 200, 200.5 does not.
bool ReadInt(const Json& v, int lo, int hi, int& out, std::string& why) {
    // A double holds any 32-bit int exactly, so the comparisons with lo and hi below are exact,
    // even for INT_MIN and INT_MAX.
    double value = 0;
    if (v.is_number_integer()) {
        if (v.is_number_unsigned()) {
            // Anything above hi is replaced by hi + 1, which the range check then refuses: with hi
            // = 1000000, 5000000000 becomes 1000001. The cast of hi needs hi to be non-negative; a
            // negative one would turn into a huge unsigned limit.
            uint64_t u = v.get<uint64_t>();
            value = u > static_cast<uint64_t>(hi) ? static_cast<double>(hi) + 1
                                                  : static_cast<double>(u);
        } else {
            // Parsed non-negative integers are stored as unsigned, so this branch gets the
            // negative ones. Conversion rounds only past 2^53, far outside int, so it can't turn a
            // refusal into an acceptance.
            value = static_cast<double>(v.get<int64_t>());
        }
    } else if (v.is_number_float() && std::isfinite(v.get<double>()) &&
               std::trunc(v.get<double>()) == v.get<double>()) {
        value = v.get<double>();
    } else {
        why = "needs a whole number, got " + TypeName(v);
        return false;
    }
    // Must come before the cast to int, because converting a double that int can't hold is
    // undefined behaviour. The message dumps the JSON value itself, not the capped one.
    if (value < lo || value > hi) {
        why = "out of range " + std::to_string(lo) + ".." + std::to_string(hi) + ": " + v.dump();
        return false;
    }
    out = static_cast<int>(value);
    return true;
}

// A list of exactly `count` weights, each finite and in 0..kMaxWeight, not all zero.
bool ReadWeights(const Json& v, size_t count, std::vector<float>& out, std::string& why) {
    if (!v.is_array()) {
        why = "needs a list of " + std::to_string(count) + " numbers, got " + TypeName(v);
        return false;
    }
    if (v.size() != count) {
        why = "needs " + std::to_string(count) + " entries, got " + std::to_string(v.size());
        return false;
    }
    // Collected in a local list, so a bad third entry doesn't leave the caller with a
    // half-replaced one.
    std::vector<float> weights;
    double sum = 0;
    for (const Json& e : v) {
        // The type test has to come first: get<double>() throws on a string or an object.
        if (!e.is_number() || !std::isfinite(e.get<double>())) {
            why = "entries must be numbers, got " + TypeName(e);
            return false;
        }
        double w = e.get<double>();
        if (w < 0 || w > kMaxWeight) {
            why = "weights must be in 0.." + std::to_string(static_cast<int>(kMaxWeight)) +
                  ", got " + e.dump();
            return false;
        }
        sum += w;
        weights.push_back(static_cast<float>(w));
    }
    // Each weight is at least 0 by now, so the sum is 0 exactly when they all are.
    if (sum <= 0) {
        why = "weights must not all be zero";
        return false;
    }
    out = std::move(weights);
    return true;
}

// All or nothing: one bad record refuses the whole list. Reasons nest, so a third record with
// three weights gives "entry 2 item_percent needs 4 entries, got 3".
bool ReadDailyDeals(const Json& v, std::vector<DailyDealPercent>& out, std::string& why) {
    const size_t slots = KZ_ConfigValues::kDailyDealSlots;
    if (!v.is_array()) {
        why = "needs a list of " + std::to_string(slots) + " records, got " + TypeName(v);
        return false;
    }
    if (v.size() != slots) {
        why = "needs " + std::to_string(slots) + " entries, got " + std::to_string(v.size());
        return false;
    }
    // Starts as default records, so an entry of {} is accepted and stays at its defaults.
    std::vector<DailyDealPercent> deals(slots);
    for (size_t i = 0; i < slots; ++i) {
        const Json& e = v[i];
        if (!e.is_object()) {
            why = "entry " + std::to_string(i) + " needs an object, got " + TypeName(e);
            return false;
        }
        auto it = e.find("item_percent");
        if (it == e.end()) continue;  // a left-out member keeps its default
        std::string inner;
        if (!ReadWeights(*it, KZ_ConfigValues::kDailyDealTiers, deals[i].item_percent, inner)) {
            why = "entry " + std::to_string(i) + " item_percent " + inner;
            return false;
        }
    }
    out = std::move(deals);
    return true;
}

// Takes exactly one price per tier, all or nothing. For [350, -5, 1500, 3500] the reason is "entry
// 1 out of range 0..1000000: -5" and `out` is left alone.
bool ReadPrices(const Json& v, std::vector<int>& out, std::string& why) {
    const size_t tiers = KZ_ConfigValues::kDailyDealTiers;
    if (!v.is_array()) {
        why = "needs a list of " + std::to_string(tiers) + " whole numbers, got " + TypeName(v);
        return false;
    }
    if (v.size() != tiers) {
        why = "needs " + std::to_string(tiers) + " entries, got " + std::to_string(v.size());
        return false;
    }
    std::vector<int> prices;
    for (const Json& e : v) {
        int p = 0;
        std::string inner;
        if (!ReadInt(e, 0, kMaxCoins, p, inner)) {
            // A price is pushed only after it passes, so the list's size is the zero-based index
            // of the failing entry.
            why = "entry " + std::to_string(prices.size()) + " " + inner;
            return false;
        }
        prices.push_back(p);
    }
    out = std::move(prices);
    return true;
}

// One whole-number member: its JSON name, where it lives in the record, and its inclusive bounds.
// The member pointer lets a single loop fill them all.
struct IntField {
    const char* key;
    int KZ_ConfigValues::*member;
    int lo, hi;
};

// Values are refused only where they would break the game (a negative count or price, an
// interval below its floor); a percent past 100 simply means always, so it is kept.
constexpr IntField kIntFields[] = {
    {"rewarded_inter_percent", &KZ_ConfigValues::rewarded_inter_percent, INT_MIN, INT_MAX},
    {"quest_coinReward", &KZ_ConfigValues::quest_coinReward, 0, kMaxCoins},
    {"daily_freeWish", &KZ_ConfigValues::daily_freeWish, 0, kMaxCoins},
    {"daily_freeSpin", &KZ_ConfigValues::daily_freeSpin, 0, kMaxCoins},
    {"wish_price", &KZ_ConfigValues::wish_price, 0, kMaxCoins},
    {"spin_price", &KZ_ConfigValues::spin_price, 0, kMaxCoins},
    {"random_gift_timestep", &KZ_ConfigValues::random_gift_timestep, 1, kMaxSeconds},
    {"random_gift_move_duration", &KZ_ConfigValues::random_gift_move_duration, 1, 600},
    {"random_gift_coin_reward", &KZ_ConfigValues::random_gift_coin_reward, 0, kMaxCoins},
    {"popup_moreCoin_reward", &KZ_ConfigValues::popup_moreCoin_reward, 0, kMaxCoins},
    {"dailydeal_reset_time", &KZ_ConfigValues::dailydeal_reset_time, 0, 23},
    {"open_app_ad_timestep", &KZ_ConfigValues::open_app_ad_timestep, 0, kMaxSeconds},
};

}  // namespace

// Only text that isn't a JSON object fails the whole read; a bad member costs just that member.
// Names that aren't looked up here are ignored without a refusal. `refused` is appended to, not
// cleared, so a caller reusing a list sees the older entries too.
std::optional<KZ_ConfigValues> KZ_ConfigValues::FromJson(std::string_view text,
                                                         std::vector<Refusal>* refused,
                                                         std::string* error) {
    Json doc = ds::ParseOutsideJson(text, error);
    if (doc.is_discarded()) return std::nullopt;
    if (!doc.is_object()) {
        if (error) *error = std::string("needs a JSON object, got ") + doc.type_name();
        return std::nullopt;
    }
    KZ_ConfigValues values;
    // Takes the reason by value because `why` is reused for the next member. Without a list from
    // the caller the refusal is dropped, and the default stays either way.
    auto refuse = [&](const char* key, std::string why) {
        if (refused) refused->push_back({key, std::move(why)});
    };
    std::string why;
    for (const IntField& f : kIntFields) {
        auto it = doc.find(f.key);
        if (it == doc.end()) continue;
        // Reads straight into the member. A wish_price of -5 leaves the default 500 in place and
        // reports "out of range 0..1000000: -5".
        if (!ReadInt(*it, f.lo, f.hi, values.*f.member, why)) refuse(f.key, why);
    }
    if (auto it = doc.find("spin_percent"); it != doc.end()) {
        if (!ReadWeights(*it, kSpinSegments, values.spin_percent, why)) refuse("spin_percent", why);
    }
    if (auto it = doc.find("dailydeal_percents"); it != doc.end()) {
        if (!ReadDailyDeals(*it, values.dailydeal_percents, why)) refuse("dailydeal_percents", why);
    }
    if (auto it = doc.find("dailydeal_coin_prices"); it != doc.end()) {
        if (!ReadPrices(*it, values.dailydeal_coin_prices, why))
            refuse("dailydeal_coin_prices", why);
    }
    return values;
}

// Uses ordered_json because the plain json type sorts its keys by name. Values are written without
// range checks, so a record changed by hand can produce text whose members FromJson refuses.
std::string KZ_ConfigValues::ToJson() const {
    nlohmann::ordered_json j;
    j["rewarded_inter_percent"] = rewarded_inter_percent;
    j["quest_coinReward"] = quest_coinReward;
    j["daily_freeWish"] = daily_freeWish;
    j["daily_freeSpin"] = daily_freeSpin;
    j["wish_price"] = wish_price;
    j["spin_price"] = spin_price;
    j["random_gift_timestep"] = random_gift_timestep;
    j["random_gift_move_duration"] = random_gift_move_duration;
    j["random_gift_coin_reward"] = random_gift_coin_reward;
    j["popup_moreCoin_reward"] = popup_moreCoin_reward;
    // Floats are widened to double before printing, so 0.1f appears as 0.10000000149011612;
    // reading that back gives the same float.
    j["spin_percent"] = spin_percent;
    nlohmann::ordered_json deals = nlohmann::ordered_json::array();
    for (const DailyDealPercent& d : dailydeal_percents) {
        nlohmann::ordered_json deal;
        deal["item_percent"] = d.item_percent;
        deals.push_back(std::move(deal));
    }
    j["dailydeal_percents"] = std::move(deals);
    j["dailydeal_coin_prices"] = dailydeal_coin_prices;
    j["dailydeal_reset_time"] = dailydeal_reset_time;
    j["open_app_ad_timestep"] = open_app_ad_timestep;
    return j.dump();
}
