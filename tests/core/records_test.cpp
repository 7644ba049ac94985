// The JSON save records: the stored bytes of a hand-written fixture survive a read and a write
// unchanged, records built in memory write the same bytes, and reading shrugs off missing,
// reordered and wrong-typed fields and refuses text that is no record.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CoreTestSupport.h"
#include "core/UserData.h"
#include "core/UserDecoreData.h"
#include "core/UserItemManager.h"
#include "core/UserPreviewDecoreData.h"

namespace {

using core_test::ReadSourceFile;

// The fixture's dolls, built field by field.
UserData FixtureDolls() {
    // These values must match user_data.json exactly, so a change to one needs the same change in
    // the other. The first doll sets only id and name and so covers the written defaults; the
    // second covers fields with their own values.
    UserData data;
    KZ_CharacterDecoreData first;
    first.characterId = 1;
    first.characterName = "character1";
    KZ_CharacterDecoreData second;
    second.characterId = 2;
    // The quotes need escaping in JSON, and the accented letter and the flower take several bytes
    // each in UTF-8.
    second.characterName = "Mélanie \"Star\" ✿";
    // The list has 18 entries, one per category, and the position of an entry is its category.
    second.listSelectedItemId = {3, 12, 4, 1, 0, 2, -1, 5, -1, 7, -1, 9, -1, 2, -1, 0, -1, 1};
    second.hairR = 0.862f;
    second.hairG = 0.25f;
    second.hairB = 0.1f;
    second.paintImagePath = "/data/paint/dress_02.png";
    second.iconImageName = "paint_icon_02";
    data.listCharacters = {first, second};
    return data;
}

// The fixture's pictures, built field by field.
UserDecoreData FixturePictures() {
    ImageDecoreItemData bubble;
    bubble.messageText = "Hi!\nfriends";
    bubble.decoreId = 2;
    bubble.itemId = 5;
    bubble.posX = -120;
    bubble.posY = 340;
    bubble.scaleX = 1.5f;
    bubble.scaleY = 1.5f;
    bubble.localRotation = {0, 0, 0.382683f, 0.92388f};
    ImageDecoreItemData doll;
    doll.characterId = 2;
    doll.posY = 90;
    doll.scaleX = -1;
    doll.paintImagePath = "/data/paint/dress_02.png";
    doll.iconImageName = "paint_icon_02";
    ImageDecoreData pink;
    pink.listImageDecoreItems = {bubble, doll};
    ImageDecoreData blue;
    // The first picture keeps the default background and holds two items; this one sets its own
    // colour and has an empty item list, so both forms are written.
    blue.bgColor = {0.2f, 0.4f, 0.6f, 1.0f};
    blue.imageId = 1;
    blue.idBackground = 3;
    UserDecoreData data;
    data.listImageDatas = {pink, blue};
    return data;
}

UserItemManager FixtureItems() {
    UserItemManager items;
    items.AddUnlockedItemData(1, 12);
    items.AddUnlockedItemData(1, 3);
    // Adds the pair (1, 12) a second time. Nothing is merged: category 1 ends up with three
    // entries, which the round trip test checks by size.
    items.AddUnlockedItemData(1, 12);
    items.AddUnlockedItemData(11, 4);
    items.AddUnlockedItemData(17, 0);
    return items;
}

// A round trip alone would still pass if reading and writing both swapped the same two fields.
// Comparing with records built in memory, and then checking single fields, catches that.
TEST(SaveRecords, FixturesRoundTripByteForByte) {
    const std::string dolls = ReadSourceFile("tests/core/data/user_data.json");
    const std::string pictures = ReadSourceFile("tests/core/data/user_decore_data.json");
    const std::string items = ReadSourceFile("tests/core/data/user_item_data.json");
    ASSERT_FALSE(dolls.empty());
    ASSERT_FALSE(pictures.empty());
    ASSERT_FALSE(items.empty());

    UserData readDolls;
    ASSERT_TRUE(UserData::FromJson(dolls, readDolls));
    EXPECT_EQ(readDolls.ToJson(), dolls);
    UserDecoreData readPictures;
    ASSERT_TRUE(UserDecoreData::FromJson(pictures, readPictures));
    EXPECT_EQ(readPictures.ToJson(), pictures);
    UserItemManager readItems;
    ASSERT_TRUE(UserItemManager::FromJson(items, readItems));
    EXPECT_EQ(readItems.ToJson(), items);

    // Records made in memory write the very same bytes.
    EXPECT_EQ(FixtureDolls().ToJson(), dolls);
    EXPECT_EQ(FixturePictures().ToJson(), pictures);
    EXPECT_EQ(FixtureItems().ToJson(), items);

    // And what was read is what the fields say.
    ASSERT_EQ(readDolls.listCharacters.size(), 2u);
    EXPECT_EQ(readDolls.listCharacters[1].characterName, "Mélanie \"Star\" ✿");
    EXPECT_EQ(readDolls.listCharacters[1].listSelectedItemId[1], 12);
    EXPECT_EQ(readDolls.listCharacters[1].hairR, 0.862f);
    const auto& bubble = readPictures.listImageDatas[0].listImageDecoreItems[0];
    EXPECT_EQ(bubble.messageText, "Hi!\nfriends");
    EXPECT_EQ(bubble.localRotation.z, 0.382683f);
    EXPECT_EQ(readPictures.listImageDatas[1].bgColor, (ds::Color{0.2f, 0.4f, 0.6f, 1.0f}));
    EXPECT_EQ(readItems.listUnlockedItems[1].listItemsInfo.size(), 3u);
}

TEST(SaveRecords, NewRecordsWriteTheirDefaults) {
    EXPECT_EQ(UserData{}.ToJson(), R"({"listCharacters":[]})");
    EXPECT_EQ(UserDecoreData{}.ToJson(), R"({"listImageDatas":[]})");
    UserItemManager items;
    // Unlike the other two lists, which start empty, this one has its 18 categories from
    // construction, so a category index can be used at once.
    EXPECT_EQ(items.listUnlockedItems.size(), 18u);
    UserDecoreData one;
    one.listImageDatas.emplace_back();
    one.listImageDatas[0].listImageDecoreItems.emplace_back();
    // The raw strings join into one text, and the member order is part of what is checked. Whole
    // floats are written as 1.0 and ints as 0, and 0.862 must not grow the extra digits a float
    // gains when widened to double.
    EXPECT_EQ(one.ToJson(),
              R"({"listImageDatas":[{"bgColor":{"r":1.0,"g":0.862,"b":0.917,"a":1.0},"imageId":0,)"
              R"("idBackground":0,"listImageDecoreItems":[{"messageText":"","characterId":-1,)"
              R"("decoreId":1,"itemId":0,"posX":0,"posY":0,"scaleX":1.0,"scaleY":1.0,)"
              R"("localRotation":{"x":0.0,"y":0.0,"z":0.0,"w":1.0},"paintImagePath":"",)"
              R"("iconImageName":""}]}]})");
}

// Each case is a stored doll list and the record it must read as, written by our writer.
struct DollCase {
    const char* what;
    const char* stored;
    KZ_CharacterDecoreData expected;
};

KZ_CharacterDecoreData Doll(int id, const char* name) {
    KZ_CharacterDecoreData d;
    d.characterId = id;
    d.characterName = name;
    return d;
}

TEST(SaveRecords, DollFieldsMissingReorderedOrMistyped) {
    KZ_CharacterDecoreData reordered = Doll(4, "Lia");
    reordered.hairG = 0.5f;
    reordered.iconImageName = "icon";
    KZ_CharacterDecoreData shortItems = Doll(5, "");
    shortItems.listSelectedItemId[0] = 7;
    shortItems.listSelectedItemId[1] = 8;
    KZ_CharacterDecoreData longItems = Doll(6, "");
    // Fills indexes 0 to 17. The stored list runs on to 19, so its last two numbers must be
    // dropped and not extend the list.
    for (int i = 0; i < 18; ++i) longItems.listSelectedItemId[i] = i;
    // The stored list is [0,0,"x",9,null,1.5]. Only index 3 is set here, because the text, the
    // null and the fraction leave indexes 2, 4 and 5 at their defaults without shifting the 9.
    KZ_CharacterDecoreData badItem = Doll(7, "");
    badItem.listSelectedItemId[3] = 9;
    KZ_CharacterDecoreData wholeFloat = Doll(8, "");
    wholeFloat.hairB = 0;

    // A field that cannot be taken is not a parse failure: FromJson still returns true and that
    // field keeps its default. 1e10 is too large for a 32-bit int and 1e300 for a float, so they
    // are treated like wrong types.
    const std::vector<DollCase> cases = {
        {"empty object", R"({"listCharacters":[{}]})", KZ_CharacterDecoreData{}},
        {"members reordered",
         R"({"listCharacters":[{"iconImageName":"icon","hairG":0.5,"characterName":"Lia",)"
         R"("characterId":4}]})",
         reordered},
        {"short item list keeps the rest of the defaults",
         R"({"listCharacters":[{"characterId":5,"listSelectedItemId":[7,8]}]})", shortItems},
        {"long item list is cut at 18 categories",
         R"({"listCharacters":[{"characterId":6,"listSelectedItemId":)"
         R"([0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19]}]})",
         longItems},
        {"bad item entries keep their defaults",
         R"({"listCharacters":[{"characterId":7,"listSelectedItemId":[0,0,"x",9,null,1.5]}]})",
         badItem},
        {"wrong types keep the defaults",
         R"({"listCharacters":[{"characterId":"7","characterName":5,"hairR":"red",)"
         R"("hairG":true,"listSelectedItemId":"none","paintImagePath":[]}]})",
         KZ_CharacterDecoreData{}},
        {"numbers out of range keep the defaults",
         R"({"listCharacters":[{"characterId":1e10,"hairR":1e300}]})", KZ_CharacterDecoreData{}},
        {"whole floats read as ints, ints as floats",
         R"({"listCharacters":[{"characterId":8.0,"hairB":0}]})", wholeFloat},
    };
    for (const auto& c : cases) {
        UserData read;
        ASSERT_TRUE(UserData::FromJson(c.stored, read)) << c.what;
        UserData expected;
        expected.listCharacters = {c.expected};
        // Comparing the written text covers every field the writer puts out and shows both records
        // in full when a case fails.
        EXPECT_EQ(read.ToJson(), expected.ToJson()) << c.what;
    }
}

TEST(SaveRecords, ListsOfTheWrongShape) {
    UserData dolls;
    // A list of the wrong type reads as an empty list, and the text as a whole still counts as a
    // record.
    ASSERT_TRUE(UserData::FromJson(R"({"listCharacters":"many"})", dolls));
    EXPECT_TRUE(dolls.listCharacters.empty());
    // Elements that are no doll carry nothing to keep; the real dolls around them stay.
    ASSERT_TRUE(UserData::FromJson(R"({"listCharacters":[3,{"characterId":2},null,"x"]})", dolls));
    ASSERT_EQ(dolls.listCharacters.size(), 1u);
    EXPECT_EQ(dolls.listCharacters[0].characterId, 2);

    UserDecoreData pictures;
    ASSERT_TRUE(UserDecoreData::FromJson(
        R"({"unknown":1,"listImageDatas":[{"bgColor":"pink","idBackground":2,)"
        R"("listImageDecoreItems":[{"posX":3.7,"posY":-4,"localRotation":{"z":0.5},)"
        R"("scaleX":"big"},7]}]})",
        pictures));
    ASSERT_EQ(pictures.listImageDatas.size(), 1u);
    const ImageDecoreData& picture = pictures.listImageDatas[0];
    EXPECT_EQ(picture.bgColor, (ds::Color{1.0f, 0.862f, 0.917f, 1.0f}));
    EXPECT_EQ(picture.idBackground, 2);
    ASSERT_EQ(picture.listImageDecoreItems.size(), 1u);
    const ImageDecoreItemData& item = picture.listImageDecoreItems[0];
    EXPECT_EQ(item.posX, 0);  // positions are stored whole; 3.7 is not one
    EXPECT_EQ(item.posY, -4);
    EXPECT_EQ(item.scaleX, 1.0f);
    // Only z is stored, so x, y and w come from the default rotation. The result is not
    // normalised: it stays (0, 0, 0.5, 1).
    EXPECT_EQ(item.localRotation, (ds::Quaternion{0, 0, 0.5f, 1}));

    // Unlocked items are indexed by category: a bad entry stays in its place, a short list is
    // filled up to every category.
    UserItemManager items;
    ASSERT_TRUE(UserItemManager::FromJson(
        R"({"listUnlockedItems":[{"listItemsInfo":[{"decoreId":0,"itemId":2}]},"x",)"
        R"({"listItemsInfo":[{"decoreId":2,"itemId":"5"},{"itemId":6}]}]})",
        items));
    ASSERT_EQ(items.listUnlockedItems.size(), 18u);
    EXPECT_EQ(items.listUnlockedItems[0].listItemsInfo, (std::vector<KZ_ItemInfoData>{{0, 2}}));
    // The "x" leaves an empty category behind. If it were skipped, as a bad doll is, the entries
    // of category 2 would slide into category 1.
    EXPECT_TRUE(items.listUnlockedItems[1].listItemsInfo.empty());
    // In the first entry the itemId "5" is text and falls back to 0; in the second the decoreId is
    // missing and becomes 0. Both entries stay in the list.
    EXPECT_EQ(items.listUnlockedItems[2].listItemsInfo,
              (std::vector<KZ_ItemInfoData>{{2, 0}, {0, 6}}));
    EXPECT_TRUE(items.AddUnlockedItemData(17, 1));
    // Valid categories run from 0 to 17. An index outside them is refused with false on either
    // side.
    EXPECT_FALSE(items.AddUnlockedItemData(18, 1));
    EXPECT_FALSE(items.AddUnlockedItemData(-1, 1));
}

TEST(SaveRecords, TextThatIsNoRecordLeavesTheRecordAlone) {
    const std::string fixture = ReadSourceFile("tests/core/data/user_data.json");
    // The cases cover broken syntax, valid JSON that is no object, a text cut in half and extra
    // text after a complete record. The last one gives its length, 29, because a plain C string
    // would end at the NUL and leave a readable record.
    const std::vector<std::string> broken = {
        "",
        "not json",
        "{",
        R"({"listCharacters":[{"characterId":1})",
        "[1,2,3]",
        R"("listCharacters")",
        "null",
        "42",
        fixture.substr(0, fixture.size() / 2),
        fixture + "}",
        std::string("{\"listCharacters\":[]}\0garbage", 29),
    };
    for (const auto& text : broken) {
        // Starts from a filled record for each text. An empty one could not show whether a failed
        // read had cleared it or had stored the dolls that came before the break.
        UserData dolls = FixtureDolls();
        std::string error;
        EXPECT_FALSE(UserData::FromJson(text, dolls, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
        EXPECT_EQ(dolls.ToJson(), FixtureDolls().ToJson()) << text;

        UserDecoreData pictures = FixturePictures();
        // The error argument is optional; these calls leave it out.
        EXPECT_FALSE(UserDecoreData::FromJson(text, pictures)) << text;
        EXPECT_EQ(pictures.ToJson(), FixturePictures().ToJson()) << text;
        UserItemManager items = FixtureItems();
        EXPECT_FALSE(UserItemManager::FromJson(text, items)) << text;
        EXPECT_EQ(items.ToJson(), FixtureItems().ToJson()) << text;
    }
}

TEST(SaveRecords, BrokenTextInMemoryStillSaves) {
    // A name cut to 12 bytes in the middle of a character must not stop the save.
    UserData dolls;
    // \xC3 is the first byte of a two-byte UTF-8 character whose second byte is absent. The writer
    // must replace it with U+FFFD, the bytes EF BF BD, and keep the letters before it.
    dolls.listCharacters.push_back(Doll(1, "Mélani\xC3"));
    // JSON has no way to write NaN as a number, so the writer needs a substitute for the text to
    // stay readable.
    dolls.listCharacters[0].hairR = std::nanf("");
    std::string text = dolls.ToJson();
    EXPECT_NE(text.find("Mélani\xEF\xBF\xBD"), std::string::npos) << text;
    UserData back;
    ASSERT_TRUE(UserData::FromJson(text, back));
    ASSERT_EQ(back.listCharacters.size(), 1u);
    EXPECT_EQ(back.listCharacters[0].hairR, 1.0f);  // a NaN is written as null and reads back
}

TEST(SaveRecords, PreviewRecordKeepsItsBytes) {
    UserPreviewDecoreData previews;
    previews.listPreviewDatas.push_back({3, {0, 127, 255}});
    EXPECT_EQ(previews.ToJson(), R"({"listPreviewDatas":[{"imageId":3,"imageData":[0,127,255]}]})");
    UserPreviewDecoreData back;
    ASSERT_TRUE(UserPreviewDecoreData::FromJson(previews.ToJson(), back));
    EXPECT_EQ(back.ToJson(), previews.ToJson());
    // Half a picture is no picture.
    ASSERT_TRUE(UserPreviewDecoreData::FromJson(
        R"({"listPreviewDatas":[{"imageId":4,"imageData":[1,256,3]}]})", back));
    // 256 does not fit in a byte, and the whole byte list is dropped, not just that number. The
    // entry itself stays. back held three bytes from the read before, so this also shows that old
    // contents are replaced.
    EXPECT_TRUE(back.listPreviewDatas[0].imageData.empty());
}

}  // namespace
