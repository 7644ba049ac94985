/*
 * Parses the configuration JSON strictly and hands out a result only if every entry passes. One
 * StrictReader travels through the section readers and remembers the first problem; from then on
 * its checks refuse further work, so the readers need not test each call. FromJson fills a local
 * object and moves it to the caller at the end, which keeps a half-read configuration from getting
 * out.
 */
#include "core/KZ_GameConfigScriptableObject.h"

#include <cmath>
#include <initializer_list>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>

namespace {

using Json = nlohmann::json;

// Walks the asset with the path of the entry it is on, and stops at the first problem.
class StrictReader {
  public:
    // Only a view of the name is kept, so its characters must outlive the reader.
    explicit StrictReader(std::string_view asset) : asset_(asset) {}

    // An empty problem_ means success. Fail puts separators into its text, so a recorded problem
    // can't be empty.
    bool failed() const { return !problem_.empty(); }
    const std::string& problem() const { return problem_; }

    // `j` must be an object whose members are all among `keys`.
    bool Object(const Json& j, const std::string& path, std::initializer_list<const char*> keys) {
        if (failed()) return false;
        if (!j.is_object())
            return Fail(path, std::string("expected an object, got ") + j.type_name());
        // Only surplus names are caught here, so a misspelt setting is reported instead of
        // ignored. Absent ones are found when Member asks for them.
        for (const auto& [name, value] : j.items()) {
            bool known = false;
            for (const char* key : keys) known = known || name == key;
            if (!known) return Fail(Join(path, name), "unknown entry");
        }
        return true;
    }

    // j[key], which must be present.
    const Json* Member(const Json& j, const std::string& path, const char* key) {
        // A null result means a problem is already recorded. Otherwise the pointer leads into the
        // parsed tree and is valid only while that tree lives unchanged.
        if (failed()) return nullptr;
        auto it = j.find(key);
        if (it == j.end()) {
            Fail(Join(path, key), "missing");
            return nullptr;
        }
        return &*it;
    }

    // On failure out keeps its value. An empty string is accepted unless the caller passes
    // allowEmpty as false.
    void String(const Json& j, const std::string& path, const char* key, std::string& out,
                bool allowEmpty = true) {
        const Json* v = Member(j, path, key);
        if (!v) return;
        if (!v->is_string()) {
            Fail(Join(path, key), std::string("expected a string, got ") + v->type_name());
            return;
        }
        std::string value = v->get<std::string>();
        if (!allowEmpty && value.empty()) {
            Fail(Join(path, key), "must not be empty");
            return;
        }
        out = std::move(value);
    }

    void Bool(const Json& j, const std::string& path, const char* key, bool& out) {
        const Json* v = Member(j, path, key);
        if (!v) return;
        if (!v->is_boolean()) {
            Fail(Join(path, key), std::string("expected true or false, got ") + v->type_name());
            return;
        }
        out = v->get<bool>();
    }

    void Int(const Json& j, const std::string& path, const char* key, int& out, int min, int max) {
        const Json* v = Member(j, path, key);
        if (!v) return;
        std::string entry = Join(path, key);
        // Numbers written with a fraction are refused even when whole: 3 passes, 3.0 does not.
        if (!v->is_number_integer()) {
            Fail(entry, std::string("expected a whole number, got ") + v->type_name());
            return;
        }
        std::int64_t value = 0;
        // The parser stores non-negative integers as unsigned, so 5 takes this branch and -5 the
        // other.
        if (v->is_number_unsigned()) {
            // Above int64 is above any limit here; clamp so the message stays a number.
            value = static_cast<std::int64_t>(
                std::min<std::uint64_t>(v->get<std::uint64_t>(), std::uint64_t{1} << 62));
        } else {
            value = v->get<std::int64_t>();
        }
        // The comparison is made in 64 bits, so a value too big for int is refused before the cast
        // below could change it. With limits 0 and 2, a 3 gives "expected 0 to 2, got 3".
        if (value < min || value > max) {
            Fail(entry, "expected " + std::to_string(min) + " to " + std::to_string(max) +
                            ", got " + std::to_string(value));
            return;
        }
        out = static_cast<int>(value);
    }

    void Channel(const Json& j, const std::string& path, const char* key, float& out) {
        const Json* v = Member(j, path, key);
        if (!v) return;
        // The type is tested before get, which throws on a non-number; -1.0 is just a filler
        // outside the range. Whole 0 and 1 count as numbers too.
        double d = v->is_number() ? v->get<double>() : -1.0;
        if (!v->is_number() || !(d >= 0.0 && d <= 1.0)) {
            Fail(Join(path, key), "expected a number from 0 to 1, got " + v->dump());
            return;
        }
        out = static_cast<float>(d);
    }

