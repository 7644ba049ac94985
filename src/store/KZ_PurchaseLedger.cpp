/*
 * Keeps two kinds of purchase record as text in the preference store and nothing in memory, so
 * each call reads or writes the store itself. The granted ids form one JSON list, which Granted
 * parses and both IsGranted and MarkGranted search. Pending grants take one key per product and
 * never touch that list.
 */
#include "store/KZ_PurchaseLedger.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "core/KZ_RecordStore.h"
#include "platform/log/Log.h"
#include "platform/prefs/PrefsStore.h"

std::vector<std::string> KZ_PurchaseLedger::Granted() {
    ds::PrefsStore& prefs = ds::PrefsStore::Default();
    std::string text = prefs.GetString(kGrantedKey, "");
    if (text.empty()) return {};
    // With exceptions off, broken text gives a discarded value, which is not an array and so takes
    // the unreadable path below.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    std::vector<std::string> ids;
    bool ok = doc.is_array();
    if (ok) {
        for (const auto& v : doc) {
            if (!v.is_string()) {
                ok = false;
                break;
            }
            ids.push_back(v.get<std::string>());
        }
    }
    // One entry that is not a string rejects the whole list, ids already read included. Deleting
    // the key lets the next read start empty instead of reporting the same text again.
    if (!ok) {
        std::string aside = KZ_RecordStore::KeepUnreadable(kGrantedKey, text);
        ds::Log::Error("purchases: {} cannot be read; kept as {}", kGrantedKey, aside);
        prefs.DeleteKey(kGrantedKey);
        return {};
    }
    return ids;
}

bool KZ_PurchaseLedger::IsGranted(const std::string& transactionId) {
    if (transactionId.empty()) return false;
    std::vector<std::string> ids = Granted();
    return std::find(ids.begin(), ids.end(), transactionId) != ids.end();
}

void KZ_PurchaseLedger::MarkGranted(const std::string& transactionId) {
    if (transactionId.empty()) return;
    std::vector<std::string> ids = Granted();
    if (std::find(ids.begin(), ids.end(), transactionId) != ids.end()) return;
    // New ids go at the end, so a 513th id makes the trim drop one from the front, the oldest.
    ids.push_back(transactionId);
    // The store stops delivering a transaction once it is finished, so only recent ids matter.
    if (ids.size() > kMaxGranted) ids.erase(ids.begin(), ids.end() - kMaxGranted);
    ds::PrefsStore::Default().SetString(kGrantedKey, nlohmann::json(ids).dump());
}

std::string KZ_PurchaseLedger::PendingGrant(int productIndex) {
    // An empty result means nothing is pending; product 3 uses the key keyIapPendingGrant3.
    return ds::PrefsStore::Default().GetString(kPendingGrantKey + std::to_string(productIndex), "");
}

void KZ_PurchaseLedger::SetPendingGrant(int productIndex, const std::string& grantName) {
    ds::PrefsStore::Default().SetString(kPendingGrantKey + std::to_string(productIndex), grantName);
}

void KZ_PurchaseLedger::ClearPendingGrant(int productIndex) {
    ds::PrefsStore::Default().DeleteKey(kPendingGrantKey + std::to_string(productIndex));
}
