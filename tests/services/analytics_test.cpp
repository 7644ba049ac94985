// The analytics logger's vocabulary (names and typed parameters), its console lines, the
// attribution wrapper, and the desktop sandboxes that write one JSON line per event.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "ServicesTestEnv.h"
#include "platform/services/AnalyticsJournal.h"
#include "platform/services/SandboxAnalyticsService.h"
#include "platform/services/SandboxAttributionService.h"
#include "services/KZ_AnalyticsEventManager.h"

namespace {

using services_test::ServicesTestEnv;
using Json = nlohmann::json;

class AnalyticsTest : public ServicesTestEnv {
  protected:
    // The logger looks up its services when it sends, not when it is built. That is why a test can
    // swap the services after this member exists and still see its events go to the new ones.
    KZ_AnalyticsEventManager logger;
};

// The event as the service received it, parameters as JSON so their kinds show.
Json AsJson(const ds::FakeAnalyticsService::Event& e) {
    // Starts as an empty object rather than null, so an event without parameters compares equal to
    // the "params":{} in the expected text.
    Json params = Json::object();
    for (const ds::AnalyticsParam& p : e.params) {
        // Each value keeps the kind it holds, so "4" and 4 do not compare equal. An integer and a
        // float of the same value do compare equal in this library, and object keys are sorted, so
        // neither that difference nor the order of parameters is checked through this helper.
        std::visit([&](const auto& v) { params[p.name] = v; }, p.value);
    }
    return Json{{"event", e.name}, {"params", params}};
}

TEST_F(AnalyticsTest, VocabularyOperationsSendTheirNamesAndTypedParameters) {
    struct Case {
        std::function<void(KZ_AnalyticsEventManager&)> call;
        const char* expected;
    };
    // The kinds in the expected text matter, as the vocabulary mixes them: a paid impression of
    // 1500000 micros is sent as the string "1500000" and again as the number 1.5, and a campaign
    // battle sends day and session as strings but number as a number. Line breaks inside the raw
    // strings fall between JSON tokens, where the parser skips them.
    const Case cases[] = {
        {[](auto& l) { l.LogAdBannerLoad(false); },
         R"({"event":"ad_banner_load","params":{"ad_banner_load_result":"failed"}})"},
        {[](auto& l) { l.LogAdInterShow("tab_item"); },
         R"({"event":"ad_inter_show","params":{"ad_inter_position":"tab_item"}})"},
        {[](auto& l) { l.LogPaidAdImpression(1500000, "USD", "estimated", "unit-1", "Adapter"); },
         R"({"event":"paid_ad_impression","params":{"valuemicros":"1500000","value":1.5,
             "currency":"USD","precision":"estimated","adunitid":"unit-1","network":"Adapter"}})"},
        {[](auto& l) { l.LogUserActive(0); }, R"({"event":"user_active","params":{"day":0}})"},
        {[](auto& l) { l.LogCampaignBattleNumber(3, 2, 5); },
         R"({"event":"campaign_battle_number","params":{"day":"3","session":"2","number":5}})"},
        {[](auto& l) { l.LogBattleComplete(false, 80, 75); },
         R"({"event":"battle_complete",
             "params":{"battle_result":"False","your_score":"80","bot_score":"75"}})"},
        {[](auto& l) { l.LogPaintDressAddPage("dress_2", 3); },
         R"({"event":"paint_dress_add_page","params":{"dress_name":"dress_2","page_count":3}})"},
        {[](auto& l) { l.LogPaintUnlock(4); },
         R"({"event":"paint_unlock","params":{"paint_item_id":"4"}})"},
        {[](auto& l) { l.LogAdRewardedCharacterItem(3, 7); },
         R"({"event":"ad_rewarded_character_item","params":{"item_id":"3_7"}})"},
        {[](auto& l) { l.LogItemUnlock("coin", "dress_05"); },
         R"({"event":"item_unlock","params":{"unlock_type":"coin",
             "position":"battle_item_unlock","item_id":"dress_05"}})"},
        {[](auto& l) { l.LogIapPurchaseFromSettings(); },
         R"({"event":"iap_purchase","params":{"iap_position":"popup_setting"}})"},
        {[](auto& l) { l.LogRateSubmit(4); },
         R"({"event":"rate_submit","params":{"rate_star":4}})"},
        {[](auto& l) { l.LogHalloweenUnlocked(12); },
         R"({"event":"halloween_unlocked","params":{"wardrobe_id":12}})"},
        {[](auto& l) { l.LogPopupUnlockItemSpend(); },
         R"({"event":"spend_virtual_currency","params":{"item_name":"popup_unlock_item",
             "value":500,"virtual_currency_name":"coin"}})"},
        {[](auto& l) { l.LogEventInterCountPerday("15"); },
         R"({"event":"campaign_ad_inter_view_15","params":{}})"},
        {[](auto& l) { l.LogCampaignDay(7); }, R"({"event":"campaign_day7","params":{}})"},
        {[](auto& l) { l.LogCampaignDollSave(0); },
         R"({"event":"campaign_doll_save_0","params":{}})"},
        {[](auto& l) { l.LogAdRewardedSaveTryDoll(); },
         R"({"event":"ad_rewarded_saveTryDoll","params":{}})"},
        {[](auto& l) { l.LogRateNotNow(); }, R"({"event":"rate_notNow","params":{}})"},
    };
    for (const Case& c : cases) {
        // Emptied for each row, so the size check below proves that one call sends exactly one
        // event.
        analytics->events.clear();
        c.call(logger);
        // Fatal, because the next line reads the first element.
        ASSERT_EQ(analytics->events.size(), 1u) << c.expected;
        EXPECT_EQ(AsJson(analytics->events[0]), Json::parse(c.expected));
    }
}