    // Keeps the first problem and ignores later ones, which may only follow from it. The text
    // reads asset, entry, problem, as in "name: adsConfig.bannerId: missing". It returns false so
    // that a check can fail and return in one statement.
    bool Fail(const std::string& entry, const std::string& problem) {
        if (!failed()) problem_ = OneLine(std::string(asset_) + ": " + entry + ": " + problem);
        return false;
    }

    // Entry names and values come from the file; a line break in one must not split the line.
    static std::string OneLine(const std::string& text) {
        static constexpr char kHex[] = "0123456789abcdef";
        std::string out;
        // Unsigned matters here: bytes of 0x80 and up, as in UTF-8 text, pass unchanged, whereas a
        // signed char would make them negative and escape them. A line feed, 0x0A, comes out as
        // \x0a.
        for (unsigned char c : text) {
            if (c >= 0x20 && c != 0x7F) {
                out += static_cast<char>(c);
            } else {
                out += "\\x";
                out += kHex[c >> 4];
                out += kHex[c & 0xF];
            }
        }
        return out;
    }

    // An empty path stands for the top level, giving "adsConfig" without a leading dot; below it
    // the result is "adsConfig.bannerId".
    static std::string Join(const std::string& path, std::string_view key) {
        return path.empty() ? std::string(key) : path + "." + std::string(key);
    }
    // Positions count from 0, so the third product is "purchaseConfig.serviceProducts[2]".
    static std::string Index(const std::string& path, size_t i) {
        return path + "[" + std::to_string(i) + "]";
    }

