// The 18 doll item categories, in the order every per-category list of the game uses, and the
// rules tied to a category alone. A plain enum on purpose: categories travel as int decoreIds
// through records, keys and lists, so KZ_CharacterItemType::dress indexes an item array as is.
#pragma once
#include <array>

#include "core/KZ_Const.h"

enum KZ_CharacterItemType : int {
    skin = 0,
    fronthair = 1,
    backhair = 2,
    eye = 3,
    eyebrow = 4,
    lip = 5,
    subface = 6,
    insideshirt = 7,
    outcoat = 8,
    pant = 9,
    skirt = 10,
    dress = 11,
    sock = 12,
    shoe = 13,
    hat = 14,
    neckbow = 15,
    bag = 16,
    wing = 17,
};

// One item index per category, -1 for none: the look of a doll.
using KZ_ItemArray = std::array<int, KZ_Const::CATEGORY_COUNT>;

// The category's name as the art folders and the doll's layer views spell it ("skin" ... "wing");
// "" outside 0..17.
constexpr const char* KZ_CharacterItemTypeName(int decoreId) {
    constexpr const char* kNames[KZ_Const::CATEGORY_COUNT] = {
        "skin",    "fronthair",   "backhair", "eye",     "eyebrow", "lip",
        "subface", "insideshirt", "outcoat",  "pant",    "skirt",   "dress",
        "sock",    "shoe",        "hat",      "neckbow", "bag",     "wing"};
    return decoreId >= 0 && decoreId < KZ_Const::CATEGORY_COUNT ? kNames[decoreId] : "";
}

// The category as an English player reads it after "a new" ("front hair", "pair of shoes");
// each is a line of the language files, so it comes out in the player's language through
// TrText. "" outside 0..17.
constexpr const char* KZ_CharacterItemTypeWord(int decoreId) {
    constexpr const char* kWords[KZ_Const::CATEGORY_COUNT] = {
        "skin tone",    "front hair",   "back hair",     "pair of eyes",  "pair of eyebrows",
        "pair of lips", "face sticker", "top",           "coat",          "pair of pants",
        "skirt",        "dress",        "pair of socks", "pair of shoes", "hat",
        "bow",          "bag",          "pair of wings"};
    return decoreId >= 0 && decoreId < KZ_Const::CATEGORY_COUNT ? kWords[decoreId] : "";
}

// True for the categories a doll never leaves empty (skin, front hair, eye, eyebrow, lip): where
// a look holds -1 there, the doll shows the category's first picture.
constexpr bool KZ_IsNotAllowNone(int decoreId) {
    return decoreId == 0 || decoreId == 1 || decoreId == 3 || decoreId == 4 || decoreId == 5;
}

// The look a new doll starts with: skin, front hair, eye, eyebrow, lip, inside shirt and pant 0.
constexpr KZ_ItemArray KZ_DefaultItemIds() {
    return {0, 0, -1, 0, 0, 0, -1, 0, -1, 0, -1, -1, -1, -1, -1, -1, -1, -1};
}