TEST_F(AnalyticsTest, EconomySpendSendsBothEventsInOrder) {
    logger.LogEventEconomySpend("popup_spin", 500);
    ASSERT_EQ(analytics->events.size(), 2u);
    EXPECT_EQ(
        AsJson(analytics->events[0]),
        Json::parse(R"({"event":"economy_spend","params":{"economy_spend_position":"popup_spin",
                  "economy_spend_type":"coin","economy_spend_value":500}})"));
    // The name alone is checked here; the parameters of this event are covered by the
    // LogPopupUnlockItemSpend row of the table above.
    EXPECT_EQ(analytics->events[1].name, "spend_virtual_currency");
}

TEST_F(AnalyticsTest, ConsoleLinesFollowTheForm) {
    logger.LogEvent("popup_show_store");
    logger.LogEvent("start_spin", "action_type", "free");
    logger.LogEvent("a", "x", 1, "y", 2);  // this form writes nothing
    logger.LogEvent("b", "p", "v", "q", "w", "n", 3);
    // Four calls but three lines: comparing the whole list also proves that the two-number form
    // stayed silent. Each line is the event name followed by one "name: value" row for each
    // parameter.
    EXPECT_EQ(Lines(), (std::vector<std::string>{"eventname: popup_show_store",
                                                 "eventname: start_spin\naction_type: free",
                                                 "eventname: b\np: v\nq: w\nn: 3"}));
}

TEST_F(AnalyticsTest, AttributionErrorsAreSwallowed) {
    // A failing attribution service must not disturb the game. The second send shows that the
    // logger still works after the failure, and the list holds that event alone because the one
    // that threw was not recorded.
    attribution->throwOnSend = true;
    EXPECT_NO_THROW(logger.SendAttributionEvent("campaign_session_1"));
    attribution->throwOnSend = false;
    logger.SendAttributionEvent("campaign_ad_view_inter_5");
    EXPECT_EQ(attribution->events, (std::vector<std::string>{"campaign_ad_view_inter_5"}));
}

TEST(AnalyticsMilestoneTest, CountsThatSendEvents) {
    // The range runs past both ends of the rules. 0 and 55 divide by 5 but are outside 5 to 50, so
    // they are no milestones, and 35 is a multiple of 7 but not a campaign day.
    for (int n = 0; n <= 60; ++n) {
        EXPECT_EQ(KZ_AnalyticsEventManager::IsAdCountMilestone(n), n >= 5 && n <= 50 && n % 5 == 0)
            << n;
        EXPECT_EQ(KZ_AnalyticsEventManager::IsAttributionAdCount(n), n == 5 || n == 30) << n;
        bool day = n == 1 || n == 7 || n == 14 || n == 21 || n == 28;
        EXPECT_EQ(KZ_AnalyticsEventManager::IsCampaignDay(n), day) << n;
    }
}

std::vector<Json> ReadLines(const std::filesystem::path& file) {
    std::vector<Json> out;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        // With exceptions switched off, a bad line comes back as a discarded value. It is reported
        // and still stored, so the count and the indexes used by the callers keep matching the
        // file. A file that cannot be opened gives an empty list, which the callers catch by
        // checking the size.
        Json j = Json::parse(line, nullptr, false);
        EXPECT_FALSE(j.is_discarded()) << "not a JSON line: " << line;
        out.push_back(j);
    }
    return out;
}

