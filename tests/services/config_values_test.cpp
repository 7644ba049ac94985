// The "config_values" record: exact member names both ways, left-out members at their defaults,
// and the members it refuses (wrong type, out of range, wrong list length).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "services/KZ_ConfigValues.h"

namespace {

// The name check compares order as well as spelling, so the text is parsed with ordered_json;
// plain nlohmann::json sorts its keys and would hide a member written in the wrong place. A new
// member has to be added to the list below at the position where ToJson writes it.
TEST(ConfigValuesTest, RoundTripsWithTheExactMemberNamesInOrder) {
    KZ_ConfigValues v;
    v.rewarded_inter_percent = 35;
    v.quest_coinReward = 250;
    v.daily_freeWish = 3;
    v.daily_freeSpin = 2;
    v.wish_price = 450;
    v.spin_price = 600;
    v.random_gift_timestep = 90;
    v.random_gift_move_duration = 12;
    v.random_gift_coin_reward = 150;
    v.popup_moreCoin_reward = 300;
    // The eight weights add up to 44.5, so a list need not total 100 to be accepted. 8.5 has an
    // exact float form, which lets it survive the trip through text and still compare equal.
    v.spin_percent = {1, 2, 3, 4, 5, 6, 7, 8.5f};
    // Only the fifth record is changed. The others stay at their defaults, so finding these
    // numbers at index 4 again shows that records keep their position.
    v.dailydeal_percents[4].item_percent = {10, 20, 30, 40};
    v.dailydeal_coin_prices = {100, 200, 300, 400};
    v.dailydeal_reset_time = 23;
    v.open_app_ad_timestep = 45;

    std::string text = v.ToJson();
    nlohmann::ordered_json j = nlohmann::ordered_json::parse(text);
    std::vector<std::string> names;
    for (auto it = j.begin(); it != j.end(); ++it) names.push_back(it.key());
    EXPECT_EQ(names, (std::vector<std::string>{
                         "rewarded_inter_percent", "quest_coinReward", "daily_freeWish",
                         "daily_freeSpin", "wish_price", "spin_price", "random_gift_timestep",
                         "random_gift_move_duration", "random_gift_coin_reward",
                         "popup_moreCoin_reward", "spin_percent", "dailydeal_percents",
                         "dailydeal_coin_prices", "dailydeal_reset_time", "open_app_ad_timestep"}));
    // nlohmann compares numbers by value across integer and float, so this line checks the nesting
    // and the values, not whether 10 is written as 10.0.
    EXPECT_EQ(j["dailydeal_percents"][4],
              nlohmann::ordered_json::parse(R"({"item_percent": [10.0, 20.0, 30.0, 40.0]})"));
    // is_number_integer is false for 300.0, so this pins that coin amounts are written without a
    // fraction.
    EXPECT_TRUE(j["popup_moreCoin_reward"].is_number_integer());

    std::vector<KZ_ConfigValues::Refusal> refused;
    std::optional<KZ_ConfigValues> back = KZ_ConfigValues::FromJson(text, &refused);
    ASSERT_TRUE(back.has_value());
    // A refused member would come back at its default. Checking the refusals first tells a failed
    // read apart from a wrong write.
    EXPECT_TRUE(refused.empty());
    EXPECT_EQ(*back, v);
}

// The comparison with `expected` covers the whole record, but both sides take their defaults from
// the same type and would change together. The literal values further down are what pin the
// defaults themselves.
TEST(ConfigValuesTest, LeftOutMembersKeepTheirDefaults) {
    std::optional<KZ_ConfigValues> v = KZ_ConfigValues::FromJson(R"({"spin_price": 800})");
    ASSERT_TRUE(v.has_value());
    KZ_ConfigValues expected;
    expected.spin_price = 800;
    EXPECT_EQ(*v, expected);
    EXPECT_EQ(v->rewarded_inter_percent, 0);
    // The default weights add up to 100: 5 + 30 + 9 + 40 + 5 + 5 + 5 + 1.
    EXPECT_EQ(v->spin_percent, (std::vector<float>{5, 30, 9, 40, 5, 5, 5, 1}));
    ASSERT_EQ(v->dailydeal_percents.size(), 6u);
    EXPECT_EQ(v->dailydeal_percents[5].item_percent, (std::vector<float>{40, 35, 20, 5}));
    EXPECT_EQ(v->dailydeal_coin_prices, (std::vector<int>{350, 750, 1500, 3500}));

    // An object without members is a valid record. Empty text is not, as
    // TextThatIsNotAnObjectGivesNoRecord shows.
    std::optional<KZ_ConfigValues> empty = KZ_ConfigValues::FromJson("{}");
    ASSERT_TRUE(empty.has_value());
    EXPECT_EQ(*empty, KZ_ConfigValues{});
}

// What the game can live with is kept as sent, even past its usual range: a percent of 150 means
// always, -10 never; more free spins than usual are just generous.
TEST(ConfigValues, ValuesOutsideTheUsualRangeThatBreakNothingAreKept) {
    std::vector<KZ_ConfigValues::Refusal> refused;
    std::optional<KZ_ConfigValues> v = KZ_ConfigValues::FromJson(
        R"({"rewarded_inter_percent": 150, "daily_freeSpin": 500, "open_app_ad_timestep": 90000})",
        &refused);
    ASSERT_TRUE(v.has_value());
    // GoogleTest evaluates the streamed part only when the check fails, so refused[0] is not read
    // while the list is empty.
    EXPECT_TRUE(refused.empty()) << refused[0].key;
    EXPECT_EQ(v->rewarded_inter_percent, 150);
    EXPECT_EQ(v->daily_freeSpin, 500);
    EXPECT_EQ(v->open_app_ad_timestep, 90000);
    v = KZ_ConfigValues::FromJson(R"({"rewarded_inter_percent": -10})", &refused);
    EXPECT_EQ(v->rewarded_inter_percent, -10);
}

// A bad member beside a good one: the bad one is refused by name and keeps its default, the good
// one is still taken.
struct RefusedCase {
    // The name expected in Refusal::key. It has to match the name inside `json`, which is written
    // out separately in each row.
    const char* member;
    const char* json;  // the bad member's "name": value
};

// GoogleTest finds this overload through the argument's type and uses it to print the parameter,
// so a failing row shows its JSON instead of raw bytes.
void PrintTo(const RefusedCase& c, std::ostream* os) {
    *os << c.json;
}

class ConfigValuesRefusalTest : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(ConfigValuesRefusalTest, RefusesTheMemberAndKeepsItsDefault) {
    const RefusedCase& c = GetParam();
    // The good member follows the bad one, for example {"wish_price": -500,
    // "popup_moreCoin_reward": 321}, so reading has to go on after a refusal.
    std::string text = std::string("{") + c.json + R"(, "popup_moreCoin_reward": 321})";
    std::vector<KZ_ConfigValues::Refusal> refused;
    std::optional<KZ_ConfigValues> v = KZ_ConfigValues::FromJson(text, &refused);
    ASSERT_TRUE(v.has_value()) << text;
    // This must be an ASSERT, because the next lines read refused[0].
    ASSERT_EQ(refused.size(), 1u) << text;
    EXPECT_EQ(refused[0].key, c.member);
    EXPECT_FALSE(refused[0].reason.empty());
    KZ_ConfigValues expected;
    expected.popup_moreCoin_reward = 321;
    EXPECT_EQ(*v, expected) << text;
}

// Numbers of the wrong kind come first, then range limits, then lists. 99999999999999999999 is
// whole but too large even for 64 bits. For dailydeal_reset_time 24 is refused, while other tests
// accept 0 and 23. One bad entry refuses its whole list, and a fault inside a daily deal record is
// reported under the outer name, dailydeal_percents.
INSTANTIATE_TEST_SUITE_P(
    Members, ConfigValuesRefusalTest,
    ::testing::Values(
        RefusedCase{"rewarded_inter_percent", R"("rewarded_inter_percent": "50")"},
        RefusedCase{"wish_price", R"("wish_price": -500)"},
        RefusedCase{"spin_price", R"("spin_price": "800")"},
        RefusedCase{"quest_coinReward", R"("quest_coinReward": 200.5)"},
        RefusedCase{"quest_coinReward", R"("quest_coinReward": 99999999999999999999)"},
        RefusedCase{"daily_freeSpin", R"("daily_freeSpin": true)"},
        RefusedCase{"open_app_ad_timestep", R"("open_app_ad_timestep": null)"},
        RefusedCase{"random_gift_timestep", R"("random_gift_timestep": 0)"},
        RefusedCase{"random_gift_move_duration", R"("random_gift_move_duration": 601)"},
        RefusedCase{"dailydeal_reset_time", R"("dailydeal_reset_time": 24)"},
        RefusedCase{"spin_percent", R"("spin_percent": [5, 30, 9])"},
        RefusedCase{"spin_percent", R"("spin_percent": [5, 30, 9, 40, 5, 5, 5, 1, 1])"},
        RefusedCase{"spin_percent", R"("spin_percent": [5, 30, 9, 40, 5, 5, 5, "1"])"},
        RefusedCase{"spin_percent", R"("spin_percent": [5, 30, 9, 40, 5, 5, 5, -1])"},
        RefusedCase{"spin_percent", R"("spin_percent": [0, 0, 0, 0, 0, 0, 0, 0])"},
        RefusedCase{"spin_percent", R"("spin_percent": {"a": 1})"},
        RefusedCase{"dailydeal_coin_prices", R"("dailydeal_coin_prices": [350, 750, 1500])"},
        RefusedCase{"dailydeal_coin_prices", R"("dailydeal_coin_prices": [350, -750, 1500, 3500])"},
        RefusedCase{"dailydeal_percents", R"("dailydeal_percents": [{}, {}, {}, {}, {}])"},
        RefusedCase{"dailydeal_percents",
                    R"("dailydeal_percents": [{}, {}, {"item_percent": [1, 2, 3]}, {}, {}, {}])"},
        RefusedCase{"dailydeal_percents", R"("dailydeal_percents": [{}, {}, {}, {}, {}, 7])"}));

// A float without a fraction counts as an integer, so 300.0 is taken where the refusal table has
// 200.5 turned down. Unknown names, at the top level or inside a record such as {"x": 1}, are
// ignored without a refusal.
TEST(ConfigValuesTest, AcceptsWholeFloatsAndPartialDailyDealRecords) {
    std::vector<KZ_ConfigValues::Refusal> refused;
    std::optional<KZ_ConfigValues> v = KZ_ConfigValues::FromJson(
        R"({"quest_coinReward": 300.0, "rewarded_inter_percent": 100, "dailydeal_reset_time": 0,
            "dailydeal_percents": [{}, {"item_percent": [0, 0, 0, 1]}, {}, {}, {}, {"x": 1}],
            "unknown_member": [1, 2]})",
        &refused);
    ASSERT_TRUE(v.has_value());
    EXPECT_TRUE(refused.empty()) << refused[0].key << ": " << refused[0].reason;
    EXPECT_EQ(v->quest_coinReward, 300);
    EXPECT_EQ(v->rewarded_inter_percent, 100);
    EXPECT_EQ(v->dailydeal_reset_time, 0);
    // An empty record in the list keeps the defaults for its own position and does not disturb its
    // neighbours.
    EXPECT_EQ(v->dailydeal_percents[0].item_percent, (std::vector<float>{40, 35, 20, 5}));
    EXPECT_EQ(v->dailydeal_percents[1].item_percent, (std::vector<float>{0, 0, 0, 1}));
}

TEST(ConfigValuesTest, TextThatIsNotAnObjectGivesNoRecord) {
    // "\"{}\"" is valid JSON, but a string and not an object. The text cut off before its closing
    // brace gives no record at all, not even the spin_price already read.
    for (const char* text : {"", "nope", "[1, 2]", "42", "\"{}\"", "{\"spin_price\": 1", "null"}) {
        std::string error;
        // The refusal list may be null. The reason for a text that fails as a whole comes through
        // the separate error argument.
        EXPECT_FALSE(KZ_ConfigValues::FromJson(text, nullptr, &error).has_value()) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

}  // namespace
