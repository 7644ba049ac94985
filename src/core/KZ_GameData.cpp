/*
 * Keeps the player's settings, progress and purchases by turning typed getters and setters into
 * reads and writes of named keys in the preference store. Calls pass through a few small helpers
 * that hold the bool encoding and the store access, so the only state kept here is the shared
 * table of UI hooks. Setters with a UI hook store first and then call it, except the sound and
 * music ones, which call it before storing. Daily quest counters go through one capped setter,
 * whether reached by their own method or by task type. Per-item values use keys built from a fixed
 * text plus an id or name, so those texts are part of the save format.
 */
#include "core/KZ_GameData.h"

#include "core/KZ_Const.h"
#include "core/KZ_Keyname.h"
#include "platform/prefs/PrefsStore.h"

namespace {

// Looks the default store up on each call instead of keeping a reference, so this is the one place
// to change if the data should live elsewhere.
ds::PrefsStore& Store() {
    return ds::PrefsStore::Default();
}

// The fallback is turned into 1 or 0 so a missing key takes the same comparison as a stored one. A
// stored 2 reads as false even when the fallback is true.
bool GetBool(const std::string& key, bool fallback) {
    return Store().GetInt(key, fallback ? 1 : 0) == 1;
}
void SetBool(const std::string& key, bool value) {
    Store().SetInt(key, value ? 1 : 0);
}
// Takes std::string because many int keys are put together at run time; the text helpers below
// take const char* because their keys are all fixed constants.
int GetInt(const std::string& key, int fallback) {
    return Store().GetInt(key, fallback);
}
void SetInt(const std::string& key, int value) {
    Store().SetInt(key, value);
}
std::string GetString(const char* key, const char* fallback) {
    return Store().GetString(key, fallback);
}
void SetString(const char* key, const std::string& value) {
    Store().SetString(key, value);
}

// Invoking an empty std::function throws std::bad_function_call, hence the test. This serves hooks
// without arguments; those with arguments are tested where they are called.
void Call(const std::function<void()>& hook) {
    if (hook) hook();
}

// Counting past completion is a no-op, so a counter climbs to its target and stays there until
// the daily reset writes 0.
void SetQuestCounter(const char* key, int target, int value) {
    // Returns before any hook runs, so a refused value has no effect at all. With a target of 3,
    // the values 1, 2 and 3 are stored and 4 is dropped. Lower values are not refused, which is
    // what lets a reset write 0.
    if (value > target) return;
    // Stored ahead of both hooks, so a hook that reads the counter back gets the new value.
    SetInt(key, value);
    // Compares the value being written, not a change from the old one, so writing the target again
    // lights the dot again.
    if (value == target) Call(KZ_GameData::hooks().enableQuestBadge);
    // Bound by reference to avoid copying the std::function. The key becomes a temporary
    // std::string that lives only for this call, so a hook that wants to keep it must copy it.
    if (auto& written = KZ_GameData::hooks().questCounterWritten) written(key, value);
}

// Pairs a counter's key with the count that completes its quest. The key is a borrowed pointer,
// and a null one means the task type has no counter.
struct QuestCounter {
    const char* key;
    int target;
};

// The lookup behind the three methods that take a task type. The named setters further down repeat
// the same pairs by hand, so a changed key or target has to be changed in both places. Having no
// default case lets compilers warn when an enumerator is added without a counter.
QuestCounter CounterOf(DailyTaskType type) {
    switch (type) {
        case DailyTaskType::login:
            return {KZ_Keyname::keyQuestCountLogin, KZ_Const::QUEST_COMPLETE_COUNT_LOGIN};
        case DailyTaskType::photo:
            return {KZ_Keyname::keyQuestCountPhoto, KZ_Const::QUEST_COMPLETE_COUNT_PHOTO};
        // The target's constant says SAVE where the key says AddDoll; SetQuestCountAddDoll uses
        // the same pair.
        case DailyTaskType::addDoll:
            return {KZ_Keyname::keyQuestCountAddDoll, KZ_Const::QUEST_COMPLETE_COUNT_SAVE};
        case DailyTaskType::spin:
            return {KZ_Keyname::keyQuestCountSpin, KZ_Const::QUEST_COMPLETE_COUNT_SPIN};
        case DailyTaskType::ads:
            return {KZ_Keyname::keyQuestCountAds, KZ_Const::QUEST_COMPLETE_COUNT_ADS};
        case DailyTaskType::share:
            return {KZ_Keyname::keyQuestCountShare, KZ_Const::QUEST_COMPLETE_COUNT_SHARE};
        case DailyTaskType::hair:
            return {KZ_Keyname::keyQuestCountHair, KZ_Const::QUEST_COMPLETE_COUNT_HAIR};
        case DailyTaskType::dress:
            return {KZ_Keyname::keyQuestCountDress, KZ_Const::QUEST_COMPLETE_COUNT_DRESS};
        case DailyTaskType::subface:
            return {KZ_Keyname::keyQuestCountSubface, KZ_Const::QUEST_COMPLETE_COUNT_SUBFACE};
        case DailyTaskType::wardrobe:
            return {KZ_Keyname::keyQuestCountWardrobe, KZ_Const::QUEST_COMPLETE_COUNT_WARDROBE};
        case DailyTaskType::dailyDeal:
            return {KZ_Keyname::keyQuestCountDailyDeal, KZ_Const::QUEST_COMPLETE_COUNT_DAILYDEAL};
    }
    // Reached only by a value outside the cases, such as a cast integer. The null key makes reads
    // give 0 and writes do nothing, and the target is 0 too, so a caller comparing count with
    // target finds them equal.
    return {nullptr, 0};
}

}  // namespace

