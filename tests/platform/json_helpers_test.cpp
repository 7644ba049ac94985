// JSON of the value types: exact member names and order, exact floats, and reads that keep the
// defaults when a field is missing or of the wrong type, without throwing.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>

#include "platform/json/JsonHelpers.h"

namespace ds {
namespace {

using nlohmann::json;
using nlohmann::ordered_json;

TEST(JsonHelpersTest, WritesMemberNamesInFieldOrder) {
    EXPECT_EQ(ordered_json(Color{0.1f, 0.2f, 0.3f, 0.4f}).dump(),
              R"({"r":0.1,"g":0.2,"b":0.3,"a":0.4})");
    EXPECT_EQ(ordered_json(Quaternion{0, 0, 0.5f, 0.75f}).dump(),
              R"({"x":0.0,"y":0.0,"z":0.5,"w":0.75})");
    EXPECT_EQ(ordered_json(Vec2{1.5f, -2}).dump(), R"({"x":1.5,"y":-2.0})");
    EXPECT_EQ(ordered_json(Vec3{1, 2, 3}).dump(), R"({"x":1.0,"y":2.0,"z":3.0})");
    // The sorted json type is served as well.
    EXPECT_EQ(json(Vec2{1, 2}).dump(), R"({"x":1.0,"y":2.0})");
}

TEST(JsonHelpersTest, FloatsSurviveATextRoundTripBitForBit) {
    std::mt19937 rng(7);
    std::uniform_int_distribution<uint32_t> bits;
    for (int i = 0; i < 2000; ++i) {
        uint32_t b = bits(rng);
        float f;
        std::memcpy(&f, &b, sizeof f);
        if (!std::isfinite(f)) continue;
        Color written{f, -f, f / 3, 1};
        Color read = json::parse(json(written).dump()).get<Color>();
        ASSERT_EQ(std::memcmp(&read, &written, sizeof read), 0) << "bits " << b;
    }
}

TEST(JsonHelpersTest, MissingOrWrongFieldsKeepDefaults) {
    struct Case {
        const char* text;
        Color color;
    };
    const Case cases[] = {
        {R"({"r":0.5})", {0.5f, 1, 1, 1}},
        {R"({"r":0,"g":1,"b":0,"a":0})", {0, 1, 0, 0}},  // integers are numbers too
        {R"({"r":"red","g":true,"b":null,"a":[0.5]})", {1, 1, 1, 1}},
        {R"({"r":1e300,"g":-1e39,"b":0.25})", {1, 1, 0.25f, 1}},  // beyond float: refused
        {R"({"R":0,"G":0})", {1, 1, 1, 1}},                       // names are exact
        {R"("white")", {1, 1, 1, 1}},
        {R"([0,0,0,0])", {1, 1, 1, 1}},
        {R"(null)", {1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        Color read;
        EXPECT_NO_THROW(read = json::parse(c.text).get<Color>()) << c.text;
        EXPECT_EQ(read, c.color) << c.text;
    }
    // A quaternion missing its w stays a valid rotation (w defaults to 1).
    EXPECT_EQ(json::parse(R"({"z":0.5})").get<Quaternion>(), (Quaternion{0, 0, 0.5f, 1}));
    // get_to keeps what the object held for the fields that are not there.
    Vec3 v{7, 8, 9};
    json::parse(R"({"y":"bad","z":1})").get_to(v);
    EXPECT_EQ(v, (Vec3{7, 8, 1}));
}

TEST(JsonHelpersTest, JsonReadTakesOnlyValuesThatFitExactly) {
    json j = json::parse(R"({"int":5,"whole":5.0,"half":5.5,"bool":true,"text":"5",
        "big":3000000000,"neg":-1,"huge":18446744073709551615,"flt":1e39})");
    struct Case {
        const char* key;
        bool taken;
        int value;
    };
    const Case intCases[] = {
        {"int", true, 5},    {"whole", true, 5}, {"half", false, -7}, {"bool", false, -7},
        {"text", false, -7}, {"big", false, -7}, {"neg", true, -1},   {"missing", false, -7},
    };
    for (const Case& c : intCases) {
        int out = -7;
        EXPECT_EQ(JsonRead(j, c.key, out), c.taken) << c.key;
        EXPECT_EQ(out, c.value) << c.key;
    }
    unsigned u = 9;
    EXPECT_FALSE(JsonRead(j, "neg", u));
    EXPECT_EQ(u, 9u);
    int64_t wide = 0;
    EXPECT_FALSE(JsonRead(j, "huge", wide));
    EXPECT_TRUE(JsonRead(j, "big", wide));
    EXPECT_EQ(wide, 3000000000);
    float f = 2;
    EXPECT_FALSE(JsonRead(j, "flt", f));
    EXPECT_EQ(f, 2.0f);
    bool b = false;
    EXPECT_FALSE(JsonRead(j, "int", b));
    EXPECT_TRUE(JsonRead(j, "bool", b));
    EXPECT_TRUE(b);
    std::string s = "keep";
    EXPECT_FALSE(JsonRead(j, "int", s));
    EXPECT_TRUE(JsonRead(j, "text", s));
    EXPECT_EQ(s, "5");
    EXPECT_FALSE(JsonRead(json::array(), "int", s));
}

// The way a save record uses the helpers: one bad member leaves the rest of the record intact.
struct Sticker {
    std::string name = "star";
    Vec2 position;
    Color tint;
    std::vector<int> tags;
};

void from_json(const json& j, Sticker& s) {
    JsonRead(j, "name", s.name);
    JsonRead(j, "position", s.position);
    JsonRead(j, "tint", s.tint);
    JsonRead(j, "tags", s.tags);
}

TEST(JsonHelpersTest, RecordsReadNestedValuesTolerantly) {
    Sticker s = json::parse(R"({"name":7,"position":{"x":3,"y":"up"},
        "tint":{"a":0.5},"tags":[1,"two",3]})")
                    .get<Sticker>();
    EXPECT_EQ(s.name, "star");
    EXPECT_EQ(s.position, (Vec2{3, 0}));
    EXPECT_EQ(s.tint, (Color{1, 1, 1, 0.5f}));
    EXPECT_TRUE(s.tags.empty());  // a list that does not parse whole is not taken in part

    Sticker good = json::parse(R"({"tags":[1,2]})").get<Sticker>();
    EXPECT_EQ(good.tags, (std::vector<int>{1, 2}));
}

}  // namespace
}  // namespace ds
