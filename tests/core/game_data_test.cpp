// The game state facade: keys, defaults and the int encoding of flags, read and written straight
// through the store; capped quest counters; composite keys; and the UI refreshes setters trigger.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CoreTestSupport.h"
#include "core/KZ_Const.h"
#include "core/KZ_GameData.h"
#include "core/KZ_ServiceData.h"

namespace {

using G = KZ_GameData;

// One int-valued property: its key, fresh value, getter and setter.
struct IntProperty {
    const char* key;
    // What the getter returns while the key is absent. Flags count as 1 or 0; plain ints may also
    // be -1 or 6.
    int fresh;
    std::function<int()> get;
    std::function<void(int)> set;
};

// Flags are read back as ints so the table can hold both kinds.
IntProperty Flag(const char* key, bool fresh, bool (*get)(), void (*set)(bool)) {
    // The lambdas copy the function pointers, so a row stays usable after this call returns. The
    // setter passes true for 1 alone, the same rule by which the game reads a stored flag.
    return {key, fresh ? 1 : 0, [get] { return get() ? 1 : 0; }, [set](int v) { set(v == 1); }};
}
IntProperty Int(const char* key, int fresh, int (*get)(), void (*set)(int)) {
    return {key, fresh, get, set};
}

// One row per stored int or flag, taken from both KZ_GameData and KZ_ServiceData. "keyNoAds" and
// "keyNoAd" are separate rows because each class has its own flag. A new property gets the full
// default, write and read check from one added row.
std::vector<IntProperty> IntProperties() {
    return {
        Flag("keySound", true, G::soundOn, G::SetSoundOn),
        Flag("keyMusic", true, G::musicOn, G::SetMusicOn),
        Flag("keyVibrate", true, G::vibrateOn, G::SetVibrateOn),
        Flag("keyNoAds", false, G::noAds, G::SetNoAds),
        Flag("keyIsFirstPlay", true, G::isFirstPlay, G::SetIsFirstPlay),
        Flag("keyGotPremiumA", false, G::gotPremiumA, G::SetGotPremiumA),
        Flag("keyGotPremiumB", false, G::gotPremiumB, G::SetGotPremiumB),
        Flag("keyStoreUnlockedAllDecoreItems", false, G::isUnlockedAllDecoreItems,
             G::SetIsUnlockedAllDecoreItems),
        Flag("keyStoreUnlockedAllCharacterItems", false, G::isUnlockedAllCharacterItems,
             G::SetIsUnlockedAllCharacterItems),
        Flag("keyStoreUnlocked3Character", false, G::isUnlocked3Characters,
             G::SetIsUnlocked3Characters),
        Flag("keyHasNewImageData", false, G::hasNewImageData, G::SetHasNewImageData),
        Flag("keyPhotoAccepted", false, G::photoAccepted, G::SetPhotoAccepted),
        Flag("keyWardrobeGotNewSkin", false, G::isGotNewSkin, G::SetIsGotNewSkin),
        Flag("keyClaimedDailyQuestFullReward", false, G::claimedDailyQuestFullReward,
             G::SetClaimedDailyQuestFullReward),
        Int("keyCoin", 0, G::coin, G::SetCoin),
        Int("keySpinTicket", 2, G::spinTicket, G::SetSpinTicket),
        Int("keyCurrentKey", 0, G::currentKey, G::SetCurrentKey),
        Int("keyFreeWish", 2, G::freeWish, G::SetFreeWish),
        Int("keyRandomFreeCount", 3, G::randomFreeCount, G::SetRandomFreeCount),
        Int("keyUserActiveDay", 0, G::userActiveDay, G::SetUserActiveDay),
        Int("keyUserSession", 1, G::userSession, G::SetUserSession),
        Int("keyDaySignIn", 0, G::daySignin, G::SetDaySignin),
        Int("keyTutorialStep", 1, G::tutorialStep, G::SetTutorialStep),
        Int("keySelectedLanguageIndex", -1, G::selectedLanguageIndex, G::SetSelectedLanguageIndex),
        Int("keySelectedCharacterId", 1, G::selectedCharacterId, G::SetSelectedCharacterId),
        Int("keyCurrentCharacterIdCount", 0, G::currentCharacterIdCount,
            G::SetCurrentCharacterIdCount),
        Int("keyCurrentPhotoCount", 0, G::currentPhotoCount, G::SetCurrentPhotoCount),
        Int("keySelectedPhoto", 0, G::selectedPhoto, G::SetSelectedPhoto),
        Int("keyShopVersionPremium", 0, G::shopVersionPremium, G::SetShopVersionPremium),
        Int("keyShopVersionSpecial", 0, G::shopVersionSpecial, G::SetShopVersionSpecial),
        Int("keyCampaignStartBattleCount", 1, G::campaignStartBattleCount,
            G::SetCampaignStartBattleCount),
        Int("keyTotalGames", 0, G::totalGames, G::SetTotalGames),
        Int("keyTotalWins", 0, G::totalWins, G::SetTotalWins),
        Int("keyHighScore", 0, G::highestScore, G::SetHighestScore),
        Int("keySelectedAvatar", 0, G::selectedAvatar, G::SetSelectedAvatar),
        Int("keySelectedAvatarBackground", 0, G::selectedAvatarBackground,
            G::SetSelectedAvatarBackground),
        Int("keyCountLockedAvatar", 6, G::countLockedAvatar, G::SetCountLockedAvatar),
        Int("playtimeSecond", 0, G::playtimeSecond, G::SetPlaytimeSecond),
        Int("keyQuestCountLogin", 0, G::questCountLogin, G::SetQuestCountLogin),
        Int("keyQuestCountAds", 0, G::questCountAds, G::SetQuestCountAds),
        Flag("keyNoAd", false, KZ_ServiceData::noAds, KZ_ServiceData::SetNoAds),
        Flag("keyPlayedGame", false, KZ_ServiceData::playedGame, KZ_ServiceData::SetPlayedGame),
        Flag("keyAcceptedGDPR", false, KZ_ServiceData::acceptedGDPR,
             KZ_ServiceData::SetAcceptedGDPR),
        Int("keyVideoCount", 0, KZ_ServiceData::videoCount, KZ_ServiceData::SetVideoCount),
        Int("keyInterCount", 0, KZ_ServiceData::interCount, KZ_ServiceData::SetInterCount),
        Int("keyCrossProductIndex", 0, KZ_ServiceData::crossProductIndex,
            KZ_ServiceData::SetCrossProductIndex),
    };
}

// All rows share one store, so a setter that also wrote the key of a later row fails there, on the
// default or on the HasKey check. That check means something only before the row's own setter has
// run.
TEST(GameData, FreshInstallDefaultsAndKeys) {
    core_test::TempPrefs prefs;
    for (const auto& p : IntProperties()) {
        EXPECT_EQ(p.get(), p.fresh) << p.key;
        EXPECT_FALSE(prefs.store().HasKey(p.key)) << "a read stores nothing: " << p.key;
        // The setter writes under the literal key...
        int other = p.fresh == 1 ? 0 : 1;
        // The new value differs from the fresh one in every row: 1 becomes 0, while 0, -1, 2, 3
        // and 6 become 1. It also stays within 0 and 1, which suits flags and does not exceed the
        // cap of the quest counters in the table.
        p.set(other);
        // No row writes -99, so a setter that used another key shows up as -99 and not as a chance
        // match.
        EXPECT_EQ(prefs.store().GetInt(p.key, -99), other) << p.key;
        // ...and the getter reads the store on every call: a value written behind its back is
        // seen at once.
        prefs.store().SetInt(p.key, p.fresh);
        // The store is back at the fresh value, but the last setter call passed the other one. A
        // getter that kept a copy from the setter would still return that other value here.
        EXPECT_EQ(p.get(), p.fresh) << p.key;
    }
}

TEST(GameData, TextValuesDefaultsAndKeys) {
    core_test::TempPrefs prefs;
    struct TextProperty {
        const char* key;
        const char* fresh;
        std::string (*get)();
        void (*set)(const std::string&);
    };
    // Five of the six texts start empty. The user name has a real default, which its getter must
    // supply when the key is missing.
    const std::vector<TextProperty> texts = {
        {"keyDateSignin", "", G::dateSignin, G::SetDateSignin},
        {"keyUserData", "", G::userData, G::SetUserData},
        {"keyUserItemData", "", G::userItemData, G::SetUserItemData},
        {"keyUserDecoreImageData", "", G::userDecoreImageData, G::SetUserDecoreImageData},
        {"keyUserPreviewPhotoData", "", G::userPreviewPhotoData, G::SetUserPreviewPhotoData},
        {"keyUsername", "Melanie", G::username, G::SetUsername},
    };
    for (const auto& t : texts) {
        EXPECT_EQ(t.get(), t.fresh) << t.key;
        t.set("written");
        EXPECT_EQ(prefs.store().GetString(t.key), "written") << t.key;
        prefs.store().SetString(t.key, "behind");
        EXPECT_EQ(t.get(), "behind") << t.key;
    }
}

TEST(GameData, FlagsAreTrueOnlyForExactlyOne) {
    core_test::TempPrefs prefs;
    // 2, -1 and 100 would pass a nonzero test, so they tell such a test apart from the comparison
    // with 1 that the getters must make. 0 is the ordinary stored false.
    for (int stored : {2, -1, 0, 100}) {
        prefs.store().SetInt("keySound", stored);
        EXPECT_FALSE(G::soundOn()) << stored;
        prefs.store().SetInt("keyNoAd", stored);
        EXPECT_FALSE(KZ_ServiceData::noAds()) << stored;
    }
    prefs.store().SetInt("keySound", 1);
    EXPECT_TRUE(G::soundOn());
    // The declared game-state flag and the flag the ads read are two keys.
    G::SetNoAds(true);
    // "keyNoAd" still holds 100 from the last loop round, which reads as false. If both flags
    // shared one key, SetNoAds(true) would have put 1 there and this would read true.
    EXPECT_FALSE(KZ_ServiceData::noAds());
    // Presence is a test of its own for two values.
    EXPECT_FALSE(G::HasPhotoAccepted());
    // Writing false still creates the key. That lets HasPhotoAccepted tell a stored false from a
    // missing key, which photoAccepted cannot do because it returns false for both.
    G::SetPhotoAccepted(false);
    EXPECT_TRUE(G::HasPhotoAccepted());
    EXPECT_FALSE(G::HasSelectedLanguageIndex());
    // -1 is also what a missing key reads as, so this write leaves the getter's result unchanged
    // and only the presence check can see it.
    G::SetSelectedLanguageIndex(-1);
    EXPECT_TRUE(G::HasSelectedLanguageIndex());
}

TEST(GameData, QuestCountersStopAtTheirTarget) {
    core_test::TempPrefs prefs;
    struct Quest {
        DailyTaskType type;
        const char* key;
        int target;
    };
    const std::vector<Quest> quests = {
        {DailyTaskType::login, "keyQuestCountLogin", 1},
        {DailyTaskType::photo, "keyQuestCountPhoto", 1},
        {DailyTaskType::addDoll, "keyQuestCountAddDoll", 1},
        {DailyTaskType::spin, "keyQuestCountSpin", 3},
        {DailyTaskType::ads, "keyQuestCountAds", 3},
        {DailyTaskType::share, "keyQuestCountShare", 1},
        {DailyTaskType::hair, "keyQuestCountHair", 1},
        {DailyTaskType::dress, "keyQuestCountDress", 1},
        {DailyTaskType::subface, "keyQuestCountSubface", 1},
        {DailyTaskType::wardrobe, "keyQuestCountWardrobe", 1},
        {DailyTaskType::dailyDeal, "keyQuestCountDailyDeal", 1},
    };
    int lit = 0;
    // The lambda holds lit by reference, so it must not outlive this test; the hook is set to
    // nullptr before the function ends.
    G::hooks().enableQuestBadge = [&] { ++lit; };
    for (const auto& q : quests) {
        lit = 0;
        EXPECT_EQ(G::QuestCompleteCount(q.type), q.target) << q.key;
        // Callers count by read, add one, write back.
        for (int step = 1; step <= q.target + 2; ++step) {
            // Two extra steps go past the target. With target 3 the calls pass 1, 2, 3, 4 and 4:
            // the first 4 is refused, so the next read still gives 3 and asks for 4 again. With
            // target 1 they pass 1, 2 and 2.
            G::SetQuestCount(q.type, G::GetQuestCount(q.type) + 1);
        }
        EXPECT_EQ(prefs.store().GetInt(q.key), q.target) << q.key;
        EXPECT_EQ(lit, 1) << "the dot lights once, on reaching the target: " << q.key;
        // Lowering a counter is allowed, and it does not call the badge hook.
        G::SetQuestCount(q.type, 0);
        EXPECT_EQ(G::GetQuestCount(q.type), 0) << q.key;
        EXPECT_EQ(lit, 1) << q.key;
    }
    // The named setters are the same capped setters.
    G::SetQuestCountLogin(0);
    // A value above the target is dropped, not cut down to it. The login target is 1, so a
    // clamping setter would leave 1 here, while the expected result is the earlier 0.
    G::SetQuestCountLogin(2);
    EXPECT_EQ(G::questCountLogin(), 0);
    G::SetQuestCountAds(3);
    G::SetQuestCountAds(4);
    EXPECT_EQ(G::questCountAds(), 3);
    // Without a quest dot in the scene the counter still counts.
    G::hooks().enableQuestBadge = nullptr;
    // 3 is the spin target, the point where the badge hook would be called, so the setter has to
    // test for an empty hook on this path.
    G::SetQuestCountSpin(3);
    EXPECT_EQ(G::questCountSpin(), 3);
}

// Composite keys are part of the save format: if a built string changes, values stored under the
// old string are no longer found.
TEST(GameData, CompositeKeys) {
    struct KeyCase {
        std::string built;
        const char* expected;
    };
    // Item keys put fixed text between the two numbers. Joined side by side, (1, 12) and (11, 2)
    // would both give 112 and share a key. Quest keys end in the enumerator's exact spelling,
    // capitals included.
    const std::vector<KeyCase> cases = {
        {G::GetStringKeyDataCharacterItem(3, 12), "3keyCharacterItemUnlock12"},
        {G::GetStringKeyDataCharacterItem(1, 12), "1keyCharacterItemUnlock12"},
        {G::GetStringKeyDataCharacterItem(12, 1), "12keyCharacterItemUnlock1"},
        {G::GetStringKeyDataCharacterItem(-2, 0), "-2keyCharacterItemUnlock0"},
        {G::GetStringKeyDataImageItem(2, 40), "2keyImageItemUnlock40"},
        {G::GetStringKeyDataQuestCompleted(DailyTaskType::login), "keyQuestCompletedlogin"},
        {G::GetStringKeyDataQuestCompleted(DailyTaskType::photo), "keyQuestCompletedphoto"},
        {G::GetStringKeyDataQuestCompleted(DailyTaskType::addDoll), "keyQuestCompletedaddDoll"},
        {G::GetStringKeyDataQuestCompleted(DailyTaskType::spin), "keyQuestCompletedspin"},
        {G::GetStringKeyDataQuestCompleted(DailyTaskType::ads), "keyQuestCompletedads"},
        {G::GetStringKeyDataQuestCompleted(DailyTaskType::share), "keyQuestCompletedshare"},
        {G::GetStringKeyDataQuestCompleted(DailyTaskType::hair), "keyQuestCompletedhair"},
        {G::GetStringKeyDataQuestCompleted(DailyTaskType::dress), "keyQuestCompleteddress"},
        {G::GetStringKeyDataQuestCompleted(DailyTaskType::subface), "keyQuestCompletedsubface"},
        {G::GetStringKeyDataQuestCompleted(DailyTaskType::wardrobe), "keyQuestCompletedwardrobe"},
        {G::GetStringKeyDataQuestCompleted(DailyTaskType::dailyDeal), "keyQuestCompleteddailyDeal"},
    };
    // The key builders run before this test creates its TempPrefs, so building a key must not
    // depend on it.
    for (const auto& c : cases) EXPECT_EQ(c.built, c.expected);

    core_test::TempPrefs prefs;
    G::IncreaseAdCountWardrobe(7);
    G::SetPremiumUnlocked(5);
    G::SetPaintDressUnlock(3);
    G::SetPaintPageCount("design_a", 4);
    G::SetPaintSelectedPage("design_a", 1);
    G::SetQuestCompleted(DailyTaskType::addDoll, true);
    EXPECT_EQ(prefs.store().GetInt("keyAdCountWardrobe7"), 1);
    EXPECT_EQ(prefs.store().GetInt("keyDataUnlockedPremiumCharacter5"), 1);
    EXPECT_EQ(prefs.store().GetInt("keynamePaintDressUnlocked3"), 1);
    EXPECT_EQ(prefs.store().GetInt("keyPaintPageCountdesign_a"), 4);
    EXPECT_EQ(prefs.store().GetInt("keyPaintPageSelecteddesign_a"), 1);
    EXPECT_EQ(prefs.store().GetInt("keyQuestCompletedaddDoll"), 1);
}

TEST(GameData, CompositeValuesAndTheirDefaults) {
    core_test::TempPrefs prefs;
    // Nothing is stored yet, so this block fixes what missing composite keys read as: locked, not
    // completed, no ads counted, and two pages with page 0 selected.
    EXPECT_EQ(G::GetCharacterItemUnlockState(1, 12), KZ_Const::ITEM_LOCKED_STATE_ID);
    EXPECT_FALSE(G::IsCharacterItemUnlock(1, 12));
    EXPECT_EQ(G::GetPaintPageCount("new_design"), 2);
    EXPECT_EQ(G::GetPaintSelectedPage("new_design"), 0);
    EXPECT_FALSE(G::IsQuestCompleted(DailyTaskType::login));
    EXPECT_EQ(G::GetAdCountWardrobeCell(4), 0);

    // Any state above locked counts as unlocked; the neighbouring key is another item.
    for (int state : {1, 2, 7}) {
        G::SetCharacterItemUnlockState(1, 12, state);
        EXPECT_TRUE(G::IsCharacterItemUnlock(1, 12)) << state;
        EXPECT_FALSE(G::IsCharacterItemUnlock(12, 1)) << state;
    }
    G::SetImageItemUnlockState(3, 3, 2);
    EXPECT_TRUE(G::IsImageItemUnlock(3, 3));
    // Same numbers, other kind of item: the fixed text differs between image and character keys,
    // so unlocking one must leave the other locked.
    EXPECT_FALSE(G::IsCharacterItemUnlock(3, 3));

    // Presence is the test for premium dolls, whatever the key holds.
    EXPECT_FALSE(G::IsPremiumUnlocked(9));
    prefs.store().SetInt("keyDataUnlockedPremiumCharacter9", 0);
    EXPECT_TRUE(G::IsPremiumUnlocked(9));

    // The return value is the count after the increase, so the first call on a missing key gives
    // 1.
    EXPECT_EQ(G::IncreaseAdCountWardrobe(4), 1);
    EXPECT_EQ(G::IncreaseAdCountWardrobe(4), 2);
    EXPECT_EQ(G::GetAdCountWardrobeCell(4), 2);
}

// Each hook appends a line with its arguments or the values it can read at that moment, so the
// order of storing and refreshing ends up in the text. One comparison then checks values, order
// and the absence of extra calls.
TEST(GameData, SetterSideEffects) {
    core_test::TempPrefs prefs;
    std::vector<std::string> calls;
    // The hooks are shared state and their lambdas capture calls by reference. ResetHooks further
    // down drops them before calls is destroyed.
    auto& hooks = G::hooks();
    // The sound manager hears about a change before it is stored.
    hooks.settingSound = [&](bool on) {
        calls.push_back("sound " + std::to_string(on) + " stored " + std::to_string(G::soundOn()));
    };
    hooks.settingMusic = [&](bool on) {
        calls.push_back("music " + std::to_string(on) + " stored " + std::to_string(G::musicOn()));
    };
    // The dots and the coin label refresh after the store, so they read the new value.
    hooks.refreshWishBadge = [&] {
        calls.push_back("wish " + std::to_string(G::coin()) + "/" + std::to_string(G::freeWish()));
    };
    hooks.refreshCoinDisplay = [&] { calls.push_back("coins " + std::to_string(G::coin())); };
    hooks.refreshSpinBadge = [&] { calls.push_back("spin " + std::to_string(G::spinTicket())); };
    hooks.refreshWardrobeBadge = [&] {
        calls.push_back("wardrobe " + std::to_string(G::isGotNewSkin()));
    };
    hooks.addUnlockedItemData = [&](int decoreId, int itemId) {
        calls.push_back("unlocked " + std::to_string(decoreId) + "," + std::to_string(itemId) +
                        " state " +
                        std::to_string(G::GetCharacterItemUnlockState(decoreId, itemId)));
    };

    G::SetSoundOn(false);
    G::SetMusicOn(false);
    // One coin change causes two refreshes, the wish badge first and then the coin label. The wish
    // line ends in 2 because free wishes are not written yet and read as their default.
    G::SetCoin(-50);  // balances are not validated
    G::SetFreeWish(1);
    G::SetSpinTicket(4);
    // Two effects are checked: the new-skin flag is already set when the wardrobe badge refreshes,
    // and the wardrobe ad count of cell 8 becomes 3.
    G::UnlockPremiumCharacter(8);
    G::SetCharacterItemUnlock(11, 4, true);
    G::SetImageItemUnlock(2, 2, true);  // stickers keep no list
    G::SetCurrentKey(2);                // no refresh tied to it
    EXPECT_EQ(calls, (std::vector<std::string>{
                         "sound 0 stored 1",
                         "music 0 stored 1",
                         "wish -50/2",
                         "coins -50",
                         "wish -50/1",
                         "spin 4",
                         "wardrobe 1",
                         "unlocked 11,4 state 2",
                     }));
    EXPECT_EQ(G::coin(), -50);
    EXPECT_EQ(G::GetAdCountWardrobeCell(8), 3);
    EXPECT_EQ(G::GetImageItemUnlockState(2, 2), KZ_Const::ITEM_NEW_STATE_ID);

    // With no screen listening every setter still stores.
    G::ResetHooks();
    G::SetSoundOn(true);
    G::SetCoin(10);
    // The same path called addUnlockedItemData above. With that hook gone the state must still
    // become 2.
    G::SetCharacterItemUnlock(1, 1, true);
    EXPECT_TRUE(G::soundOn());
    EXPECT_EQ(G::coin(), 10);
    EXPECT_EQ(G::GetCharacterItemUnlockState(1, 1), 2);
}

}  // namespace
