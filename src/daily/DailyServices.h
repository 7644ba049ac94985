// What the quest, sign-in and spin screens reach outside their folder for: rewarded videos,
// analytics, the coin and received-item popups, the unlocked-item record, the remote economy
// values, sounds, localised texts, the shared popups and scene changes. Each entry goes to the
// service hub, the user data manager or the sound manager of the splash scene by default; a test
// replaces an entry in hooks() to stand in for them. When neither is there, a video grants
// nothing, a reward popup is skipped (coins are still paid) and an event is dropped.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ds {
class Text;
struct Sprite;
}  // namespace ds
class KZ_PopupCache;

struct DailyServices {
    // Sound effects of the packaged list (tools/sfx) the daily screens play.
    static constexpr int kSoundCoin = 18;     // coin_pick
    static constexpr int kSoundTick = 26;     // spin_tick: a peg passing the pointer
    static constexpr int kSoundSpinWin = 27;  // spin_win
    static constexpr int kSoundRefused = 28;  // error_boop
    static constexpr int kSoundUnlock = 29;   // unlock_chime

    struct Hooks {
        std::function<void(const std::string& place, std::function<void()> rewarded)> showVideo;
        std::function<void(int coins)> coinReward;
        std::function<void(const ds::Sprite* sprite)> receiveItem;
        std::function<void()> saveItems;
        std::function<void(int index)> playSound;
        // The localised line `index`; empty when the table has none (the caller's English stays).
        std::function<std::optional<std::string>(int index)> localizedText;
        // Analytics: (event, parameter, value); the value is text or a decimal number.
        std::function<void(const std::string& event, const std::string& param,
                           const std::string& value)>
            logEvent;
    };
    static Hooks& hooks();
    static void ResetHooks();

    // ---- services ------------------------------------------------------------------------------
    // The picture of a doll item cut to its drawn part (what the item cells show), or null for
    // a name the atlases lack. Lives as long as the atlases.
    static const ds::Sprite* ItemPicture(const std::string& spriteName, int category);
    // A rewarded video at `place`; `rewarded` runs only when the video paid out.
    static void ShowVideo(const std::string& place, std::function<void()> rewarded);
    // The coin popup with `coins`, and the coins (at least the coins when there is no popup).
    static void CoinReward(int coins);
    // The received-item popup with the item's picture.
    static void ReceiveItem(const ds::Sprite* sprite);
    // Writes the unlocked-item record.
    static void SaveItems();
    static void PlaySound(int index);
    // The localised line `index`, or `fallback`; gives `label` the language's font when set.
    static std::string Text(int index, const std::string& fallback, ds::Text* label = nullptr);
    // The current language's index (-1 English).
    static int LanguageIndex();
    // Opens the more-coins popup; false while it is not part of the game.
    static bool ShowMoreCoins();
    static void LogSigninTapped(int day);
    static void LogStartSpin(const std::string& actionType);
    static void LogSpinRewarded(const std::string& rewardType);
    static void LogQuestSkip(const std::string& taskType);

    // ---- remote economy values (their defaults without a hub) -------------------------------
    static int QuestCoinReward();
    static int SpinPrice();
    static std::vector<float> SpinPercent();

    // ---- shared popups and scenes -------------------------------------------------------------
    // The main popup controller's holder, or null (no controller yet).
    enum class Popup { daily, spin, wardrobe, store, quest };
    static KZ_PopupCache* Holder(Popup popup);
    // Opens a shared popup; false when it is not part of the game yet (its template is missing).
    static bool Open(Popup popup);
    // Whether a shared popup's template exists.
    static bool Exists(Popup popup);
    // The gallery of saved pictures (false while it has not landed).
    static bool OpenGallery();
    // The wardrobe of premium dolls, its doll list filled once the show has settled (false
    // while its template is missing).
    static bool OpenWardrobe();
    // Loads the doll maker with item tab `itemTab` preselected (-1: keep the last one).
    static void OpenDollMaker(int itemTab);
};
