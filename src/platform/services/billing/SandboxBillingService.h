// The desktop store: makes buying behave as it does on a phone, without money.
//
// - Purchase draws a system-style purchase sheet above everything (product, price, Buy and
//   Cancel; SandboxPurchaseSheet). Cancel fails the purchase as "User cancelled."; Buy ends as
//   the settings' outcome says (ok, cancel, fail, deferred then approved), `latency` seconds of
//   unscaled game time later.
// - Every answer is handed to the game on a worker thread, the way store callbacks arrive, so
//   the game's path through the main-thread dispatcher is the real one. An engine stage hook
//   watches the clock and joins each worker before it returns.
// - Purchases live in the sandbox's own store file (store_sandbox.json in the data folder):
//   the owned non-consumables (brought back by RestorePurchases, also in a later run or a copied
//   data folder) and the transactions the game has not finished yet (delivered again after the
//   next Initialize, as real stores redeliver them). A consumable is used up when finished.
// - Buying an owned non-consumable succeeds again for free, as on iOS.
#pragma once
#include <filesystem>
#include <memory>

#include "platform/services/billing/BillingService.h"
#include "platform/services/billing/SandboxBillingSettings.h"

namespace ds {

class SandboxBillingService : public BillingService {
  public:
    static constexpr int kSheetSortingOrder = 32100;  // above test ads and system dialogs
    static constexpr const char* kSheetRoot = "SandboxPurchaseSheet";
    // The packaged storefront the sandbox starts from (same keys as store.json).
    static constexpr const char* kPackagedSettings = "data/store_sandbox.json";

    explicit SandboxBillingService(SandboxBillingSettings settings = {});
    ~SandboxBillingService() override;

    // Settings from the packaged storefront, then store.json of the data folder.
    static SandboxBillingSettings SettingsFromDataFolder();
    // The store file: store_sandbox.json in the data folder.
    static std::filesystem::path StoreFile();

    const SandboxBillingSettings& settings() const;
    void SetSettings(const SandboxBillingSettings& settings);
    // The purchase sheet is on screen.
    bool IsSheetShowing() const;

    void SetCallbacks(BillingCallbacks callbacks) override;
    void Initialize(const std::vector<BillingProductDefinition>& products) override;
    void Purchase(const std::string& productId) override;
    void FinishTransaction(const std::string& transactionId) override;
    void RestorePurchases() override;

    struct Core;  // shared with the stage hook and the sheet

  private:
    std::shared_ptr<Core> core_;
};

}  // namespace ds
