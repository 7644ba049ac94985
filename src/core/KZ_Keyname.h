// Every preference key of the game state. Each name is its own literal unless the constant says
// otherwise; composite keys join one of the words below with decimal numbers or a text id.
#pragma once

struct KZ_Keyname {
    // Settings and purchase flags (bool).
    static constexpr const char* keySound = "keySound";
    static constexpr const char* keyMusic = "keyMusic";
    static constexpr const char* keyVibrate = "keyVibrate";
    // Declared only: the ads read the service key "keyNoAd" (KZ_ServiceKeyname).
    static constexpr const char* keyNoAds = "keyNoAds";
    static constexpr const char* keyIsFirstPlay = "keyIsFirstPlay";
    static constexpr const char* keyGotPremiumA = "keyGotPremiumA";
    static constexpr const char* keyGotPremiumB = "keyGotPremiumB";
    static constexpr const char* keyStoreUnlockedAllDecoreItems = "keyStoreUnlockedAllDecoreItems";
    static constexpr const char* keyStoreUnlockedAllCharacterItems =
        "keyStoreUnlockedAllCharacterItems";
    // The stored literal has no final "s"; players' stores already hold it under this name.
    static constexpr const char* keyStoreUnlocked3Characters = "keyStoreUnlocked3Character";
    static constexpr const char* keyHasNewImageData = "keyHasNewImageData";
    static constexpr const char* keyPhotoAccepted = "keyPhotoAccepted";
    static constexpr const char* keyWardrobeGotNewSkin = "keyWardrobeGotNewSkin";
    static constexpr const char* keyClaimedDailyQuestFullReward = "keyClaimedDailyQuestFullReward";

    // Balances and counters (int).
    static constexpr const char* keyCoin = "keyCoin";
    static constexpr const char* keySpinTicket = "keySpinTicket";
    static constexpr const char* keyCurrentKey = "keyCurrentKey";
    static constexpr const char* keyFreeWish = "keyFreeWish";
    static constexpr const char* keyRandomFreeCount = "keyRandomFreeCount";
    static constexpr const char* keyUserActiveDay = "keyUserActiveDay";
    static constexpr const char* keyUserSession = "keyUserSession";
    static constexpr const char* keyDaySignIn = "keyDaySignIn";
    static constexpr const char* keyDateSignin = "keyDateSignin";  // string, a today string
    // int, yyyymmdd of the last sign-in claim: orders days where the today string cannot
    static constexpr const char* keyDateSigninNumber = "keyDateSigninNumber";
    static constexpr const char* keyTutorialStep = "keyTutorialStep";
    static constexpr const char* keySelectedLanguageIndex = "keySelectedLanguageIndex";
    static constexpr const char* keyTextSize = "keyTextSize";
    static constexpr const char* keySelectedCharacterId = "keySelectedCharacterId";
    static constexpr const char* keyCurrentCharacterIdCount = "keyCurrentCharacterIdCount";
    static constexpr const char* keyCurrentPhotoCount = "keyCurrentPhotoCount";
    static constexpr const char* keySelectedPhoto = "keySelectedPhoto";

    // JSON save records (string; "" until the first save).
    static constexpr const char* keyUserData = "keyUserData";
    static constexpr const char* keyUserItemData = "keyUserItemData";
    static constexpr const char* keyUserDecoreImageData = "keyUserDecoreImageData";
    static constexpr const char* keyUserPreviewPhotoData = "keyUserPreviewPhotoData";

    // Shop, battle and profile.
    static constexpr const char* keyShopVersionPremium = "keyShopVersionPremium";
    static constexpr const char* keyShopVersionSpecial = "keyShopVersionSpecial";
    static constexpr const char* keyCampaignStartBattleCount = "keyCampaignStartBattleCount";
    static constexpr const char* keyTotalGames = "keyTotalGames";
    static constexpr const char* keyTotalWins = "keyTotalWins";
    static constexpr const char* keyHighScore = "keyHighScore";
    static constexpr const char* keyUsername = "keyUsername";  // string
    static constexpr const char* keySelectedAvatar = "keySelectedAvatar";
    static constexpr const char* keySelectedAvatarBackground = "keySelectedAvatarBackground";
    static constexpr const char* keyCountLockedAvatar = "keyCountLockedAvatar";
    static constexpr const char* playtimeSecond = "playtimeSecond";

    // Daily quest counters (int, capped by their setters).
    static constexpr const char* keyQuestCountLogin = "keyQuestCountLogin";
    static constexpr const char* keyQuestCountPhoto = "keyQuestCountPhoto";
    static constexpr const char* keyQuestCountAddDoll = "keyQuestCountAddDoll";
    static constexpr const char* keyQuestCountSpin = "keyQuestCountSpin";
    static constexpr const char* keyQuestCountAds = "keyQuestCountAds";
    static constexpr const char* keyQuestCountShare = "keyQuestCountShare";
    static constexpr const char* keyQuestCountHair = "keyQuestCountHair";
    static constexpr const char* keyQuestCountDress = "keyQuestCountDress";
    static constexpr const char* keyQuestCountSubface = "keyQuestCountSubface";
    static constexpr const char* keyQuestCountWardrobe = "keyQuestCountWardrobe";
    static constexpr const char* keyQuestCountDailyDeal = "keyQuestCountDailyDeal";

    // Words of the composite keys.
    static constexpr const char* keyCharacterItemUnlock = "keyCharacterItemUnlock";
    static constexpr const char* keyImageItemUnlock = "keyImageItemUnlock";
    static constexpr const char* keyQuestCompleted = "keyQuestCompleted";
    static constexpr const char* keyAdCountWardrobe = "keyAdCountWardrobe";
    static constexpr const char* keyDataUnlockedPremiumCharacter =
        "keyDataUnlockedPremiumCharacter";
    static constexpr const char* keynamePaintDressUnlocked = "keynamePaintDressUnlocked";
    static constexpr const char* keyPaintPageCount = "keyPaintPageCount";
    static constexpr const char* keyPaintPageSelected = "keyPaintPageSelected";

    // Reserved: nothing reads or writes these, and they must keep no other meaning.
    static constexpr const char* keyUnlimitedRandomSkin = "keyUnlimitedRandomSkin";
    static constexpr const char* keySelectedBackground = "keySelectedBackground";
    static constexpr const char* keyCurrentSubscription = "keyCurrentSubscription";
    static constexpr const char* keyUnlockedFullWardrobe = "keyUnlockedFullWardrobe";

    // Suffix of the key that keeps a stored record's text aside when it cannot be read.
    static constexpr const char* unreadableSuffix = "_unreadable";
};