TEST_F(AnalyticsTest, SandboxesWriteOneJsonLinePerEventToTheDataFolder) {
    ds::GameServices& s = ds::GameServices::Get();
    // The real sandboxes replace the fakes here. Both write to the same file in the data folder,
    // so the lines of the two sinks appear in the order of the calls below.
    s.analytics = std::make_shared<ds::SandboxAnalyticsService>();
    s.attribution = std::make_shared<ds::SandboxAttributionService>();

    double before = ds::AnalyticsJournal::Now();
    logger.LogRateSubmit(4);
    logger.LogBattleComplete(true, 9, 8);
    logger.LogPaidAdImpression(2500, "EUR", "precise", "u", "n");
    logger.SendAttributionEvent("campaign_day7");
    s.attribution->ReportAdRevenue(
        {"Adapter", "network", 0.25, "USD", {{"ad_type", std::string("banner")}}});
    // 0xC3 opens a two-byte UTF-8 character whose second byte is missing. The JSON library throws
    // on such text by default when it writes, so the journal has to cope with it: the event must
    // still produce a readable line, the sixth. How the broken byte comes out is left open.
    logger.LogEvent("bad_text", "name", std::string("caf\xC3"));  // broken UTF-8 from a caller

    std::vector<Json> lines = ReadLines(dir() / "analytics.jsonl");
    ASSERT_EQ(lines.size(), 6u);
    for (const Json& l : lines) {
        ASSERT_TRUE(l["t"].is_number_float());
        // The slack of 1 absorbs small differences between the two clock readings.
        EXPECT_GE(l["t"].get<double>(), before - 1);
    }
    EXPECT_EQ(lines[0]["sink"], "analytics");
    EXPECT_EQ(lines[0]["event"], "rate_submit");
    // Needed beside the next check, because 4.0 would compare equal to 4.
    EXPECT_TRUE(lines[0]["params"]["rate_star"].is_number_integer());
    EXPECT_EQ(lines[0]["params"]["rate_star"], 4);
    EXPECT_EQ(lines[1]["params"],
              Json::parse(R"({"battle_result":"True","your_score":"9","bot_score":"8"})"));
    // 2500 micros divided by a million is 0.0025.
    EXPECT_DOUBLE_EQ(lines[2]["params"]["value"].get<double>(), 0.0025);
    // The time is copied from the line itself, so everything else can be compared as a whole and
    // an unexpected extra key would fail.
    EXPECT_EQ(lines[3], (Json{{"t", lines[3]["t"]},
                              {"sink", "attribution"},
                              {"event", "campaign_day7"},
                              {"params", Json::object()}}));
    EXPECT_EQ(lines[4]["event"], "ad_revenue");
    EXPECT_EQ(lines[4]["params"]["ad_type"], "banner");
    EXPECT_EQ(lines[5]["event"], "bad_text");

    // Each line goes to the console too while the logger is on.
    EXPECT_EQ(LinesWith("[analytics] {").size(), 4u);
    // The four analytics lines are the three Log calls and bad_text; the two attribution lines are
    // campaign_day7 and the revenue report. Together they make the six lines of the file.
    EXPECT_EQ(LinesWith("[attribution] {").size(), 2u);
}

TEST_F(AnalyticsTest, LinesFromManyThreadsStayWhole) {
    auto file = dir() / "threads.jsonl";
    ds::SandboxAnalyticsService service(file);
    constexpr int kThreads = 4, kEach = 150;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // t is captured by value because the loop goes on changing it while the thread runs. The
        // service is captured by reference, which holds because the threads are joined before it
        // goes away. The 300 characters of padding make the lines long, so writes that cut into
        // each other would show up as broken JSON.
        threads.emplace_back([&service, t] {
            for (int i = 0; i < kEach; ++i) {
                service.LogEvent("paid_ad_impression", {{"thread", int64_t{t}},
                                                        {"index", int64_t{i}},
                                                        {"padding", std::string(300, 'x')}});
            }
        });
    }
    // The file is read after the joins, when no writer is left; 4 threads of 150 events must give
    // 600 lines.
    for (std::thread& t : threads) t.join();
    std::vector<Json> lines = ReadLines(file);
    ASSERT_EQ(lines.size(), static_cast<size_t>(kThreads * kEach));
    std::vector<int> next(kThreads, 0);
    for (const Json& l : lines) {
        int t = l["params"]["thread"];
        // Lines of different threads may mix freely, but each thread's own indexes must run 0, 1,
        // 2 and so on. Together with the total, this rules out lost, repeated and reordered lines.
        EXPECT_EQ(l["params"]["index"].get<int>(), next[t]++) << "thread " << t;
    }
}

TEST_F(AnalyticsTest, UnwritableJournalIsOneErrorLine) {
    // The parent folder does not exist, so the file cannot be opened. Building the service and
    // logging one event must report that once between them, and must not throw.
    ds::SandboxAnalyticsService service(dir() / "missing-folder" / "analytics.jsonl");
    service.LogEvent("rate_show", {});
    EXPECT_EQ(LinesWith("analytics: cannot open").size(), 1u);
}

}  // namespace