// A function-local static is built on first use, so the table is ready even if another file's
// static initializer asks for it. The object is never replaced, so the returned reference stays
// valid while the game runs.
KZ_GameData::Hooks& KZ_GameData::hooks() {
    static Hooks hooks;
    return hooks;
}

// Assigns over the existing table, so references from hooks() stay good while every callback and
// whatever it captured is destroyed. Calling this from inside a running hook would destroy that
// hook in the middle of its own call.
void KZ_GameData::ResetHooks() {
    hooks() = Hooks{};
}

bool KZ_GameData::soundOn() {
    return GetBool(KZ_Keyname::keySound, true);
}
// The hook runs before the write, so soundOn() still gives the old value inside it; the hook must
// rely on its argument.
void KZ_GameData::SetSoundOn(bool value) {
    if (hooks().settingSound) hooks().settingSound(value);
    SetBool(KZ_Keyname::keySound, value);
}
bool KZ_GameData::musicOn() {
    return GetBool(KZ_Keyname::keyMusic, true);
}
// Same order as SetSoundOn: a hook that calls musicOn() here reads the previous setting.
void KZ_GameData::SetMusicOn(bool value) {
    if (hooks().settingMusic) hooks().settingMusic(value);
    SetBool(KZ_Keyname::keyMusic, value);
}
bool KZ_GameData::vibrateOn() {
    return GetBool(KZ_Keyname::keyVibrate, true);
}
// No hook announces this change, so code that vibrates has to read the flag when it needs it.
void KZ_GameData::SetVibrateOn(bool value) {
    SetBool(KZ_Keyname::keyVibrate, value);
}
bool KZ_GameData::noAds() {
    return GetBool(KZ_Keyname::keyNoAds, false);
}
void KZ_GameData::SetNoAds(bool value) {
    SetBool(KZ_Keyname::keyNoAds, value);
}
// Stays true on every start until something writes false; reading it does not clear it.
bool KZ_GameData::isFirstPlay() {
    return GetBool(KZ_Keyname::keyIsFirstPlay, true);
}
void KZ_GameData::SetIsFirstPlay(bool value) {
    SetBool(KZ_Keyname::keyIsFirstPlay, value);
}
bool KZ_GameData::gotPremiumA() {
    return GetBool(KZ_Keyname::keyGotPremiumA, false);
}
void KZ_GameData::SetGotPremiumA(bool value) {
    SetBool(KZ_Keyname::keyGotPremiumA, value);
}
bool KZ_GameData::gotPremiumB() {
    return GetBool(KZ_Keyname::keyGotPremiumB, false);
}
void KZ_GameData::SetGotPremiumB(bool value) {
    SetBool(KZ_Keyname::keyGotPremiumB, value);
}
bool KZ_GameData::isUnlockedAllDecoreItems() {
    return GetBool(KZ_Keyname::keyStoreUnlockedAllDecoreItems, false);
}
void KZ_GameData::SetIsUnlockedAllDecoreItems(bool value) {
    SetBool(KZ_Keyname::keyStoreUnlockedAllDecoreItems, value);
}
bool KZ_GameData::isUnlockedAllCharacterItems() {
    return GetBool(KZ_Keyname::keyStoreUnlockedAllCharacterItems, false);
}
void KZ_GameData::SetIsUnlockedAllCharacterItems(bool value) {
    SetBool(KZ_Keyname::keyStoreUnlockedAllCharacterItems, value);
}
// The header gives this key's text without the final "s" of the constant's name. Changing the text
// would make purchases already stored under it read as false.
bool KZ_GameData::isUnlocked3Characters() {
    return GetBool(KZ_Keyname::keyStoreUnlocked3Characters, false);
}
void KZ_GameData::SetIsUnlocked3Characters(bool value) {
    SetBool(KZ_Keyname::keyStoreUnlocked3Characters, value);
}
bool KZ_GameData::hasNewImageData() {
    return GetBool(KZ_Keyname::keyHasNewImageData, false);
}
void KZ_GameData::SetHasNewImageData(bool value) {
    SetBool(KZ_Keyname::keyHasNewImageData, value);
}
bool KZ_GameData::photoAccepted() {
    return GetBool(KZ_Keyname::keyPhotoAccepted, false);
}
void KZ_GameData::SetPhotoAccepted(bool value) {
    SetBool(KZ_Keyname::keyPhotoAccepted, value);
}
bool KZ_GameData::isGotNewSkin() {
    return GetBool(KZ_Keyname::keyWardrobeGotNewSkin, false);
}
// The hook runs for false as well as true, so clearing the flag also refreshes the dot.
void KZ_GameData::SetIsGotNewSkin(bool value) {
    SetBool(KZ_Keyname::keyWardrobeGotNewSkin, value);
    Call(hooks().refreshWardrobeBadge);
}
bool KZ_GameData::claimedDailyQuestFullReward() {
    return GetBool(KZ_Keyname::keyClaimedDailyQuestFullReward, false);
}
void KZ_GameData::SetClaimedDailyQuestFullReward(bool value) {
    SetBool(KZ_Keyname::keyClaimedDailyQuestFullReward, value);
}
// photoAccepted() gives false both for a stored refusal and for a key never written; testing for
// the key tells the two apart.
bool KZ_GameData::HasPhotoAccepted() {
    return Store().HasKey(KZ_Keyname::keyPhotoAccepted);
}

