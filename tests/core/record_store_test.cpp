// Loading and saving the records under their keys, and above all: a stored text that does not
// read is kept under a backup key before the next save can write over it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CoreTestSupport.h"
#include "core/KZ_RecordStore.h"

namespace {

using Result = KZ_RecordStore::LoadResult;

// One record kind behind a common face, so every case runs for all three keys.
struct Kind {
    const char* key;
    std::function<Result(std::string& json)> load;  // loads into a record holding `json`
    std::function<bool(const std::string& json)> save;
    std::string sample;  // a record's text that differs from a new record's
};

std::vector<Kind> Kinds() {
    auto dolls = [] {
        UserData d;
        d.listCharacters.push_back({});
        d.listCharacters[0].characterId = 3;
        return d.ToJson();
    };
    auto pictures = [] {
        UserDecoreData d;
        d.listImageDatas.push_back({});
        d.listImageDatas[0].imageId = 9;
        return d.ToJson();
    };
    auto items = [] {
        UserItemManager d;
        d.AddUnlockedItemData(2, 5);
        return d.ToJson();
    };
    return {
        {"keyUserData",
         [](std::string& json) {
             UserData r;
             UserData::FromJson(json, r);
             Result result = KZ_RecordStore::LoadUserData(r);
             json = r.ToJson();
             return result;
         },
         [](const std::string& json) {
             UserData r;
             UserData::FromJson(json, r);
             return KZ_RecordStore::SaveUserData(r);
         },
         dolls()},
        {"keyUserDecoreImageData",
         [](std::string& json) {
             UserDecoreData r;
             UserDecoreData::FromJson(json, r);
             Result result = KZ_RecordStore::LoadUserDecoreData(r);
             json = r.ToJson();
             return result;
         },
         [](const std::string& json) {
             UserDecoreData r;
             UserDecoreData::FromJson(json, r);
             return KZ_RecordStore::SaveUserDecoreData(r);
         },
         pictures()},
        {"keyUserItemData",
         [](std::string& json) {
             UserItemManager r;
             UserItemManager::FromJson(json, r);
             Result result = KZ_RecordStore::LoadUserItemData(r);
             json = r.ToJson();
             return result;
         },
         [](const std::string& json) {
             UserItemManager r;
             UserItemManager::FromJson(json, r);
             return KZ_RecordStore::SaveUserItemData(r);
         },
         items()},
    };
}

TEST(RecordStore, SavesAndLoadsUnderTheirKeys) {
    core_test::TempPrefs prefs;
    for (const Kind& kind : Kinds()) {
        std::string inMemory = kind.sample;
        EXPECT_EQ(kind.load(inMemory), Result::kEmpty) << kind.key;
        EXPECT_EQ(inMemory, kind.sample) << "an empty store keeps the record: " << kind.key;

        ASSERT_TRUE(kind.save(kind.sample));
        EXPECT_EQ(prefs.store().GetString(kind.key), kind.sample) << kind.key;
        std::string fresh = "{}";
        EXPECT_EQ(kind.load(fresh), Result::kLoaded) << kind.key;
        EXPECT_EQ(fresh, kind.sample) << kind.key;
    }
}

TEST(RecordStore, UnreadableTextIsKeptBeforeTheNextSave) {
    for (const Kind& kind : Kinds()) {
        core_test::TempPrefs prefs;
        core_test::LogCapture log;
        const std::string key = kind.key;
        const std::string broken = R"({"listCharacters":[{"characterId":1,)";
        prefs.store().SetString(key, broken);

        std::string inMemory = kind.sample;
        EXPECT_EQ(kind.load(inMemory), Result::kUnreadable) << key;
        EXPECT_EQ(inMemory, kind.sample) << "the record in memory stays as it was: " << key;
        EXPECT_EQ(prefs.store().GetString(key + "_unreadable"), broken) << key;
        auto errors = log.Lines(ds::Log::Level::Error);
        ASSERT_EQ(errors.size(), 1u) << key;
        EXPECT_NE(errors[0].find(key + ": stored record does not parse"), std::string::npos);
        EXPECT_NE(errors[0].find(key + "_unreadable"), std::string::npos) << errors[0];

        // Every start meets the same text again until a save replaces it: one copy only.
        EXPECT_EQ(kind.load(inMemory), Result::kUnreadable);
        EXPECT_FALSE(prefs.store().HasKey(key + "_unreadable2")) << key;

        // The save writes the record; the broken text lives on under its backup key.
        ASSERT_TRUE(kind.save(kind.sample));
        EXPECT_EQ(prefs.store().GetString(key), kind.sample);
        EXPECT_EQ(prefs.store().GetString(key + "_unreadable"), broken);

        // A later, different breakage never overwrites the first copy.
        prefs.store().SetString(key, "[\"other\"]");
        EXPECT_EQ(kind.load(inMemory), Result::kUnreadable);
        EXPECT_EQ(prefs.store().GetString(key + "_unreadable"), broken);
        EXPECT_EQ(prefs.store().GetString(key + "_unreadable2"), "[\"other\"]");
        // And the first text meeting us again finds its own copy.
        prefs.store().SetString(key, broken);
        EXPECT_EQ(kind.load(inMemory), Result::kUnreadable);
        EXPECT_FALSE(prefs.store().HasKey(key + "_unreadable3"));
        EXPECT_EQ(inMemory, kind.sample);
    }
}

// A text that parses but holds a field the record cannot take as it stands: the record loads
// (with defaults for those fields) and the stored text is kept aside first, with one line.
TEST(RecordStore, TextReadWithCoercedOrDroppedFieldsIsKeptAside) {
    struct Case {
        const char* text;
        const char* where;
    };
    const Case cases[] = {
        {R"({"listCharacters":[{"characterId":"4","characterName":"Mia"}]})",
         "listCharacters[0].characterId"},
        {R"({"listCharacters":[{"characterId":4,"characterName":12}]})",
         "listCharacters[0].characterName"},
        {R"({"listCharacters":[{"characterId":4,"hairR":"0.5"}]})", "listCharacters[0].hairR"},
        {R"({"listCharacters":[{"characterId":4},7]})", "listCharacters[1]"},
        {R"({"listCharacters":[],"somethingNew":1})", "somethingNew"},
    };
    for (const Case& c : cases) {
        core_test::TempPrefs prefs;
        core_test::LogCapture log;
        prefs.store().SetString("keyUserData", c.text);
        UserData dolls;
        EXPECT_EQ(KZ_RecordStore::LoadUserData(dolls), Result::kLoaded) << c.text;
        EXPECT_EQ(prefs.store().GetString("keyUserData_unreadable"), c.text);
        auto errors = log.Lines(ds::Log::Level::Error);
        ASSERT_EQ(errors.size(), 1u) << c.text;
        EXPECT_NE(errors[0].find(c.where), std::string::npos) << errors[0];
    }
    // Whole floats for ints, floats written with more digits, fields an older record lacks: kept.
    for (const char* fine : {R"({"listCharacters":[{"characterId":4.0,"hairR":0.50000001}]})",
                             R"({"listCharacters":[{}]})"}) {
        core_test::TempPrefs prefs;
        core_test::LogCapture log;
        prefs.store().SetString("keyUserData", fine);
        UserData dolls;
        EXPECT_EQ(KZ_RecordStore::LoadUserData(dolls), Result::kLoaded);
        EXPECT_FALSE(prefs.store().HasKey("keyUserData_unreadable")) << fine;
        EXPECT_TRUE(log.Lines(ds::Log::Level::Error).empty()) << fine;
    }
}

TEST(RecordStore, BackupSkipsSlotsHoldingOtherValues) {
    core_test::TempPrefs prefs;
    prefs.store().SetInt("keyUserData_unreadable", 5);  // not a text: not ours to replace
    EXPECT_EQ(KZ_RecordStore::KeepUnreadable("keyUserData", "x"), "keyUserData_unreadable2");
    EXPECT_EQ(prefs.store().GetInt("keyUserData_unreadable"), 5);
    EXPECT_EQ(KZ_RecordStore::UnreadableKey("keyUserData", 1), "keyUserData_unreadable");
    EXPECT_EQ(KZ_RecordStore::UnreadableKey("keyUserData", 12), "keyUserData_unreadable12");
}

TEST(RecordStore, NulBytesMakeTheTextUnreadable) {
    core_test::TempPrefs prefs;
    // The parser would stop at the NUL and read an empty doll list; the rest must not be lost.
    const std::string text("{\"listCharacters\":[]}\0{\"more\":1}", 32);
    prefs.store().SetString("keyUserData", text);
    UserData dolls;
    EXPECT_EQ(KZ_RecordStore::LoadUserData(dolls), Result::kUnreadable);
    EXPECT_EQ(prefs.store().GetString("keyUserData_unreadable"), text);
}

}  // namespace
