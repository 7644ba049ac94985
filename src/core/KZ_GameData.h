// The game state in the preference store. Every getter reads and every setter writes its key at
// once through ds::PrefsStore::Default() (one SQLite statement each; nothing is cached), so a
// value written by one screen is seen at once by every other. Booleans are ints, true only when
// exactly 1; a value never written reads as its default. Nothing is validated. A few setters
// also refresh a piece of the UI through the hooks below, which the screens that own those pieces
// fill in while they exist (an empty hook is skipped).
#pragma once
#include <functional>
#include <string>

#include "core/DailyTaskType.h"

class KZ_GameData {
  public:
    struct Hooks {
        std::function<void(bool)> settingSound;      // sound manager's SettingSound, before storing
        std::function<void(bool)> settingMusic;      // sound manager's SettingMusic, before storing
        std::function<void()> refreshWishBadge;      // wish dot (depends on coins and free wishes)
        std::function<void()> refreshSpinBadge;      // spin dot
        std::function<void()> enableQuestBadge;      // light the quest dot and refresh it
        std::function<void()> refreshWardrobeBadge;  // wardrobe dot
        std::function<void()> refreshLoginBadge;     // sign-in dot (the sign-in date changed)
        std::function<void()> refreshShopBadge;      // store dot (a store section was visited)
        std::function<void()> checkQuestBadge;       // quest dot re-checks (a reward collected)
        std::function<void()> refreshCoinDisplay;    // the coin label's text
        std::function<void(int decoreId, int itemId)> addUnlockedItemData;  // unlocked-item list
        // A quest counter was stored (key, new value): the tutorial's later steps follow it.
        std::function<void(const std::string& key, int value)> questCounterWritten;
    };
    // The hooks, shared by the whole game. Clear a hook when its owner goes away.
    static Hooks& hooks();
    // Empties every hook (tests, scene teardown).
    static void ResetHooks();

    // ---- flags (bool) ----
    // Sound effects on; tells the sound manager first ("keySound", default true).
    static bool soundOn();
    static void SetSoundOn(bool value);
    // Music on; tells the sound manager first ("keyMusic", default true).
    static bool musicOn();
    static void SetMusicOn(bool value);
    // Vibration on ("keyVibrate", default true).
    static bool vibrateOn();
    static void SetVibrateOn(bool value);
    // Declared only; the ads read KZ_ServiceData::noAds ("keyNoAds", default false).
    static bool noAds();
    static void SetNoAds(bool value);
    // First start ("keyIsFirstPlay", default true).
    static bool isFirstPlay();
    static void SetIsFirstPlay(bool value);
    // Premium pack A owned ("keyGotPremiumA", default false).
    static bool gotPremiumA();
    static void SetGotPremiumA(bool value);
    // Premium pack B owned ("keyGotPremiumB", default false).
    static bool gotPremiumB();
    static void SetGotPremiumB(bool value);
    // Every photo-studio sticker bought ("keyStoreUnlockedAllDecoreItems", default false).
    static bool isUnlockedAllDecoreItems();
    static void SetIsUnlockedAllDecoreItems(bool value);
    // Every doll item bought ("keyStoreUnlockedAllCharacterItems", default false).
    static bool isUnlockedAllCharacterItems();
    static void SetIsUnlockedAllCharacterItems(bool value);
    // Three premium dolls bought ("keyStoreUnlocked3Character", default false).
    static bool isUnlocked3Characters();
    static void SetIsUnlocked3Characters(bool value);
    // A picture was saved since the gallery was last opened ("keyHasNewImageData", default false).
    static bool hasNewImageData();
    static void SetHasNewImageData(bool value);
    // Photo-library access granted ("keyPhotoAccepted", default false).
    static bool photoAccepted();
    static void SetPhotoAccepted(bool value);
    // A premium doll was newly unlocked (wardrobe dot) ("keyWardrobeGotNewSkin", default false).
    static bool isGotNewSkin();
    static void SetIsGotNewSkin(bool value);
    // Today's all-quests reward taken ("keyClaimedDailyQuestFullReward", default false).
    static bool claimedDailyQuestFullReward();
    static void SetClaimedDailyQuestFullReward(bool value);
    // True once photoAccepted was ever written (granted or denied).
    static bool HasPhotoAccepted();