int KZ_GameData::coin() {
    return GetInt(KZ_Keyname::keyCoin, 0);
}
// Takes the new balance, not a difference: spending 20 out of 50 means calling this with 30. Both
// hooks run after the write, so they read the new balance.
void KZ_GameData::SetCoin(int value) {
    SetInt(KZ_Keyname::keyCoin, value);
    Call(hooks().refreshWishBadge);
    Call(hooks().refreshCoinDisplay);
}
// Reading does not store the default. Using one ticket on a fresh store means writing 2 - 1, and
// from then on the key holds 1 and the default no longer applies.
int KZ_GameData::spinTicket() {
    return GetInt(KZ_Keyname::keySpinTicket, 2);
}
void KZ_GameData::SetSpinTicket(int value) {
    SetInt(KZ_Keyname::keySpinTicket, value);
    Call(hooks().refreshSpinBadge);
}
int KZ_GameData::currentKey() {
    return GetInt(KZ_Keyname::keyCurrentKey, 0);
}
void KZ_GameData::SetCurrentKey(int value) {
    SetInt(KZ_Keyname::keyCurrentKey, value);
}
int KZ_GameData::freeWish() {
    return GetInt(KZ_Keyname::keyFreeWish, 2);
}
// Shares its hook with SetCoin, because either value can change what the wish dot shows.
void KZ_GameData::SetFreeWish(int value) {
    SetInt(KZ_Keyname::keyFreeWish, value);
    Call(hooks().refreshWishBadge);
}
int KZ_GameData::randomFreeCount() {
    return GetInt(KZ_Keyname::keyRandomFreeCount, 3);
}
void KZ_GameData::SetRandomFreeCount(int value) {
    SetInt(KZ_Keyname::keyRandomFreeCount, value);
}
int KZ_GameData::userActiveDay() {
    return GetInt(KZ_Keyname::keyUserActiveDay, 0);
}
void KZ_GameData::SetUserActiveDay(int value) {
    SetInt(KZ_Keyname::keyUserActiveDay, value);
}
int KZ_GameData::userSession() {
    return GetInt(KZ_Keyname::keyUserSession, 1);
}
void KZ_GameData::SetUserSession(int value) {
    SetInt(KZ_Keyname::keyUserSession, value);
}
int KZ_GameData::daySignin() {
    return GetInt(KZ_Keyname::keyDaySignIn, 0);
}
void KZ_GameData::SetDaySignin(int value) {
    SetInt(KZ_Keyname::keyDaySignIn, value);
}
int KZ_GameData::dateSigninNumber() {
    return GetInt(KZ_Keyname::keyDateSigninNumber, 0);
}
// Calls no hook, unlike SetDateSignin, so writing only the number leaves the sign-in dot as it
// was. The two dates are separate keys and neither setter updates the other.
void KZ_GameData::SetDateSigninNumber(int value) {
    SetInt(KZ_Keyname::keyDateSigninNumber, value);
}
int KZ_GameData::tutorialStep() {
    return GetInt(KZ_Keyname::keyTutorialStep, 1);
}
void KZ_GameData::SetTutorialStep(int value) {
    SetInt(KZ_Keyname::keyTutorialStep, value);
}
int KZ_GameData::textSizePercent() {
    return GetInt(KZ_Keyname::keyTextSize, 100);
}
void KZ_GameData::SetTextSizePercent(int value) {
    SetInt(KZ_Keyname::keyTextSize, value);
}
// The fallback is -1 rather than 0 so that index 0 stays usable as a real choice.
int KZ_GameData::selectedLanguageIndex() {
    return GetInt(KZ_Keyname::keySelectedLanguageIndex, -1);
}
void KZ_GameData::SetSelectedLanguageIndex(int value) {
    SetInt(KZ_Keyname::keySelectedLanguageIndex, value);
}
// The default fits the numbering of dolls: with a count of 0, the first doll gets id 0 + 1 = 1.
int KZ_GameData::selectedCharacterId() {
    return GetInt(KZ_Keyname::keySelectedCharacterId, 1);
}
void KZ_GameData::SetSelectedCharacterId(int value) {
    SetInt(KZ_Keyname::keySelectedCharacterId, value);
}
int KZ_GameData::currentCharacterIdCount() {
    return GetInt(KZ_Keyname::keyCurrentCharacterIdCount, 0);
}
void KZ_GameData::SetCurrentCharacterIdCount(int value) {
    SetInt(KZ_Keyname::keyCurrentCharacterIdCount, value);
}
int KZ_GameData::currentPhotoCount() {
    return GetInt(KZ_Keyname::keyCurrentPhotoCount, 0);
}
void KZ_GameData::SetCurrentPhotoCount(int value) {
    SetInt(KZ_Keyname::keyCurrentPhotoCount, value);
}
// Pictures take the count itself as id, so the first one is 0 and the default here points at it,
// unlike the doll default of 1.
int KZ_GameData::selectedPhoto() {
    return GetInt(KZ_Keyname::keySelectedPhoto, 0);
}
void KZ_GameData::SetSelectedPhoto(int value) {
    SetInt(KZ_Keyname::keySelectedPhoto, value);
}
int KZ_GameData::shopVersionPremium() {
    return GetInt(KZ_Keyname::keyShopVersionPremium, 0);
}
// Both shop version setters call the same hook, so it has to look at both versions to decide on
// the dot.
void KZ_GameData::SetShopVersionPremium(int value) {
    SetInt(KZ_Keyname::keyShopVersionPremium, value);
    Call(hooks().refreshShopBadge);
}
int KZ_GameData::shopVersionSpecial() {
    return GetInt(KZ_Keyname::keyShopVersionSpecial, 0);
}
void KZ_GameData::SetShopVersionSpecial(int value) {
    SetInt(KZ_Keyname::keyShopVersionSpecial, value);
    Call(hooks().refreshShopBadge);
}
int KZ_GameData::campaignStartBattleCount() {
    return GetInt(KZ_Keyname::keyCampaignStartBattleCount, 1);
}
void KZ_GameData::SetCampaignStartBattleCount(int value) {
    SetInt(KZ_Keyname::keyCampaignStartBattleCount, value);
}
int KZ_GameData::totalGames() {
    return GetInt(KZ_Keyname::keyTotalGames, 0);
}
void KZ_GameData::SetTotalGames(int value) {
    SetInt(KZ_Keyname::keyTotalGames, value);
}
int KZ_GameData::totalWins() {
    return GetInt(KZ_Keyname::keyTotalWins, 0);
}
void KZ_GameData::SetTotalWins(int value) {
    SetInt(KZ_Keyname::keyTotalWins, value);
}
int KZ_GameData::highestScore() {
    return GetInt(KZ_Keyname::keyHighScore, 0);
}
void KZ_GameData::SetHighestScore(int value) {
    SetInt(KZ_Keyname::keyHighScore, value);
}
int KZ_GameData::selectedAvatar() {
    return GetInt(KZ_Keyname::keySelectedAvatar, 0);
}
void KZ_GameData::SetSelectedAvatar(int value) {
    SetInt(KZ_Keyname::keySelectedAvatar, value);
}
int KZ_GameData::selectedAvatarBackground() {
    return GetInt(KZ_Keyname::keySelectedAvatarBackground, 0);
}
void KZ_GameData::SetSelectedAvatarBackground(int value) {
    SetInt(KZ_Keyname::keySelectedAvatarBackground, value);
}
int KZ_GameData::countLockedAvatar() {
    return GetInt(KZ_Keyname::keyCountLockedAvatar, 6);
}
void KZ_GameData::SetCountLockedAvatar(int value) {
    SetInt(KZ_Keyname::keyCountLockedAvatar, value);
}
// This constant lacks the "key" prefix the others carry.
int KZ_GameData::playtimeSecond() {
    return GetInt(KZ_Keyname::playtimeSecond, 0);
}
void KZ_GameData::SetPlaytimeSecond(int value) {
    SetInt(KZ_Keyname::playtimeSecond, value);
}
// Tests for the key and not the value, so it is true even if -1 was stored.
bool KZ_GameData::HasSelectedLanguageIndex() {
    return Store().HasKey(KZ_Keyname::keySelectedLanguageIndex);
}

