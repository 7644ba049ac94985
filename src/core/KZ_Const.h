// The game's fixed numbers: shop versions, grid sizes, quest targets, lock states, limits.
#pragma once

// The store account's receipt-validation key is a build setting: pass
// -DDS_GOOGLE_PUBLIC_KEY="\"...\"" for a store build. The default is the sandbox store's own key
// (a key pair made for this sandbox, private half discarded), so receipts signed elsewhere fail.
#ifndef DS_GOOGLE_PUBLIC_KEY
#define DS_GOOGLE_PUBLIC_KEY                                                                     \
    "MIIBIjANBgkqhkiG9w0BAQEFAAOCAQ8AMIIBCgKCAQEAuoB0KUVa8jIhqRDwqLaju1TfhVJW6S4Ni9Gjf9tjo8yXA2" \
    "uaOop4NWhWUcsWImIXtAqAZsfW9yZ6YJT9thHQDO+uDjo+7+r7Y2odY+U2vkV1lGGYj9c9p2T9jNXDWDk9DzWruCdq" \
    "+x1k9wybdAyAn1An5Y7hLKyoEGb+3PxG2S3ls4V+RQJhgRm6FyQV5DeoFuHExYNclrO+s7xoIer81CKzzdUQQYTCw7" \
    "1Q+gR6FydBHTM1cuCAw2rtQuBShXlFpNpwe9YggUy/0I6UYtQrzLH3lCSQcEO/1CkWP7YJa/bfFcCzho9brEeZjw74" \
    "qfEosZcwgJWypPK0J3x4C7umdwIDAQAB"
#endif

struct KZ_Const {
    static constexpr int CURRENT_SHOP_VERSION_PREMIUM = 1;
    static constexpr int CURRENT_SHOP_VERSION_SPECIAL = 1;

    static constexpr int CATEGORY_COUNT = 18;      // doll item categories
    static constexpr int DEFAULT_POSITION_Y = 90;  // where a doll first lands in a picture

    // Kept for the designers' reference; the item grid sizes itself.
    static constexpr int ITEM_CELL_MAX_WIDTH = 230;
    static constexpr int ITEM_CELL_MIN_WIDTH = 135;
    static constexpr int ITEM_CELL_COLUMN_COUNT = 5;
    static constexpr int ITEM_CELL_ROW_SPACING = 12;
    static constexpr int ITEM_CELL_COLUMN_SPACING = 15;

    static constexpr int DAILY_REWARD_ITEM_COUNT = 7;  // days of the sign-in reward

    // Count at which each daily quest is done; its counter never climbs past it.
    static constexpr int QUEST_COMPLETE_COUNT_LOGIN = 1;
    static constexpr int QUEST_COMPLETE_COUNT_SAVE = 1;  // add-doll quest
    static constexpr int QUEST_COMPLETE_COUNT_SPIN = 3;
    static constexpr int QUEST_COMPLETE_COUNT_SHARE = 1;
    static constexpr int QUEST_COMPLETE_COUNT_ADS = 3;
    static constexpr int QUEST_COMPLETE_COUNT_PHOTO = 1;
    static constexpr int QUEST_COMPLETE_COUNT_HAIR = 1;
    static constexpr int QUEST_COMPLETE_COUNT_DRESS = 1;
    static constexpr int QUEST_COMPLETE_COUNT_SUBFACE = 1;
    static constexpr int QUEST_COMPLETE_COUNT_WARDROBE = 1;
    static constexpr int QUEST_COMPLETE_COUNT_DAILYDEAL = 1;

    static constexpr int FREE_CHARACTER_COUNT = 2;

    // Item lock states; anything above locked counts as unlocked.
    static constexpr int ITEM_NEW_STATE_ID = 2;
    static constexpr int ITEM_UNLOCKED_STATE_ID = 1;
    static constexpr int ITEM_LOCKED_STATE_ID = 0;

    static constexpr int PAINT_PAGE_ICON_WIDTH = 440;
    static constexpr int PAINT_PAGE_ICON_HEIGHT = 440;

    // Base64 of the DER-encoded RSA-2048 public key that signs store receipts (392 characters).
    static constexpr const char* GOOGLE_PUBLIC_KEY = DS_GOOGLE_PUBLIC_KEY;

    static constexpr int LOCKED_AVATAR_COUNT = 6;
    static constexpr int MAX_KEYS_COUNT = 3;  // chest keys held at most
};
