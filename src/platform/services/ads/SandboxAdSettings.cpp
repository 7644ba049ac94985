/*
 * Turns sandbox ad settings from two text forms, a command-line list and a JSON object, into one
 * SandboxAdSettings. Both parsers reduce a value to a number or a bool and hand it to ApplyKey,
 * which holds the allowed ranges. Each works on a copy of the caller's settings and assigns it
 * back only after the last key passed, so a failure halfway changes nothing. LoadAdsFile wraps
 * file reading and logging around the JSON form.
 */
#include "platform/services/ads/SandboxAdSettings.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string_view>

#include "platform/io/DataFile.h"
#include "platform/io/Paths.h"
#include "platform/json/JsonHelpers.h"
#include "platform/log/Log.h"

namespace ds {
namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

bool ParseNumber(std::string_view text, double& out) {
    text = Trim(text);
    if (text.empty()) return false;
    // from_chars for double rejects a leading '+', which people do type.
    if (text.front() == '+') text.remove_prefix(1);
    // The end check refuses trailing text: "1.5s" stops at the "s" and fails. The isfinite test is
    // needed because from_chars also accepts "inf" and "nan", and a nan would slip through the
    // fill range test, where both comparisons come out false.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && std::isfinite(out);
}

// Matches exact lower-case words only and leaves `out` untouched when none fits.
bool ParseBool(std::string_view text, bool& out) {
    text = Trim(text);
    if (text == "1" || text == "true" || text == "on" || text == "yes") return out = true, true;
    if (text == "0" || text == "false" || text == "off" || text == "no") return out = false, true;
    return false;
}

// Has to list the same keys as the chain in ApplyKey. A key handled there but missing here would
// make ParseAdsFlag return true on an unreadable value without applying anything, because its
// fallback call passes a 0 that ApplyKey may accept.
bool IsKnownKey(std::string_view key) {
    return key == "fill" || key == "latency" || key == "countdown" || key == "autoclose" ||
           key == "seed";
}

// One key with its value already as text (flag) or as a JSON value (file).
bool ApplyKey(std::string_view key, double number, bool isBool, bool boolValue,
              SandboxAdSettings& s, std::string* err) {
    auto fail = [&](const std::string& m) {
        if (err) *err = m;
        return false;
    };
    if (key == "fill") {
        if (isBool || number < 0 || number > 1)
            return fail("ads: fill must be a number from 0 to 1");
        s.fill = number;
    } else if (key == "latency") {
        if (isBool || number < 0 || number > 600)
            return fail("ads: latency must be seconds from 0 to 600");
        s.latency = number;
    } else if (key == "countdown") {
        if (isBool || number < 0 || number > 600)
            return fail("ads: countdown must be seconds from 0 to 600");
        s.countdown = number;
    } else if (key == "autoclose") {
        // The switch arrives as a bool from JSON true or a flag word, and as a number from JSON 1
        // or a flag such as "1.0", so both forms are taken.
        if (isBool) {
            s.autoClose = boolValue;
        } else if (number == 0 || number == 1) {
            s.autoClose = number == 1;
        } else {
            return fail("ads: autoclose must be 0 or 1");
        }
    } else if (key == "seed") {
        // The upper bound is the largest uint32_t; the cast below is undefined for a double beyond
        // it. The floor test refuses fractions, so 2.5 fails instead of becoming 2.
        if (isBool || number < 0 || number > 4294967295.0 || number != std::floor(number))
            return fail("ads: seed must be a whole number from 0 to 4294967295");
        s.seed = static_cast<uint32_t>(number);
    } else {
        return fail("ads: unknown key '" + std::string(key) +
                    "' (known: fill, latency, countdown, autoclose, seed)");
    }
    return true;
}

}  // namespace

std::filesystem::path SandboxAdSettings::DefaultFile() {
    return Paths::DataDir() / "ads.json";
}

bool ParseAdsFlag(const std::string& text, SandboxAdSettings& out, std::string* err) {
    SandboxAdSettings s = out;
    std::string_view rest = text;
    if (Trim(rest).empty()) {
        if (err) *err = "ads: expected key=value[,key=value...], e.g. fill=0.8,latency=1.5";
        return false;
    }
    while (!rest.empty()) {
        // With no comma left, `find` gives npos and substr takes the whole remainder. `rest` is
        // shortened before the item is looked at, so skipping an empty item still moves on:
        // "fill=0.2,,fill=0.9" ends with 0.9, as the later key overwrites the earlier.
        size_t comma = rest.find(',');
        std::string_view item = Trim(rest.substr(0, comma));
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
        if (item.empty()) continue;
        size_t eq = item.find('=');
        if (eq == std::string_view::npos) {
            if (err) *err = "ads: '" + std::string(item) + "' is not key=value";
            return false;
        }
        std::string_view key = Trim(item.substr(0, eq));
        std::string_view value = Trim(item.substr(eq + 1));
        double number = 0;
        bool boolValue = false;
        // Words are tried for autoclose alone, so "seed=1" stays a number and "fill=on" ends in
        // the bad value message.
        bool isBool = key == "autoclose" && ParseBool(value, boolValue);
        if (!isBool && !ParseNumber(value, number)) {
            if (!IsKnownKey(key)) return ApplyKey(key, 0, false, false, s, err);  // names it
            if (err)
                *err = "ads: " + std::string(key) + " has a bad value '" + std::string(value) + "'";
            return false;
        }
        if (!ApplyKey(key, number, isBool, boolValue, s, err)) return false;
    }
    out = s;
    return true;
}

bool ParseAdsJson(const std::string& text, SandboxAdSettings& out, std::string* err) {
    nlohmann::json doc = ParseOutsideJson(text);
    if (doc.is_discarded() || !doc.is_object()) {
        if (err) *err = "ads: not a JSON object";
        return false;
    }
    SandboxAdSettings s = out;
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const nlohmann::json& v = it.value();
        if (v.is_boolean()) {
            if (!ApplyKey(it.key(), 0, true, v.get<bool>(), s, err)) return false;
        } else if (v.is_number()) {
            if (!ApplyKey(it.key(), v.get<double>(), false, false, s, err)) return false;
        } else {
            // Strings, nulls, arrays and nested objects land here. -1 is outside the range of
            // every key, so {"fill": "0.8"} fails with the message for fill.
            if (!ApplyKey(it.key(), -1, false, false, s, err)) return false;  // names the key
        }
    }
    out = s;
    return true;
}

bool LoadAdsFile(const std::filesystem::path& file, SandboxAdSettings& out) {
    std::string text, err;
    DataFileStatus status = ReadDataFile(file, text, &err);
    if (status == DataFileStatus::Missing) return true;
    // Parsing runs only when the read gave Ok, so `err` holds the text of whichever step failed.
    if (status != DataFileStatus::Ok || !ParseAdsJson(text, out, &err)) {
        Log::Error("{}: {}; the ad sandbox keeps its settings", file.string(),
                   err.empty() ? "cannot be read" : Log::Shown(err));
        return false;
    }
    return true;
}

}  // namespace ds