// Reads the same key as GetQuestCount(DailyTaskType::login), so a value written by either route is
// seen by the other. The same holds for each counter below.
int KZ_GameData::questCountLogin() {
    return GetInt(KZ_Keyname::keyQuestCountLogin, 0);
}
// With a target of 1, this stores 1 and lights the quest dot, while a later 2 is ignored. A caller
// can therefore pass the current count plus one without checking for completion.
void KZ_GameData::SetQuestCountLogin(int value) {
    SetQuestCounter(KZ_Keyname::keyQuestCountLogin, KZ_Const::QUEST_COMPLETE_COUNT_LOGIN, value);
}
int KZ_GameData::questCountPhoto() {
    return GetInt(KZ_Keyname::keyQuestCountPhoto, 0);
}
void KZ_GameData::SetQuestCountPhoto(int value) {
    SetQuestCounter(KZ_Keyname::keyQuestCountPhoto, KZ_Const::QUEST_COMPLETE_COUNT_PHOTO, value);
}
int KZ_GameData::questCountAddDoll() {
    return GetInt(KZ_Keyname::keyQuestCountAddDoll, 0);
}
void KZ_GameData::SetQuestCountAddDoll(int value) {
    SetQuestCounter(KZ_Keyname::keyQuestCountAddDoll, KZ_Const::QUEST_COMPLETE_COUNT_SAVE, value);
}
int KZ_GameData::questCountSpin() {
    return GetInt(KZ_Keyname::keyQuestCountSpin, 0);
}
// With a target of 3, the first two spins only store 1 and 2; the third stores 3 and also lights
// the quest dot.
void KZ_GameData::SetQuestCountSpin(int value) {
    SetQuestCounter(KZ_Keyname::keyQuestCountSpin, KZ_Const::QUEST_COMPLETE_COUNT_SPIN, value);
}
int KZ_GameData::questCountAds() {
    return GetInt(KZ_Keyname::keyQuestCountAds, 0);
}
void KZ_GameData::SetQuestCountAds(int value) {
    SetQuestCounter(KZ_Keyname::keyQuestCountAds, KZ_Const::QUEST_COMPLETE_COUNT_ADS, value);
}
int KZ_GameData::questCountShare() {
    return GetInt(KZ_Keyname::keyQuestCountShare, 0);
}
void KZ_GameData::SetQuestCountShare(int value) {
    SetQuestCounter(KZ_Keyname::keyQuestCountShare, KZ_Const::QUEST_COMPLETE_COUNT_SHARE, value);
}
int KZ_GameData::questCountHair() {
    return GetInt(KZ_Keyname::keyQuestCountHair, 0);
}
void KZ_GameData::SetQuestCountHair(int value) {
    SetQuestCounter(KZ_Keyname::keyQuestCountHair, KZ_Const::QUEST_COMPLETE_COUNT_HAIR, value);
}
int KZ_GameData::questCountDress() {
    return GetInt(KZ_Keyname::keyQuestCountDress, 0);
}
void KZ_GameData::SetQuestCountDress(int value) {
    SetQuestCounter(KZ_Keyname::keyQuestCountDress, KZ_Const::QUEST_COMPLETE_COUNT_DRESS, value);
}
int KZ_GameData::questCountSubface() {
    return GetInt(KZ_Keyname::keyQuestCountSubface, 0);
}
void KZ_GameData::SetQuestCountSubface(int value) {
    SetQuestCounter(KZ_Keyname::keyQuestCountSubface, KZ_Const::QUEST_COMPLETE_COUNT_SUBFACE,
                    value);
}
int KZ_GameData::questCountWardrobe() {
    return GetInt(KZ_Keyname::keyQuestCountWardrobe, 0);
}
void KZ_GameData::SetQuestCountWardrobe(int value) {
    SetQuestCounter(KZ_Keyname::keyQuestCountWardrobe, KZ_Const::QUEST_COMPLETE_COUNT_WARDROBE,
                    value);
}
int KZ_GameData::questCountDailyDeal() {
    return GetInt(KZ_Keyname::keyQuestCountDailyDeal, 0);
}
void KZ_GameData::SetQuestCountDailyDeal(int value) {
    SetQuestCounter(KZ_Keyname::keyQuestCountDailyDeal, KZ_Const::QUEST_COMPLETE_COUNT_DAILYDEAL,
                    value);
}

