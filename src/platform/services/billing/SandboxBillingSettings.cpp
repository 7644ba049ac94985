/*
 * Reads sandbox settings from two text forms, a key=value line and a JSON object. Both parsers
 * change a copy of the caller's settings and assign it back only once the whole text has passed,
 * so a failure changes nothing and keys that are not named keep their values. They share the
 * checks for outcome and latency, which keeps the accepted words and range the same in both.
 * Errors leave as one message and a false result.
 */
#include "platform/services/billing/SandboxBillingSettings.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string_view>

namespace ds {
namespace {

// Strips spaces and tabs only; a line break stays and makes the key or value fail later. The
// result is a view into the caller's text.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// Returns false in every case, so a parser can report and leave in one statement. A null `err`
// drops the message.
bool Fail(std::string* err, const std::string& m) {
    if (err) *err = m;
    return false;
}

// The words must match exactly, in lower case: "Cancel" is refused.
bool ApplyOutcome(std::string_view v, SandboxBillingSettings& s, std::string* err) {
    if (v == "ok") {
        s.outcome = SandboxPurchaseOutcome::Ok;
    } else if (v == "cancel") {
        s.outcome = SandboxPurchaseOutcome::Cancel;
    } else if (v == "fail") {
        s.outcome = SandboxPurchaseOutcome::Fail;
    } else if (v == "deferred") {
        s.outcome = SandboxPurchaseOutcome::Deferred;
    } else {
        return Fail(err, "store: outcome must be ok, cancel, fail or deferred");
    }
    return true;
}

bool ApplyLatency(double v, SandboxBillingSettings& s, std::string* err) {
    // The finite test is needed because NaN passes both comparisons. The limits themselves, 0 and
    // 600, are allowed.
    if (!std::isfinite(v) || v < 0 || v > 600)
        return Fail(err, "store: latency must be seconds from 0 to 600");
    s.latency = v;
    return true;
}

}  // namespace

bool ParseStoreFlag(const std::string& text, SandboxBillingSettings& out, std::string* err) {
    SandboxBillingSettings s = out;
    std::string_view rest = text;
    // Blank text is an error, but empty items between commas are skipped below, so "latency=2," is
    // accepted.
    if (Trim(rest).empty())
        return Fail(err, "store: expected key=value[,key=value], e.g. outcome=cancel,latency=2");
    while (!rest.empty()) {
        // Takes one item per turn. "outcome=cancel, latency=2" gives "outcome=cancel", then "
        // latency=2", which is trimmed. If a key comes twice, the later one wins.
        size_t comma = rest.find(',');
        std::string_view item = Trim(rest.substr(0, comma));
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
        if (item.empty()) continue;
        size_t eq = item.find('=');
        if (eq == std::string_view::npos)
            return Fail(err, "store: '" + std::string(item) + "' is not key=value");
        std::string_view key = Trim(item.substr(0, eq));
        std::string_view value = Trim(item.substr(eq + 1));
        if (key == "outcome") {
            if (!ApplyOutcome(value, s, err)) return false;
        } else if (key == "latency") {
            double number = 0;
            // from_chars does not accept a leading plus sign, so it is removed first: "+2" reads
            // as 2.
            if (!value.empty() && value.front() == '+') value.remove_prefix(1);
            auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), number);
            // The number must use up the whole value. "2s" stops at the 's' and is refused instead
            // of being read as 2.
            if (value.empty() || ec != std::errc() || end != value.data() + value.size())
                return Fail(err, "store: latency has a bad value '" + std::string(value) + "'");
            if (!ApplyLatency(number, s, err)) return false;
        } else {
            return Fail(err,
                        "store: unknown key '" + std::string(key) + "' (known: outcome, latency)");
        }
    }
    out = s;
    return true;
}

// An empty object is valid and changes nothing. Unknown keys are refused, so a misspelt name is
// reported and not silently ignored.
bool ParseStoreJson(const std::string& text, SandboxBillingSettings& out, std::string* err) {
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return Fail(err, "store: not a JSON object");
    SandboxBillingSettings s = out;
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const std::string& key = it.key();
        const nlohmann::json& v = it.value();
        if (key == "outcome") {
            if (!v.is_string()) return Fail(err, "store: outcome must be a text");
            if (!ApplyOutcome(v.get_ref<const std::string&>(), s, err)) return false;
        } else if (key == "latency") {
            if (!v.is_number()) return Fail(err, "store: latency must be a number");
            if (!ApplyLatency(v.get<double>(), s, err)) return false;
        } else if (key == "invalid") {
            if (!v.is_array()) return Fail(err, "store: invalid must be a list of product ids");
            std::vector<std::string> ids;
            for (const auto& id : v) {
                if (!id.is_string()) return Fail(err, "store: invalid must list texts");
                ids.push_back(id.get<std::string>());
            }
            // The list replaces the earlier one, so an empty array clears it.
            s.invalid = std::move(ids);
        } else if (key == "prices") {
            if (!v.is_object()) return Fail(err, "store: prices must map ids to price texts");
            std::map<std::string, std::string> prices;
            for (auto p = v.begin(); p != v.end(); ++p) {
                // An empty key is refused because keys are matched against the end of an id, and
                // an empty text would fit each of them.
                if (!p.value().is_string() || p.key().empty())
                    return Fail(err, "store: prices must map ids to price texts");
                prices[p.key()] = p.value().get<std::string>();
            }
            s.prices = std::move(prices);
        } else {
            return Fail(
                err, "store: unknown key '" + key + "' (known: outcome, latency, invalid, prices)");
        }
    }
    out = s;
    return true;
}

}  // namespace ds
