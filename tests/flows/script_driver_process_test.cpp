// Runs the real game binary headless with a script, the way CI and developers drive it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <string>

#include "platform/paint/PaintKit.h"
#include "platform/paint/PaintPage.h"
#include "platform/render/Png.h"
#include "support/GameHarness.h"

namespace {

// These tests start the game as a child process and judge it from outside, by its exit code, its
// printed text and the files it leaves behind. RunGame takes one argument string and returns the
// code and output together. The fixture supplies a temporary folder for the script, the game's
// data folder and the pictures, and removes it afterwards. Three exit codes are told apart: 0 for
// a completed run, 1 for a script that failed and 2 for a flag that was refused.
struct GameRun {
    int exitCode = -1;
    std::string out;
};

GameRun RunGame(const std::string& args) {
    // The redirect puts stderr into the same pipe, so a message is found whichever stream carried
    // it. A shell splits this string, so arguments are separated by plain spaces.
    std::string cmd = std::string(DS_GAME_EXECUTABLE) + " " + args + " 2>&1";
    GameRun r;
    FILE* p = popen(cmd.c_str(), "r");
    // The result still holds -1 here, a code none of the tests accept, so a failed start shows up
    // as a wrong exit code.
    if (!p) return r;
    std::array<char, 4096> buf{};
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
    // pclose waits for the child and returns a wait status, not the exit code itself. The loop
    // above has read to end of file first, so the child is not left blocked on a full pipe.
    int st = pclose(p);
    // A game killed by a signal has no exit code and is reported as -1, which keeps a crash apart
    // from the codes 0, 1 and 2.
    r.exitCode = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

class ScriptProcess : public ::testing::Test {
  protected:
    void SetUp() override { dir = ds::test::MakeTempDir("ds-script"); }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string Script(const std::string& body) {
        auto f = dir / "s.txt";
        // The unnamed stream closes at the end of this statement, so the text is on disk before
        // the game opens it. Each call overwrites the same s.txt.
        std::ofstream(f) << body;
        return f.string();
    }
    std::filesystem::path dir;
};

TEST_F(ScriptProcess, PrefsRoundTripShotAndDumpThenQuit) {
    auto shot = (dir / "shot.png").string();
    auto dump = (dir / "tree.json").string();
    // The name with a space checks that a string value runs to the end of its line. The
    // expect-pref lines stop the script if a value did not come back, which would turn the exit
    // code to 1.
    auto script = Script(
        "# a small session\n"
        "wait 0.2\n"
        "pref keyNothing\n"
        "set-pref keyCoin int 250\n"
        "expect-pref keyCoin 250\n"
        "set-pref keyName string Mai Anh\n"
        "expect-pref keyName Mai Anh\n"
        "pref keyCoin\n"
        "wait-active Canvas/Card/Title 2\n"
        "shot " +
        shot +
        "\n"
        "dump " +
        dump +
        "\n"
        "quit\n");
    GameRun r =
        RunGame("--headless --fast --data-dir " + (dir / "data").string() + " --script " + script);
    EXPECT_EQ(r.exitCode, 0) << r.out;
    // An unset pref prints its bare key. The newline in the searched text matters, as
    // "keyNothing=" would not match it.
    EXPECT_NE(r.out.find("keyNothing\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("keyCoin=250\n"), std::string::npos) << r.out;
    EXPECT_TRUE(std::filesystem::file_size(shot) > 100);
    std::ifstream d(dump);
    std::string tree((std::istreambuf_iterator<char>(d)), {});
    EXPECT_NE(tree.find("\"Canvas/Card/Title\""), std::string::npos);
    EXPECT_NE(tree.find("\"Text\""), std::string::npos);
}

TEST_F(ScriptProcess, FailuresExitNonZeroWithOneClearLine) {
    struct Case {
        const char* script;
        const char* says;
    } cases[] = {
        {"expect-pref keyCoin 5\n", "expected keyCoin=5, found keyCoin absent"},
        {"tap Canvas/NoSuchButton\n", "no view at 'Canvas/NoSuchButton'"},
        {"wait-active Canvas/Never 0.3\n", "did not become active"},
        {"jump high\n", "unknown verb 'jump'"},
    };
    // All cases share one data folder. The first needs keyCoin to be absent, which holds because
    // the folder is new and none of these scripts sets it.
    for (auto& c : cases) {
        GameRun r = RunGame("--headless --fast --data-dir " + (dir / "data").string() +
                            " --script " + Script(c.script));
        EXPECT_EQ(r.exitCode, 1) << c.script << r.out;
        EXPECT_NE(r.out.find(c.says), std::string::npos) << c.script << r.out;
        EXPECT_NE(r.out.find("script line 1"), std::string::npos) << r.out;
    }
}

TEST_F(ScriptProcess, BadFlagsAreRefusedWithUsageHint) {
    GameRun r = RunGame("--headless --device watch");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.out.find("--device"), std::string::npos);
    GameRun h = RunGame("--help");
    EXPECT_EQ(h.exitCode, 0);
    EXPECT_NE(h.out.find("--screenshot"), std::string::npos);
}

TEST_F(ScriptProcess, SecondsAndScreenshotWritePicture) {
    auto shot = (dir / "x.png").string();
    GameRun r = RunGame("--headless --fast --seconds 2 --data-dir " + (dir / "data").string() +
                        " --screenshot " + shot);
    EXPECT_EQ(r.exitCode, 0) << r.out;
    // This has to stop the test, because file_size throws when the file does not exist.
    ASSERT_TRUE(std::filesystem::exists(shot));
    EXPECT_GT(std::filesystem::file_size(shot), 1000u);
}

TEST_F(ScriptProcess, RenderDollDrawsThePaintedDressFromTheDataFoldersPages) {
    // A page of design dress_a painted pink all over, where the game keeps pages.
    std::filesystem::path saves = dir / "data" / "Saves";
    std::filesystem::create_directories(saves);
    ds::PaintPage page;
    ds::LineConfig fill;
    fill.brush.kind = ds::BrushKind::Fill;
    fill.color = ds::Color::Hex(0xFF5FA2);
    page.Fill({10, 10}, fill);
    ASSERT_TRUE(ds::PaintKit::SavePage(page, saves / "dress_a0.jpg", dir / "icon.png"));
    // The page path is named in the doll's JSON, so the page must already be saved. This stream
    // too closes at the end of its statement, before the game starts.
    std::ofstream(dir / "doll.json")
        << R"({"characterId": 3, "listSelectedItemId": [0, 0, -1, 0, 0, 0, -1, 0, -1, 0, -1,)"
           R"( -1, -1, -1, -1, -1, -1, -1], "hairR": 1, "hairG": 1, "hairB": 1,)"
           R"( "paintImagePath": ")"
        << (saves / "dress_a0.jpg").string() << R"(", "iconImageName": "dress_a"})";
    std::string out = (dir / "doll.png").string();
    GameRun r = RunGame("--data-dir " + (dir / "data").string() + " --render-doll " +
                        (dir / "doll.json").string() + " " + out);
    ASSERT_EQ(r.exitCode, 0) << r.out;
    auto doll = ds::Png::Load(out);
    ASSERT_TRUE(doll);
    // The middle of the skirt (y down) is the page's pink, not the legs under it.
    const uint8_t* p = &doll->pixels[(static_cast<size_t>(1300) * doll->w + 512) * 4];
    // JPEG is lossy, so each channel may be off by 8: green 0x5F is 95 and passes from 87 to 103.
    EXPECT_NEAR(p[0], 0xFF, 8);
    EXPECT_NEAR(p[1], 0x5F, 8);
    EXPECT_NEAR(p[2], 0xA2, 8);
}

}  // namespace