int KZ_GameData::GetQuestCount(DailyTaskType type) {
    QuestCounter counter = CounterOf(type);
    return counter.key ? GetInt(counter.key, 0) : 0;
}
// A type without a counter is ignored silently. For the others the cap and the hooks are the same
// as in the named setters.
void KZ_GameData::SetQuestCount(DailyTaskType type, int value) {
    QuestCounter counter = CounterOf(type);
    if (counter.key) SetQuestCounter(counter.key, counter.target, value);
}
int KZ_GameData::QuestCompleteCount(DailyTaskType type) {
    return CounterOf(type).target;
}

std::string KZ_GameData::dateSignin() {
    return GetString(KZ_Keyname::keyDateSignin, "");
}
// The hook runs after the write, so a badge check that reads dateSignin() sees the new date.
void KZ_GameData::SetDateSignin(const std::string& value) {
    SetString(KZ_Keyname::keyDateSignin, value);
    Call(hooks().refreshLoginBadge);
}
std::string KZ_GameData::userData() {
    return GetString(KZ_Keyname::keyUserData, "");
}
// Replaces the whole text at once and does not parse it, so a caller changing one doll must write
// the complete JSON again.
void KZ_GameData::SetUserData(const std::string& value) {
    SetString(KZ_Keyname::keyUserData, value);
}
std::string KZ_GameData::userItemData() {
    return GetString(KZ_Keyname::keyUserItemData, "");
}
void KZ_GameData::SetUserItemData(const std::string& value) {
    SetString(KZ_Keyname::keyUserItemData, value);
}
std::string KZ_GameData::userDecoreImageData() {
    return GetString(KZ_Keyname::keyUserDecoreImageData, "");
}
void KZ_GameData::SetUserDecoreImageData(const std::string& value) {
    SetString(KZ_Keyname::keyUserDecoreImageData, value);
}
std::string KZ_GameData::userPreviewPhotoData() {
    return GetString(KZ_Keyname::keyUserPreviewPhotoData, "");
}
void KZ_GameData::SetUserPreviewPhotoData(const std::string& value) {
    SetString(KZ_Keyname::keyUserPreviewPhotoData, value);
}
std::string KZ_GameData::username() {
    return GetString(KZ_Keyname::keyUsername, "Melanie");
}
void KZ_GameData::SetUsername(const std::string& value) {
    SetString(KZ_Keyname::keyUsername, value);
}

