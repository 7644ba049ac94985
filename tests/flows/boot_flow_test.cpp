// The start of the real game, the way a player meets it: start-up → splash (consent on a first
// run, the launch ad, the loading popup) → the daily check → the main screen, over two runs on
// one data folder.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/device/Device.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Text.h"
#include "support/GameHarness.h"

namespace {

class BootFlow : public ::testing::Test {
  protected:
    void SetUp() override { dir = ds::test::MakeTempDir("ds-boot-flow"); }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    // Runs the game binary on `dir` with `args`; its exit code.
    int RunGame(const std::string& args) {
        std::string cmd = std::string(DS_GAME_EXECUTABLE) + " --headless --fast --data-dir " +
                          (dir / "data").string() + " " + args + " > " +
                          (dir / "out.txt").string() + " 2>&1";
        int status = std::system(cmd.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string Journal() const {
        std::ifstream in(dir / "data" / "analytics.jsonl");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // The journal lines of `event` (exact name).
    std::vector<std::string> Events(const std::string& event) const {
        std::vector<std::string> out;
        std::istringstream lines(Journal());
        for (std::string line; std::getline(lines, line);)
            if (line.find("\"event\":\"" + event + "\"") != std::string::npos) out.push_back(line);
        return out;
    }
    int Pref(const std::string& key) const {
        ds::PrefsStore prefs(dir / "data" / "prefs.sqlite");
        return prefs.GetInt(key, -1);
    }

    std::filesystem::path dir;
};

// Ten seconds of a game, twice on the same day. The sandbox's launch ad closes by itself
// here, as a player would close it; its dismissal starts the game.
TEST_F(BootFlow, TwoRunsOnOneDayEachResetAndCount) {
    {
        // A player who answered the consent dialog before: ads run from the launch on.
        std::filesystem::create_directories(dir / "data");
        ds::PrefsStore prefs(dir / "data" / "prefs.sqlite");
        prefs.SetInt("keyAcceptedGDPR", 1);
    }
    std::string shot = (dir / "s.png").string();
    ASSERT_EQ(RunGame("--ads autoclose=1 --seconds 10 --screenshot " + shot), 0);
    EXPECT_GT(std::filesystem::file_size(shot), 1000u);
    auto active = Events("user_active");
    ASSERT_EQ(active.size(), 1u) << Journal();
    EXPECT_NE(active[0].find("\"day\":0"), std::string::npos) << active[0];
    EXPECT_EQ(Events("campaign_session_1").size(), 1u);
    EXPECT_NE(Events("campaign_session_1")[0].find("\"sink\":\"attribution\""), std::string::npos);
    EXPECT_TRUE(Events("campaign_day0").empty());
    EXPECT_EQ(Pref("keyUserSession"), 2);
    EXPECT_EQ(Pref("keyUserActiveDay"), 1);

    // No sign-in happened, so the same day resets again. (Without ads: the launch ad's load
    // fails in the splash scene, which starts the game at once.)
    ASSERT_EQ(RunGame("--ads fill=0 --seconds 5"), 0);
    active = Events("user_active");
    ASSERT_EQ(active.size(), 2u);
    EXPECT_NE(active[1].find("\"day\":1"), std::string::npos) << active[1];
    EXPECT_EQ(Events("campaign_day1").size(), 2u) << "to analytics and to attribution";
    EXPECT_EQ(Events("campaign_session_2").size(), 1u);
    EXPECT_EQ(Pref("keyUserSession"), 3);
    EXPECT_EQ(Pref("keyUserActiveDay"), 2);
}

// The consent dialog of a first run, played with taps; no ads, so nothing covers it.
TEST_F(BootFlow, ConsentIsAskedOnceAndTheGameStaysSilentUntilIt) {
    std::vector<std::string> flags = {"--data-dir", (dir / "data").string(), "--ads", "fill=0"};
    {
        ds::test::GameHarness game(flags);
        ASSERT_TRUE(game.ok()) << game.error();
        ASSERT_TRUE(game.WaitActive("ConsentDialog/GDPR", 2));
        EXPECT_TRUE(ds::Audio::Get().IsMuted());
        ASSERT_TRUE(game.Tap("ConsentDialog/GDPR/Panel/OK"));  // not usable before the tick
        game.Wait(0.2);
        EXPECT_TRUE(game.WaitActive("ConsentDialog/GDPR", 0.1));
        EXPECT_TRUE(ds::Audio::Get().IsMuted());
        ASSERT_TRUE(game.Tap("ConsentDialog/GDPR/Panel/Check"));
        EXPECT_TRUE(ds::Audio::Get().IsMuted());
        ASSERT_TRUE(game.Tap("ConsentDialog/GDPR/Panel/OK"));
        game.Wait(0.2);
        EXPECT_FALSE(ds::Audio::Get().IsMuted());
        EXPECT_EQ(ds::Engine::Get().scenes().FindView("ConsentDialog"), nullptr);

        // The ad fails to load in the splash scene, which starts the game at once.
        ASSERT_TRUE(game.WaitActive("Canvas/Profile/Name", 6));
        EXPECT_EQ(ds::Engine::Get().scenes().GetActiveScene()->buildIndex(), 6);
        EXPECT_EQ(game.Pref("keyAcceptedGDPR"), "keyAcceptedGDPR=1");
    }
    ds::test::GameHarness again(flags);
    ASSERT_TRUE(again.ok()) << again.error();
    again.Wait(1);
    EXPECT_FALSE(again.WaitActive("ConsentDialog/GDPR", 0.1));
    EXPECT_FALSE(ds::Audio::Get().IsMuted());
    EXPECT_TRUE(again.WaitActive("Canvas/Profile/Name", 6));
}

// A first start on a German device: the consent dialog speaks the language the game will run
// in, which the remote localisation switch decides (the desktop "server" is remote_config.json;
// without it the fetch fails and the switch stays off).
TEST_F(BootFlow, TheConsentDialogSpeaksTheGamesLanguageByTheRemoteSwitch) {
    struct Case {
        const char* remoteConfig;  // nullptr: no file
        const char* titleAfterName;
        const char* storedLanguage;
    } cases[] = {
        {R"({"is_enable_localize": "1"})", " – Datenschutz", "keySelectedLanguageIndex=6"},
        {R"({"is_enable_localize": "0"})", " GDPR", "keySelectedLanguageIndex"},
        {nullptr, " GDPR", "keySelectedLanguageIndex"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.remoteConfig ? c.remoteConfig : "no remote file");
        std::filesystem::remove_all(dir / "data");
        std::filesystem::create_directories(dir / "data");
        if (c.remoteConfig) std::ofstream(dir / "data" / "remote_config.json") << c.remoteConfig;
        ds::test::GameHarness game(
            {"--data-dir", (dir / "data").string(), "--ads", "fill=0", "--lang", "de"});
        ASSERT_TRUE(game.ok()) << game.error();
        ASSERT_TRUE(game.WaitActive("ConsentDialog/GDPR", 2));
        // The remote answer comes from a worker thread: wait for it in real time too.
        auto answered = [this] {
            return Journal().find("\"event\":\"remote_config_") != std::string::npos;
        };
        for (int i = 0; i < 400 && !answered(); ++i) {
            game.Wait(0.05);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ASSERT_TRUE(answered());
        game.Wait(0.1);
        ds::View* title =
            ds::Engine::Get().scenes().FindView("ConsentDialog/GDPR/Panel/Ribbon/Title");
        ASSERT_NE(title, nullptr);
        ASSERT_NE(title->GetComponent<ds::Text>(), nullptr);
        EXPECT_EQ(title->GetComponent<ds::Text>()->text(),
                  ds::Application::productName() + c.titleAfterName);
        // The game goes on once the dialog is answered and then loads the same language.
        ASSERT_TRUE(game.AcceptConsent());
        ASSERT_TRUE(game.WaitActive("Canvas/Profile/Name", 6));
        game.Wait(1.5);
        EXPECT_EQ(game.Pref("keySelectedLanguageIndex"), c.storedLanguage);
    }
}

}  // namespace
