// What the collection's screens (wardrobe, wish, random gift, doll test, character reward) share:
// rewarded videos whose reward is granted at most once per request, analytics events, coin
// payments with the not-enough-coins answer, item pictures and the idempotent unlock of a
// premium doll's reward items. Videos and text events go through DollMakerServices, so tests
// stand in for the ads the same way the doll maker's tests do.
#pragma once
#include <functional>
#include <string>

namespace ds {
struct Sprite;
class View;
}  // namespace ds
class DollContent;
class KZ_AnalyticsEventManager;
struct KZ_ConfigValues;
struct KZ_PremiumCharacterScriptable;

struct CollectionKit {
    // A rewarded video at `place`; `rewarded` runs at most once however often the ad network
    // reports the reward for this request.
    static void ShowVideo(const std::string& place, std::function<void()> rewarded);
    // Logs `event` with one integer parameter (or none when `param` is empty).
    static void Log(const std::string& event, const std::string& param = "", int value = 0);
    // Logs `event` with one text parameter.
    static void LogText(const std::string& event, const std::string& param,
                        const std::string& value);
    // The hub's analytics logger, or null without a hub.
    static KZ_AnalyticsEventManager* Analytics();

    // " (a/b)": the progress suffix of the video counts, `a` capped at `b`.
    static std::string Progress(int a, int b);
    // The remote economy record, or its built-in defaults without a hub.
    static const KZ_ConfigValues& Config();

    // Takes `price` coins when the balance holds them and returns true; otherwise takes nothing,
    // offers more coins (OfferMoreCoins) and returns false.
    static bool Pay(int price);
    // Tells the player the coins are short: the store's more-coins offer (coins for a video),
    // or a kind notice popup where that offer is not part of the game.
    static void OfferMoreCoins();
    // Opens the store's more-coins offer (coins for a video) and returns its view; null, doing
    // nothing, where that offer is not part of the game.
    static ds::View* ShowMoreCoinOffer();

    // The loaded doll content (null, with one console line, when it cannot be read).
    static const DollContent* Dolls();
    // The picture of item (decoreId, itemId) cut to its drawn part, as item cells show it; null
    // for an item outside the catalogue. Cached for the run.
    static const ds::Sprite* ItemPicture(int decoreId, int itemId);

    // Whether every reward item of `doll` is unlocked (a doll without reward items is not).
    static bool IsUnlockAllItem(const KZ_PremiumCharacterScriptable& doll);
    // Unlocks the reward items of `doll` that are still locked (lock state "new" and the
    // unlocked-item list); items already owned keep their state. Returns how many it unlocked.
    static int UnlockRewardItems(const KZ_PremiumCharacterScriptable& doll);
    // Writes the unlocked-item record (when the user data manager runs).
    static void SaveItems();
    // Raises the new-doll flag and refreshes the wardrobe dot.
    static void RaiseNewSkin();
};