// The text between the two numbers also separates them: decoreId 1 with itemId 12 and decoreId 11
// with itemId 2 give different keys, where bare digits would both read 112.
std::string KZ_GameData::GetStringKeyDataCharacterItem(int decoreId, int itemId) {
    return std::to_string(decoreId) + KZ_Keyname::keyCharacterItemUnlock + std::to_string(itemId);
}
// Its different middle text keeps stickers apart from doll items that have the same two ids.
std::string KZ_GameData::GetStringKeyDataImageItem(int decoreId, int itemId) {
    return std::to_string(decoreId) + KZ_Keyname::keyImageItemUnlock + std::to_string(itemId);
}
// The key is built from the task's name, so renaming a task leaves its stored flag behind under
// the old name. A value of 99 with no name gives "keyQuestCompleted99".
std::string KZ_GameData::GetStringKeyDataQuestCompleted(DailyTaskType type) {
    std::string_view name = DailyTaskTypeName(type);
    // An out-of-list value still gets a key of its own, spelled by its number.
    if (name.empty()) return KZ_Keyname::keyQuestCompleted + std::to_string(static_cast<int>(type));
    // The view is copied into a std::string because a string_view cannot be joined with + here.
    return KZ_Keyname::keyQuestCompleted + std::string(name);
}

