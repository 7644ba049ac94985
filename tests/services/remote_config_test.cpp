// The remote configuration controller: the platform check, the fetch, the apply order, the
// preference cache, the fall-backs of a failed fetch, and the values it refuses.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>

#include "ServicesTestEnv.h"
#include "core/KZ_GameData.h"
#include "core/KZ_Keyname.h"
#include "core/KZ_ServiceData.h"
#include "core/RemoteConfigData.h"
#include "platform/prefs/PrefsStore.h"
#include "services/KZ_AnalyticsEventManager.h"
#include "services/KZ_RemoteConfigController.h"

namespace {

using services_test::ServicesTestEnv;
using Values = std::map<std::string, std::string>;

class RemoteConfigTest : public ServicesTestEnv {
  protected:
    // The controller goes while the fakes from the base class are still set up. The targets are
    // static and may hold lambdas that refer to locals of the finished test, so they are emptied
    // here.
    void TearDown() override {
        controller.reset();
        KZ_RemoteConfigController::targets() = {};
        ServicesTestEnv::TearDown();
    }

    // Creates the controller (the fake platform check answers at once) and ends its fetch.
    void Run(bool taskCompleted, bool succeeded, const Values& server = {}) {
        // Has to be set before CompleteFetch, which lets the controller read these values.
        remote->serverValues = server;
        controller = std::make_unique<KZ_RemoteConfigController>(asset, &logger);
        // An ASSERT inside this helper leaves only Run, not the calling test, so after a failure
        // here the test's own checks still run and may fail as well.
        ASSERT_EQ(remote->heldFetches.size(), 1u);
        EXPECT_EQ(remote->lastCacheAge, 0);
        remote->CompleteFetch(taskCompleted, succeeded);
        EXPECT_FALSE(controller->appliedOnce) << "the apply step waits for the dispatcher";
        Drain();
        ASSERT_TRUE(controller->appliedOnce);
    }

    std::string Cached(const std::string& key) {
        return ds::PrefsStore::Default().GetString(key, "<none>");
    }