  private:
    std::string_view asset_;
    std::string problem_;
};

// Upper limit for settings that only have to be non-negative and fit an int.
constexpr int kMaxInt = std::numeric_limits<int>::max();

// Both platform ids must be present, though either may be empty.
void ReadAdsId(StrictReader& r, const Json& parent, const std::string& path, const char* key,
               AdsConfigID& out) {
    const Json* j = r.Member(parent, path, key);
    std::string at = StrictReader::Join(path, key);
    if (!j || !r.Object(*j, at, {"androidID", "iosID"})) return;
    r.String(*j, at, "androidID", out.androidID);
    r.String(*j, at, "iosID", out.iosID);
}

void ReadAds(StrictReader& r, const Json& root, AdsConfigData& out) {
    const std::string at = "adsConfig";
    const Json* j = r.Member(root, "", "adsConfig");
    // A new setting needs its name in this list and a read below: without the first, assets that
    // have it are refused; without the second, its value is silently dropped.
    if (!j || !r.Object(*j, at,
                        {"enableTestID", "bannerBackgroundColor", "networkAppID", "bannerId",
                         "interId", "rewardedId", "rewardedInterId", "nativeId"})) {
        return;
    }
    r.Bool(*j, at, "enableTestID", out.enableTestID);
    const Json* color = r.Member(*j, at, "bannerBackgroundColor");
    std::string colorAt = StrictReader::Join(at, "bannerBackgroundColor");
    // The channels are read only once the colour is known to be an object with no other members; a
    // missing channel, alpha included, fails the load.
    if (color && r.Object(*color, colorAt, {"r", "g", "b", "a"})) {
        r.Channel(*color, colorAt, "r", out.bannerBackgroundColor.r);
        r.Channel(*color, colorAt, "g", out.bannerBackgroundColor.g);
        r.Channel(*color, colorAt, "b", out.bannerBackgroundColor.b);
        r.Channel(*color, colorAt, "a", out.bannerBackgroundColor.a);
    }
    r.String(*j, at, "networkAppID", out.networkAppID);
    ReadAdsId(r, *j, at, "bannerId", out.bannerId);
    ReadAdsId(r, *j, at, "interId", out.interId);
    ReadAdsId(r, *j, at, "rewardedId", out.rewardedId);
    ReadAdsId(r, *j, at, "rewardedInterId", out.rewardedInterId);
    ReadAdsId(r, *j, at, "nativeId", out.nativeId);
}

void ReadRemote(StrictReader& r, const Json& root, RemoteConfigData& out) {
    const std::string at = "remoteConfig";
    const Json* j = r.Member(root, "", "remoteConfig");
    if (!j || !r.Object(*j, at,
                        {"interTimestep", "interVideoTimestep", "interFirstShowSecond",
                         "interFirstShowLevel", "rateFirstShowLevel", "bannerEnable"})) {
        return;
    }
    // Zero is allowed for these numbers, but a negative one fails the whole load.
    r.Int(*j, at, "interTimestep", out.interTimestep, 0, kMaxInt);
    r.Int(*j, at, "interVideoTimestep", out.interVideoTimestep, 0, kMaxInt);
    r.Int(*j, at, "interFirstShowSecond", out.interFirstShowSecond, 0, kMaxInt);
    r.Int(*j, at, "interFirstShowLevel", out.interFirstShowLevel, 0, kMaxInt);
    r.Int(*j, at, "rateFirstShowLevel", out.rateFirstShowLevel, 0, kMaxInt);
    r.Bool(*j, at, "bannerEnable", out.bannerEnable);
}

// Products are appended in file order, so an entry's place in the asset is its index in
// serviceProducts.
void ReadPurchase(StrictReader& r, const Json& root, PurchaseConfigData& out) {
    const std::string at = "purchaseConfig";
    const Json* j = r.Member(root, "", "purchaseConfig");
    if (!j || !r.Object(*j, at, {"serviceProducts"})) return;
    const Json* list = r.Member(*j, at, "serviceProducts");
    std::string listAt = StrictReader::Join(at, "serviceProducts");
    if (!list) return;
    if (!list->is_array()) {
        r.Fail(listAt, std::string("expected a list, got ") + list->type_name());
        return;
    }
    std::set<std::string> seen;
    for (size_t i = 0; i < list->size() && !r.failed(); ++i) {
        const Json& item = (*list)[i];
        std::string itemAt = StrictReader::Index(listAt, i);
        if (!r.Object(item, itemAt, {"productID", "productType"})) return;
        ServiceProduct product;
        r.String(item, itemAt, "productID", product.productID, false);
        int type = 0;
        // The limits keep the cast to ProductTypeIAP below to 0, 1 or 2.
        r.Int(item, itemAt, "productType", type, 0, 2);
        // A failed read leaves product only partly filled, so stop before its id is compared or it
        // joins the list.
        if (r.failed()) return;
        // Two indexes with one store id would grant whichever button bought last.
        if (!seen.insert(product.productID).second) {
            r.Fail(StrictReader::Join(itemAt, "productID"),
                   "\"" + product.productID + "\" is already used by an earlier product");
            return;
        }
        product.productType = static_cast<ProductTypeIAP>(type);
        out.serviceProducts.push_back(std::move(product));
    }
}

// Follows the same pattern as the purchase list, but repeated ids are accepted.
void ReadCross(StrictReader& r, const Json& root, CrossPromotionConfigData& out) {
    const std::string at = "crossPromotionConfigData";
    const Json* j = r.Member(root, "", "crossPromotionConfigData");
    if (!j || !r.Object(*j, at, {"crossProducts"})) return;
    const Json* list = r.Member(*j, at, "crossProducts");
    std::string listAt = StrictReader::Join(at, "crossProducts");
    if (!list) return;
    if (!list->is_array()) {
        r.Fail(listAt, std::string("expected a list, got ") + list->type_name());
        return;
    }
    for (size_t i = 0; i < list->size() && !r.failed(); ++i) {
        const Json& item = (*list)[i];
        std::string itemAt = StrictReader::Index(listAt, i);
        if (!r.Object(item, itemAt, {"productName", "productID", "iconSprite", "videoClip"})) {
            return;
        }
        ServiceCrossProduct product;
        r.String(item, itemAt, "productName", product.productName, false);
        // This id may be empty, unlike the other three strings of the entry.
        r.String(item, itemAt, "productID", product.productID);
        r.String(item, itemAt, "iconSprite", product.iconSprite, false);
        r.String(item, itemAt, "videoClip", product.videoClip, false);
        // An entry with a failed read can still be added here; the loop then ends and FromJson
        // drops the whole local configuration.
        out.crossProducts.push_back(std::move(product));
    }
}

}  // namespace

// Returns true and replaces out completely, or returns false and leaves it as it was. The error
// pointer may be null, and its string is written only on failure.
bool KZ_GameConfigScriptableObject::FromJson(std::string_view text, std::string_view assetName,
                                             KZ_GameConfigScriptableObject& out,
                                             std::string* error) {
    StrictReader r(assetName);
    Json root;
    try {
        root = Json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& e) {
        // A syntax error becomes an ordinary problem of the reader, so the failed() test below
        // skips the sections and the exception goes no further.
        r.Fail("(text)", e.what());
    }
    KZ_GameConfigScriptableObject config;
    if (!r.failed() &&
        r.Object(root, "(top level)",
                 {"adsConfig", "remoteConfig", "purchaseConfig", "crossPromotionConfigData"})) {
        // The order of these calls decides which problem is reported when several sections have
        // one.
        ReadAds(r, root, config.adsConfig);
        ReadRemote(r, root, config.remoteConfig);
        ReadPurchase(r, root, config.purchaseConfig);
        ReadCross(r, root, config.crossPromotionConfigData);
    }
    // This one check covers parsing, the top level and the four sections, as they all record into
    // r.
    if (r.failed()) {
        if (error) *error = r.problem();
        return false;
    }
    out = std::move(config);
    return true;
}
