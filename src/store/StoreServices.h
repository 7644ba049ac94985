// What the store's screens and its purchase controller reach for outside their folder: rewarded
// videos, analytics, coins and the reward popups, the ad controller and the live purchase
// controller. By default each goes to the service hub and the user data manager; a test replaces
// an entry to stand in for them. With neither there, a video grants nothing and an event is
// dropped, while coins and unlocks still reach the preference store.
#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace ds {
struct Sprite;
class View;
}  // namespace ds
class KZ_BillingController;
struct KZ_ConfigValues;

struct StoreServices {
    using Params = std::vector<std::pair<std::string, std::string>>;

    std::function<void(const std::string& place, std::function<void()> rewarded)> showVideo;
    std::function<void(const std::string& event, const Params& params)> logEvent;
    std::function<KZ_BillingController*()> billing;
    // The store page's prices changed (the store answered its registration).
    std::function<void()> pricesChanged;
    // A restore finished with `count` products brought back (-1: the restore failed). The
    // settings popup shows its message through this.
    std::function<void(int count)> restoreFinished;
    // Where the shared popups (the parental gate) go.
    std::function<ds::View*()> popupLayer;

    static StoreServices& hooks();
    static void ResetHooks();

    // ---- what the store calls (each falls back as described above) ---------------------------
    static void ShowVideo(const std::string& place, std::function<void()> rewarded);
    static void LogEvent(const std::string& event, const Params& params = {});
    // "iap_checkout" / "iap_purchase" with "iap_item_name" (the social sink sends nothing).
    static void LogCheckout(const std::string& itemName);
    static void LogPurchase(const std::string& itemName);
    // The remote economy record, or null before the service hub made it.
    static const KZ_ConfigValues* Config();
    // The live purchase controller, or null.
    static KZ_BillingController* Billing();
    // Pays `value` coins with the coin popup. A purchase is never dropped: when the popup is up
    // already, the coins are added without it.
    static void PayCoins(int value);
    // Shows the received-item popup with `sprite` (nothing without the user data manager).
    static void ShowReceiveItem(const ds::Sprite* sprite);
    // Whether the received-item popup is on screen.
    static bool IsReceiveItemShowing();
    // Writes the unlocked-item record.
    static void SaveItems();
    // Removes the banner and interstitials at once and for good.
    static void RemoveAds();
    // Tells the ad controller that the game itself sends the player out (no app-open ad after).
    static void SetAdShowed();
    // The layer of the shared popups, above every screen and the tab bar (null without the user
    // data manager).
    static ds::View* PopupLayer();
    // Opens the shared more-coins popup.
    static void ShowMoreCoin();
    static void PricesChanged();
    static void RestoreFinished(int count);
};