    RemoteConfigData asset;
    KZ_AnalyticsEventManager logger;
    std::unique_ptr<KZ_RemoteConfigController> controller;
};

TEST_F(RemoteConfigTest, SuccessfulFetchAppliesEveryKeyAndCachesWhatItRead) {
    // Starts at a value the test does not send, so a setter that is never called shows up as -1.
    int countAdUnlock = -1;
    KZ_RemoteConfigController::targets().setCountAdUnlock = [&](int v) { countAdUnlock = v; };
    // inter_video_frequency and is_banner_bottom are left out on purpose; the checks below show
    // that the first is cached as empty text and the second is not cached at all.
    Run(true, true,
        {{"config_values", R"({"spin_price": 800})"},
         {"inter_frequency", "30"},
         {"first_time_show_inter_second", "45"},
         {"unlock_skin_ad_count", "5"},
         {"random_free_count", "7"},
         {"is_enable_localize", "1"},
         {"enable_popup_tip_inter", "0"}});

    KZ_ConfigValues expected;
    expected.spin_price = 800;
    EXPECT_EQ(controller->configValues, expected);
    EXPECT_EQ(asset.interTimestep, 30);
    EXPECT_EQ(asset.interFirstShowSecond, 45);
    EXPECT_EQ(asset.interVideoTimestep, 20) << "undefined remotely: unchanged";
    EXPECT_EQ(countAdUnlock, 5);
    EXPECT_EQ(controller->maxFreeRandomCount, 7);
    EXPECT_EQ(KZ_GameData::randomFreeCount(), 7) << "first device: the stored count follows";
    EXPECT_TRUE(controller->isEnableLocalize);
    EXPECT_FALSE(controller->enablePopupTipInter);
    EXPECT_TRUE(controller->isBannerBottom);
    EXPECT_TRUE(controller->isInitialized);

    // The cache holds the text as received and not the parsed record, so a later failed fetch
    // reads it the same way as a server answer.
    EXPECT_EQ(Cached("config_values"), R"({"spin_price": 800})");
    EXPECT_EQ(Cached("inter_frequency"), "30");
    EXPECT_EQ(Cached("inter_video_frequency"), "") << "a missing key caches empty text";
    EXPECT_EQ(Cached("random_free_count"), "7");
    EXPECT_EQ(Cached("is_banner_bottom"), "<none>") << "never read, never cached";

    EXPECT_EQ(analytics->Count("remote_config_success"), 1);
    EXPECT_EQ(analytics->Count("remote_config_failed"), 0);
    EXPECT_EQ(analytics->Count("campaign_first_open"), 1);
    EXPECT_TRUE(KZ_ServiceData::playedGame());
}

TEST_F(RemoteConfigTest, FailedFetchAppliesTheCachedTextAndCachesNothingNew) {
    ds::PrefsStore& prefs = ds::PrefsStore::Default();
    prefs.SetString("config_values", R"({"wish_price": 900, "rewarded_inter_percent": 40})");
    prefs.SetString("inter_frequency", "45");
    prefs.SetString("unlock_skin_ad_count", "4");
    prefs.SetString("inter_video_frequency", "");  // a key the last good fetch lacked
    // The server has a value ready, but since the fetch fails neither the target nor the cache may
    // take the 99.
    remote->serverValues = {{"inter_frequency", "99"}};

    // The task completes but reports no success, which is a different path from the (false, false)
    // of an offline launch.
    Run(true, false);

    EXPECT_EQ(controller->configValues.wish_price, 900);
    EXPECT_EQ(controller->configValues.rewarded_inter_percent, 40);
    EXPECT_EQ(asset.interTimestep, 45);
    EXPECT_EQ(asset.interVideoTimestep, 20) << "empty cached text does not parse: unchanged";
    EXPECT_EQ(controller->countAdUnlock, 4);
    EXPECT_EQ(analytics->Count("remote_config_failed"), 1);
    EXPECT_EQ(analytics->Count("remote_config_success"), 0);
    EXPECT_EQ(remote->activations, 0);
    // This key was not cached beforehand. A failed fetch works with the default for it, but must
    // not write that default into the preferences.
    EXPECT_FALSE(prefs.HasKey("random_free_count"));
    EXPECT_EQ(prefs.GetString("inter_frequency"), "45");
}

TEST_F(RemoteConfigTest, FirstLaunchOfflineRunsOnBuiltInDefaults) {
    // Starts as false, so the later true proves that the setter was called with the built-in
    // default.
    bool tip = false;
    KZ_RemoteConfigController::targets().setEnablePopupTipInter = [&](bool v) { tip = v; };
    Run(false, false);

    EXPECT_EQ(controller->configValues, KZ_ConfigValues{});
    EXPECT_EQ(asset.interTimestep, 20);
    EXPECT_EQ(asset.interFirstShowLevel, 3);
    // The target itself starts at 3, as the refused "-1" in the table below shows. The 2 therefore
    // comes from the failure default and not from an untouched field.
    EXPECT_EQ(controller->countAdUnlock, 2) << "the failure default of unlock_skin_ad_count";
    EXPECT_EQ(controller->maxFreeRandomCount, 3);
    EXPECT_FALSE(controller->isEnableLocalize);
    EXPECT_TRUE(tip);
    EXPECT_EQ(analytics->Count("remote_config_failed"), 1);
    EXPECT_EQ(LinesWith("Faild.").size(), 1u);
    // The defaults pass through without a refusal line. Lines().back() is evaluated only if this
    // check fails.
    EXPECT_TRUE(LinesWith("refused").empty()) << Lines().back();
}

TEST_F(RemoteConfigTest, StoredFreeRandomCountIsNotOverwritten) {
    // The player already has a stored count, so the remote value raises the maximum to 9 but
    // leaves the 1 alone. Without a stored count it would be copied, as the successful fetch above
    // shows.
    KZ_GameData::SetRandomFreeCount(1);
    Run(true, true, {{"random_free_count", "9"}});
    EXPECT_EQ(controller->maxFreeRandomCount, 9);
    EXPECT_EQ(KZ_GameData::randomFreeCount(), 1);
}

TEST_F(RemoteConfigTest, UnavailablePlatformFetchesNothingAndLogsNothing) {
    // Must be set before the controller is made, because the platform check is answered during
    // construction. Run() cannot be used here, since it insists on a held fetch.
    analytics->status = ds::DependencyStatus::UnavailableMissing;
    controller = std::make_unique<KZ_RemoteConfigController>(asset, &logger);
    Drain();
    EXPECT_TRUE(remote->heldFetches.empty());
    EXPECT_FALSE(controller->isInitialized);
    EXPECT_FALSE(controller->appliedOnce);
    EXPECT_TRUE(analytics->events.empty());
    EXPECT_FALSE(KZ_ServiceData::playedGame());
    EXPECT_EQ(LinesWith("UnavailableMissing").size(), 1u);
    EXPECT_TRUE(push->tokens.empty());
}

TEST_F(RemoteConfigTest, FirstOpenIsLoggedOncePerInstallation) {
    Run(true, true);
    // The preferences and the analytics fake live on across both runs, so the total of 1 means the
    // stored mark held back the second event.
    controller.reset();
    Run(true, true);
    EXPECT_EQ(analytics->Count("campaign_first_open"), 1);
}

TEST_F(RemoteConfigTest, PushNotificationsBecomeConsoleLines) {
    Run(true, true);
    ASSERT_EQ(push->tokens.size(), 1u);
    // The fake keeps the callbacks registered with it, and calling them plays the part of the push
    // service.
    push->tokens[0]("tok-123");
    push->messages[0]("studio");
    EXPECT_EQ(LinesWith("Received Registration Token: tok-123").size(), 1u);
    EXPECT_EQ(LinesWith("Received a new message from: studio").size(), 1u);
}

TEST_F(RemoteConfigTest, ControllerGoneBeforeItsAnswersIsHarmless) {
    controller = std::make_unique<KZ_RemoteConfigController>(asset, &logger);
    remote->serverValues = {{"inter_frequency", "30"}};
    // The apply step is already queued when the controller is destroyed, so it runs in Drain()
    // without an owner. It must then do nothing: interTimestep stays at 20 and does not become 30.
    remote->CompleteFetch(true, true);  // apply step queued
    controller.reset();
    Drain();
    EXPECT_EQ(asset.interTimestep, 20);
}

// One remote value per row: what the target ends as and whether a refusal line names the key.
struct SingleKeyCase {
    const char* key;
    const char* value;
    // For the on/off keys this is 1 or 0, matching what Target returns.
    int expected;
    bool refused;
};

void PrintTo(const SingleKeyCase& c, std::ostream* os) {
    *os << c.key << "=\"" << c.value << "\"";
}

// RemoteConfigTest already brings GoogleTest's Test class with it, so only the parameter interface
// is added; TestWithParam would bring in a second Test base.
class RemoteSingleKeyTest : public RemoteConfigTest,
                            public ::testing::WithParamInterface<SingleKeyCase> {};

// Finds the field that each key ends up in. A table row with a new key needs a branch here,
// otherwise the test fails with "no target for".
int Target(const KZ_RemoteConfigController& c, const RemoteConfigData& a, const std::string& key) {
    if (key == "inter_frequency") return a.interTimestep;
    if (key == "inter_video_frequency") return a.interVideoTimestep;
    if (key == "first_time_show_inter_second") return a.interFirstShowSecond;
    if (key == "first_time_show_inter_level") return a.interFirstShowLevel;
    if (key == "unlock_skin_ad_count") return c.countAdUnlock;
    if (key == "random_free_count") return c.maxFreeRandomCount;
    if (key == "is_enable_localize") return c.isEnableLocalize ? 1 : 0;
    if (key == "enable_popup_tip_inter") return c.enablePopupTipInter ? 1 : 0;
    ADD_FAILURE() << "no target for " << key;
    return -1;
}

TEST_P(RemoteSingleKeyTest, RefusesWhatDoesNotFitAndKeepsTheTarget) {
    const SingleKeyCase& c = GetParam();
    // Only one key is sent. The others are missing and must not produce refusal lines, or the
    // counts below would not hold.
    Run(true, true, {{c.key, c.value}});
    EXPECT_EQ(Target(*controller, asset, c.key), c.expected);
    std::vector<std::string> refusals = LinesWith("refused");
    if (c.refused) {
        ASSERT_EQ(refusals.size(), 1u);
        EXPECT_NE(refusals[0].find(c.key), std::string::npos) << refusals[0];
    } else {
        EXPECT_TRUE(refusals.empty()) << refusals[0];
    }
}

// Spaces around the number and a leading plus are accepted, so " +30 " gives 30; trailing letters
// and fractions are not. Limits differ by key: unlock_skin_ad_count takes 0, while 99999999 is too
// much for inter_video_frequency. For is_enable_localize "2" is a readable number and simply means
// off, without a refusal, whereas "yes" is refused and leaves the target as it was.
INSTANTIATE_TEST_SUITE_P(
    Values, RemoteSingleKeyTest,
    ::testing::Values(SingleKeyCase{"inter_frequency", "30", 30, false},
                      SingleKeyCase{"inter_frequency", " +30 ", 30, false},
                      SingleKeyCase{"inter_frequency", "-5", 20, true},
                      SingleKeyCase{"inter_frequency", "abc", 20, true},
                      SingleKeyCase{"inter_frequency", "12.5", 20, true},
                      SingleKeyCase{"inter_frequency", "30s", 20, true},
                      SingleKeyCase{"inter_frequency", "+-3", 20, true},
                      SingleKeyCase{"inter_video_frequency", "86401", 86401, false},
                      SingleKeyCase{"inter_video_frequency", "99999999", 20, true},
                      SingleKeyCase{"first_time_show_inter_second", "99999999999", 20, true},
                      SingleKeyCase{"first_time_show_inter_level", "100001", 3, true},
                      SingleKeyCase{"unlock_skin_ad_count", "0", 0, false},
                      SingleKeyCase{"unlock_skin_ad_count", "-1", 3, true},
                      SingleKeyCase{"unlock_skin_ad_count", "1", 1, false},
                      SingleKeyCase{"random_free_count", "-1", 3, true},
                      SingleKeyCase{"is_enable_localize", "2", 0, false},
                      SingleKeyCase{"is_enable_localize", "yes", 0, true},
                      SingleKeyCase{"enable_popup_tip_inter", "1", 1, false}));

TEST_F(RemoteConfigTest, EachRefusedConfigValuesMemberGetsItsOwnLine) {
    Run(true, true,
        {{"config_values",
          R"({"rewarded_inter_percent": "x", "spin_percent": [1, 2, 3], "wish_price": 650})"}});
    // The two bad members stay at their defaults while wish_price, which comes after them in the
    // text, is still taken.
    EXPECT_EQ(controller->configValues.rewarded_inter_percent, 0);
    EXPECT_EQ(controller->configValues.spin_percent, KZ_ConfigValues{}.spin_percent);
    EXPECT_EQ(controller->configValues.wish_price, 650);
    std::vector<std::string> refusals = LinesWith("refused");
    ASSERT_EQ(refusals.size(), 2u);
    EXPECT_NE(refusals[0].find("config_values.rewarded_inter_percent"), std::string::npos);
    EXPECT_NE(refusals[1].find("config_values.spin_percent"), std::string::npos);
}

TEST_F(RemoteConfigTest, UnreadableConfigValuesKeepTheCurrentRecord) {
    // The cached text is there to show that it is not used: after a successful fetch an unreadable
    // record leaves the controller's current one in place, so spin_price does not become 700.
    ds::PrefsStore::Default().SetString("config_values", R"({"spin_price": 700})");
    Run(true, true, {{"config_values", "[not json"}});
    EXPECT_EQ(controller->configValues, KZ_ConfigValues{});
    // The opening bracket in the search text picks out the line about the whole record; lines
    // about single members have a dot and the member name there.
    EXPECT_EQ(LinesWith("refused config_values (").size(), 1u);
    EXPECT_EQ(asset.interTimestep, 20);
    EXPECT_EQ(analytics->Count("remote_config_success"), 1) << "the single keys still ran";
}

TEST(RemoteConfigParseTest, IntegersLikeTheServerWritesThem) {
    struct Case {
        const char* text;
        bool ok;
        int value;
    };
    // 2147483647 is the largest 32-bit int, and one more is refused instead of wrapping round. The
    // whole text must be a number, so "1 2", "0x10" and "1e3" fail, a sign needs a digit after it,
    // and digits outside ASCII do not count.
    const Case cases[] = {
        {"0", true, 0},           {"42", true, 42},   {" 7\t", true, 7},
        {"-12", true, -12},       {"+3", true, 3},    {"2147483647", true, 2147483647},
        {"2147483648", false, 0}, {"", false, 0},     {"  ", false, 0},
        {"1 2", false, 0},        {"0x10", false, 0}, {"1e3", false, 0},
        {"-", false, 0},          {"++1", false, 0},  {"٣", false, 0}};
    for (const Case& c : cases) {
        int v = -99;
        // The output is compared only after a success, so the test promises nothing about `v` when
        // parsing fails.
        EXPECT_EQ(KZ_RemoteConfigController::ParseInt(c.text, v), c.ok) << "'" << c.text << "'";
        if (c.ok) {
            EXPECT_EQ(v, c.value) << c.text;
        }
    }
    float f = 0;
    EXPECT_TRUE(KZ_RemoteConfigController::ParseFloat(" 2.5 ", f));
    EXPECT_FLOAT_EQ(f, 2.5f);
    // "nan" is refused although many float parsers accept it. 1e99 is refused because a float ends
    // near 3.4e38.
    EXPECT_FALSE(KZ_RemoteConfigController::ParseFloat("nan", f));
    EXPECT_FALSE(KZ_RemoteConfigController::ParseFloat("1e99", f));
}

}  // namespace
