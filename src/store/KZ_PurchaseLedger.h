// What the purchase controller remembers across runs, in the preference store:
// - the transactions already granted ("keyIapGrantedTransactions", a JSON list of ids, the
//   newest 512 kept), so a repeated or late success report for the same transaction grants
//   nothing more;
// - for each product being bought, the grant its button asked for ("keyIapPendingGrant" + the
//   product index), so a purchase paid for just before the game was killed is granted the same
//   way when the store delivers it again on the next start.
#pragma once
#include <string>
#include <vector>

class KZ_PurchaseLedger {
  public:
    static constexpr const char* kGrantedKey = "keyIapGrantedTransactions";
    static constexpr const char* kPendingGrantKey = "keyIapPendingGrant";
    static constexpr size_t kMaxGranted = 512;

    static bool IsGranted(const std::string& transactionId);
    // Adds the id (once) and writes the list.
    static void MarkGranted(const std::string& transactionId);
    // The stored ids, oldest first. A stored text that does not parse is kept aside (the record
    // rule) and reads as an empty list.
    static std::vector<std::string> Granted();

    static std::string PendingGrant(int productIndex);
    static void SetPendingGrant(int productIndex, const std::string& grantName);
    static void ClearPendingGrant(int productIndex);
};