    // ---- numbers (int) ----
    // Coin balance, not validated; refreshes the wish dot and coin label ("keyCoin", default 0).
    static int coin();
    static void SetCoin(int value);
    // Spin tickets; refreshes the spin dot ("keySpinTicket", default 2).
    static int spinTicket();
    static void SetSpinTicket(int value);
    // Chest keys held (callers keep it at most MAX_KEYS_COUNT) ("keyCurrentKey", default 0).
    static int currentKey();
    static void SetCurrentKey(int value);
    // Free wishes left; refreshes the wish dot ("keyFreeWish", default 2).
    static int freeWish();
    static void SetFreeWish(int value);
    // Free random dressings left ("keyRandomFreeCount", default 3).
    static int randomFreeCount();
    static void SetRandomFreeCount(int value);
    // Daily resets so far ("keyUserActiveDay", default 0).
    static int userActiveDay();
    static void SetUserActiveDay(int value);
    // Start counter, counted up to 6 ("keyUserSession", default 1).
    static int userSession();
    static void SetUserSession(int value);
    // Sign-in days collected ("keyDaySignIn", default 0).
    static int daySignin();
    static void SetDaySignin(int value);
    // The day of the last sign-in as yyyymmdd, 0 before the first ("keyDateSigninNumber").
    static int dateSigninNumber();
    static void SetDateSigninNumber(int value);
    // Next tutorial step ("keyTutorialStep", default 1).
    static int tutorialStep();
    static void SetTutorialStep(int value);
    // Chosen language, -1 for none ("keySelectedLanguageIndex", default -1).
    static int selectedLanguageIndex();
    static void SetSelectedLanguageIndex(int value);
    // The player's text size in percent ("keyTextSize", default 100).
    static int textSizePercent();
    static void SetTextSizePercent(int value);
    // Id of the doll last selected ("keySelectedCharacterId", default 1).
    static int selectedCharacterId();
    static void SetSelectedCharacterId(int value);
    // Dolls ever added; a new doll's id is this + 1 ("keyCurrentCharacterIdCount", default 0).
    static int currentCharacterIdCount();
    static void SetCurrentCharacterIdCount(int value);
    // Pictures ever added; a new picture's id is this ("keyCurrentPhotoCount", default 0).
    static int currentPhotoCount();
    static void SetCurrentPhotoCount(int value);
    // Id of the picture last edited ("keySelectedPhoto", default 0).
    static int selectedPhoto();
    static void SetSelectedPhoto(int value);
    // Premium shop version seen ("keyShopVersionPremium", default 0).
    static int shopVersionPremium();
    static void SetShopVersionPremium(int value);
    // Special shop version seen ("keyShopVersionSpecial", default 0).
    static int shopVersionSpecial();
    static void SetShopVersionSpecial(int value);
    // Battles started, for campaign events ("keyCampaignStartBattleCount", default 1).
    static int campaignStartBattleCount();
    static void SetCampaignStartBattleCount(int value);
    // Battles played ("keyTotalGames", default 0).
    static int totalGames();
    static void SetTotalGames(int value);
    // Battles won ("keyTotalWins", default 0).
    static int totalWins();
    static void SetTotalWins(int value);
    // Best battle score ("keyHighScore", default 0).
    static int highestScore();
    static void SetHighestScore(int value);
    // Avatar icon index ("keySelectedAvatar", default 0).
    static int selectedAvatar();
    static void SetSelectedAvatar(int value);
    // Avatar background index ("keySelectedAvatarBackground", default 0).
    static int selectedAvatarBackground();
    static void SetSelectedAvatarBackground(int value);
    // Locked avatars ("keyCountLockedAvatar", default 6).
    static int countLockedAvatar();
    static void SetCountLockedAvatar(int value);
    // Accumulated play time in seconds ("playtimeSecond", default 0).
    static int playtimeSecond();
    static void SetPlaytimeSecond(int value);
    // True once a language was ever chosen.
    static bool HasSelectedLanguageIndex();

    // ---- daily quest counters (int, default 0) ----
    // A setter ignores a value above the quest's completion count (the counter stays); storing
    // exactly that count also lights the quest dot.
    // "keyQuestCountLogin", done at 1.
    static int questCountLogin();
    static void SetQuestCountLogin(int value);
    // "keyQuestCountPhoto", done at 1.
    static int questCountPhoto();
    static void SetQuestCountPhoto(int value);
    // "keyQuestCountAddDoll", done at 1.
    static int questCountAddDoll();
    static void SetQuestCountAddDoll(int value);
    // "keyQuestCountSpin", done at 3.
    static int questCountSpin();
    static void SetQuestCountSpin(int value);
    // "keyQuestCountAds", done at 3.
    static int questCountAds();
    static void SetQuestCountAds(int value);
    // "keyQuestCountShare", done at 1.
    static int questCountShare();
    static void SetQuestCountShare(int value);
    // "keyQuestCountHair", done at 1.
    static int questCountHair();
    static void SetQuestCountHair(int value);
    // "keyQuestCountDress", done at 1.
    static int questCountDress();
    static void SetQuestCountDress(int value);
    // "keyQuestCountSubface", done at 1.
    static int questCountSubface();
    static void SetQuestCountSubface(int value);
    // "keyQuestCountWardrobe", done at 1.
    static int questCountWardrobe();
    static void SetQuestCountWardrobe(int value);
    // "keyQuestCountDailyDeal", done at 1.
    static int questCountDailyDeal();
    static void SetQuestCountDailyDeal(int value);
    // The counter of `type`, its capped setter, and the count that completes it.
    static int GetQuestCount(DailyTaskType type);
    static void SetQuestCount(DailyTaskType type, int value);
    static int QuestCompleteCount(DailyTaskType type);