int KZ_GameData::GetCharacterItemUnlockState(int decoreId, int itemId) {
    return GetInt(GetStringKeyDataCharacterItem(decoreId, itemId), KZ_Const::ITEM_LOCKED_STATE_ID);
}
void KZ_GameData::SetCharacterItemUnlockState(int decoreId, int itemId, int state) {
    SetInt(GetStringKeyDataCharacterItem(decoreId, itemId), state);
}
// Depends on the locked state having the lowest number: 0 gives false, 1 and 2 give true. Any
// further unlocked state must be numbered above locked.
bool KZ_GameData::IsCharacterItemUnlock(int decoreId, int itemId) {
    return GetCharacterItemUnlockState(decoreId, itemId) > KZ_Const::ITEM_LOCKED_STATE_ID;
}
// Unlocking writes the "new" state whatever was there before, so an item already at 1 goes back to
// 2. Use SetCharacterItemUnlockState to move an item from new to plain unlocked.
void KZ_GameData::SetCharacterItemUnlock(int decoreId, int itemId, bool isUnlock) {
    SetCharacterItemUnlockState(
        decoreId, itemId, isUnlock ? KZ_Const::ITEM_NEW_STATE_ID : KZ_Const::ITEM_LOCKED_STATE_ID);
    // Runs after the state is stored and passes only the ids, so a hook that needs the state has
    // to read it back.
    if (hooks().addUnlockedItemData) hooks().addUnlockedItemData(decoreId, itemId);
}

