// The store's public calls for screens outside it (the settings popup's no-ads and restore
// buttons). Each does nothing while there is no purchase controller.
#pragma once
#include <functional>
#include <string>

class StorePurchases {
  public:
    // Buys the no-ads product (owned for good, restorable): ads go at once when the store reports
    // it, and `done` runs then (to close or refresh the settings popup); never on a cancel or
    // failure.
    static void BuyNoAds(std::function<void()> done = nullptr);
    // Restores the non-consumables; `finished(count)` runs when the store answered (-1: failed),
    // and the player is told in a notice how it went.
    static void RestorePurchases(std::function<void(int count)> finished = nullptr);
    // The notice's line for a restore that brought back `count` products (-1: it failed).
    static std::string RestoreMessage(int count);
};
