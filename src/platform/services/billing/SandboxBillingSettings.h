// How the desktop store sandbox answers: what a Buy on its purchase sheet ends in, how long the
// store takes, which product ids it refuses and the prices it reports. Set from store.json in the
// data folder, then from the command line (`--store outcome=cancel,latency=2`); later sources win
// per key.
//
//   store.json: {"outcome": "ok", "latency": 1.5, "invalid": ["com.x.old_pack"],
//                "prices": {"coin_pack_1000": "$0.99"}}
//
// A price key matches a product whose id ends with it; unlisted products cost "$0.99".
#pragma once
#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace ds {

enum class SandboxPurchaseOutcome {
    Ok,        // Buy pays: Purchased
    Cancel,    // Buy is treated as the player backing out: Failed "User cancelled."
    Fail,      // the payment is declined: Failed
    Deferred,  // ask to buy: Deferred, then Purchased once a parent approves (one latency later)
};

struct SandboxBillingSettings {
    SandboxPurchaseOutcome outcome = SandboxPurchaseOutcome::Ok;
    double latency = 1;  // seconds of unscaled game time before the store answers
    std::vector<std::string> invalid;
    std::map<std::string, std::string> prices;

    // The settings file: store.json in the data folder.
    static std::filesystem::path DefaultFile();
    // The largest store.json read (a settings file is a few hundred bytes).
    static constexpr size_t kMaxFileBytes = 64 * 1024;
};

// Applies "key=value,key=value" (keys outcome, latency) to `out`. False with one line in `err` on
// an unknown key or a bad value; `out` is then left as it was.
bool ParseStoreFlag(const std::string& text, SandboxBillingSettings& out, std::string* err);
// Applies a JSON object text (keys outcome, latency, invalid, prices). Same rules.
bool ParseStoreJson(const std::string& text, SandboxBillingSettings& out, std::string* err);
// Reads `file` into `out` when it exists. A missing file is fine (true); a file that is too big,
// unreadable or does not parse leaves `out` as it was, writes one console line, returns false.
bool LoadStoreFile(const std::filesystem::path& file, SandboxBillingSettings& out);

}  // namespace ds