int KZ_GameData::GetImageItemUnlockState(int decoreId, int itemId) {
    return GetInt(GetStringKeyDataImageItem(decoreId, itemId), KZ_Const::ITEM_LOCKED_STATE_ID);
}
void KZ_GameData::SetImageItemUnlockState(int decoreId, int itemId, int state) {
    SetInt(GetStringKeyDataImageItem(decoreId, itemId), state);
}
bool KZ_GameData::IsImageItemUnlock(int decoreId, int itemId) {
    return GetImageItemUnlockState(decoreId, itemId) > KZ_Const::ITEM_LOCKED_STATE_ID;
}
// Calls no hook, so a screen showing stickers must read the state again to notice the change.
void KZ_GameData::SetImageItemUnlock(int decoreId, int itemId, bool isUnlock) {
    SetImageItemUnlockState(
        decoreId, itemId, isUnlock ? KZ_Const::ITEM_NEW_STATE_ID : KZ_Const::ITEM_LOCKED_STATE_ID);
}

bool KZ_GameData::IsQuestCompleted(DailyTaskType type) {
    return GetBool(GetStringKeyDataQuestCompleted(type), false);
}
// The collected flag and the quest's counter are separate keys. Writing 0 to the counter leaves
// this flag set, so starting a quest afresh takes both writes.
void KZ_GameData::SetQuestCompleted(DailyTaskType type, bool isCompleted) {
    SetBool(GetStringKeyDataQuestCompleted(type), isCompleted);
    Call(hooks().checkQuestBadge);
}

namespace {
// One key serves both the counting of ads and UnlockPremiumCharacter, which is why an unlock shows
// up as an ad count.
std::string AdCountKey(int id) {
    return KZ_Keyname::keyAdCountWardrobe + std::to_string(id);
}
std::string PremiumKey(int id) {
    return KZ_Keyname::keyDataUnlockedPremiumCharacter + std::to_string(id);
}
std::string PaintDressKey(int index) {
    return KZ_Keyname::keynamePaintDressUnlocked + std::to_string(index);
}
}  // namespace

int KZ_GameData::GetAdCountWardrobeCell(int id) {
    return GetInt(AdCountKey(id), 0);
}
// Returns the stored value so the caller can compare it without a second read: a count of 1
// becomes 2 and gives 2. There is no cap, so it goes on past 3 if called again.
int KZ_GameData::IncreaseAdCountWardrobe(int id) {
    int count = GetAdCountWardrobeCell(id) + 1;
    SetInt(AdCountKey(id), count);
    return count;
}
// Overwrites any partial ad count, so 1 jumps straight to 3. It does not write the key that
// IsPremiumUnlocked looks for; that takes a separate SetPremiumUnlocked call.
void KZ_GameData::UnlockPremiumCharacter(int id) {
    SetInt(AdCountKey(id), 3);
    SetIsGotNewSkin(true);  // refreshes the wardrobe dot
}

// Since only the key's presence counts, writing 0 would not lock the doll again; the key would
// have to be removed.
bool KZ_GameData::IsPremiumUnlocked(int skinId) {
    return Store().HasKey(PremiumKey(skinId));
}
void KZ_GameData::SetPremiumUnlocked(int skinId) {
    SetInt(PremiumKey(skinId), 1);
}

bool KZ_GameData::IsPaintDressUnlocked(int index) {
    return GetBool(PaintDressKey(index), false);
}
// Must write exactly 1, because IsPaintDressUnlocked reads through GetBool and takes any other
// number as false.
void KZ_GameData::SetPaintDressUnlock(int index) {
    SetInt(PaintDressKey(index), 1);
}
int KZ_GameData::GetPaintPageCount(const std::string& pageId) {
    return GetInt(KZ_Keyname::keyPaintPageCount + pageId, 2);
}
// Leaves the selected page alone, so a caller that lowers the count must also move a selection
// that would fall past the end.
void KZ_GameData::SetPaintPageCount(const std::string& pageId, int count) {
    SetInt(KZ_Keyname::keyPaintPageCount + pageId, count);
}
int KZ_GameData::GetPaintSelectedPage(const std::string& pageId) {
    return GetInt(KZ_Keyname::keyPaintPageSelected + pageId, 0);
}
// The index is stored without being compared with GetPaintPageCount, so keeping it in range is up
// to the caller.
void KZ_GameData::SetPaintSelectedPage(const std::string& pageId, int pageIndex) {
    SetInt(KZ_Keyname::keyPaintPageSelected + pageId, pageIndex);
}