    // ---- texts (string) ----
    // Date of the last sign-in, a today string ("keyDateSignin", default "").
    static std::string dateSignin();
    static void SetDateSignin(const std::string& value);
    // Saved dolls, JSON of UserData ("keyUserData", default "").
    static std::string userData();
    static void SetUserData(const std::string& value);
    // Unlocked items, JSON of UserItemManager ("keyUserItemData", default "").
    static std::string userItemData();
    static void SetUserItemData(const std::string& value);
    // Saved pictures, JSON of UserDecoreData ("keyUserDecoreImageData", default "").
    static std::string userDecoreImageData();
    static void SetUserDecoreImageData(const std::string& value);
    // Picture previews, JSON of UserPreviewDecoreData (unused) ("keyUserPreviewPhotoData", default
    // "").
    static std::string userPreviewPhotoData();
    static void SetUserPreviewPhotoData(const std::string& value);
    // Player's display name ("keyUsername", default "Melanie").
    static std::string username();
    static void SetUsername(const std::string& value);

    // ---- composite keys ----
    // decoreId + "keyCharacterItemUnlock" + itemId, e.g. "3keyCharacterItemUnlock12".
    static std::string GetStringKeyDataCharacterItem(int decoreId, int itemId);
    // decoreId + "keyImageItemUnlock" + itemId.
    static std::string GetStringKeyDataImageItem(int decoreId, int itemId);
    // "keyQuestCompleted" + the task's name, e.g. "keyQuestCompletedaddDoll".
    static std::string GetStringKeyDataQuestCompleted(DailyTaskType type);

    // Lock state of a doll item: 0 locked, 1 unlocked, 2 new (default 0).
    static int GetCharacterItemUnlockState(int decoreId, int itemId);
    static void SetCharacterItemUnlockState(int decoreId, int itemId, int state);
    // True for any state above locked.
    static bool IsCharacterItemUnlock(int decoreId, int itemId);
    // Writes 2 (new) or 0, then appends the item to the unlocked-item list (saved only when the
    // caller asks the user data manager to save the items).
    static void SetCharacterItemUnlock(int decoreId, int itemId, bool isUnlock);

    // The same for photo-studio stickers; SetImageItemUnlock touches no list.
    static int GetImageItemUnlockState(int decoreId, int itemId);
    static void SetImageItemUnlockState(int decoreId, int itemId, int state);
    static bool IsImageItemUnlock(int decoreId, int itemId);
    static void SetImageItemUnlock(int decoreId, int itemId, bool isUnlock);

    // Today's reward for the quest was collected (default false).
    static bool IsQuestCompleted(DailyTaskType type);
    static void SetQuestCompleted(DailyTaskType type, bool isCompleted);

    // Rewarded ads watched toward premium doll `id` ("keyAdCountWardrobe" + id, default 0).
    static int GetAdCountWardrobeCell(int id);
    // Reads the count, writes count + 1 and returns it.
    static int IncreaseAdCountWardrobe(int id);
    // Writes 3 into the doll's ad count, sets isGotNewSkin and refreshes the wardrobe dot.
    static void UnlockPremiumCharacter(int id);

    // The premium doll's key exists, whatever it holds ("keyDataUnlockedPremiumCharacter" + id).
    static bool IsPremiumUnlocked(int skinId);
    static void SetPremiumUnlocked(int skinId);  // writes 1

    // Paint design `index` unlocked in the paint gallery ("keynamePaintDressUnlocked" + index).
    static bool IsPaintDressUnlocked(int index);
    static void SetPaintDressUnlock(int index);  // writes 1
    // Pages of paint design `pageId` ("keyPaintPageCount" + id, default 2).
    static int GetPaintPageCount(const std::string& pageId);
    static void SetPaintPageCount(const std::string& pageId, int count);
    // Selected page of paint design `pageId` ("keyPaintPageSelected" + id, default 0).
    static int GetPaintSelectedPage(const std::string& pageId);
    static void SetPaintSelectedPage(const std::string& pageId, int pageIndex);
};
