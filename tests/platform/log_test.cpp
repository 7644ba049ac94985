// The console logger's formatting, level switch and capture hook.
#include "platform/log/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace ds {
namespace {

// Doubled braces give literal ones, surplus arguments are dropped, and a lone brace is kept as
// text.
TEST(LogTest, FormatFillsPlaceholdersInOrder) {
    struct Case {
        std::string got, want;
    };
    const Case cases[] = {
        {Log::Format("loaded {} items from {}", 3, "a.json"), "loaded 3 items from a.json"},
        {Log::Format("{}{}", 'a', 2.5), "a2.5"},
        {Log::Format("braces {{}} and {}", 1), "braces {} and 1"},
        {Log::Format("missing {} and {}", 1), "missing 1 and {}"},  // visible, not dropped
        {Log::Format("extra {}", 1, 2), "extra 1"},
        {Log::Format("none"), "none"},
        {Log::Format("{", 1), "{"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(LogTest, OutsideTextReachesTheConsoleEscapedAndCut) {
    struct Case {
        std::string got, want;
    };
    // Control characters become \x and two hex digits for each byte, including the two-byte form
    // of U+009B, while other non-ASCII text passes unchanged. The limit counts bytes but cuts
    // between characters: with 3 bytes allowed, a second two-byte letter would end at byte 4, so
    // one is kept and 4 bytes are reported as left out.
    const Case cases[] = {
        {Log::Shown("plain ünïcode"), "plain ünïcode"},
        {Log::Shown("\x1b]0;owned\x07\x1b[2J"), "\\x1b]0;owned\\x07\\x1b[2J"},
        {Log::Shown("two\nlines\r"), "two\\x0alines\\x0d"},
        {Log::Shown("c1 \xc2\x9b"
                    "31m"),
         "c1 \\xc2\\x9b31m"},
        {Log::Shown(std::string(300, 'x'), 10), std::string(10, 'x') + "... (290 more bytes)"},
        {Log::Shown("ééé", 3), "é... (4 more bytes)"},  // never half a character
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.want);

    std::vector<std::string> lines;
    Log::SetSink([&](Log::Level, const std::string& line) { lines.push_back(line); });
    // One mebibyte of text with an escape sequence at its end, to exercise both the length cap and
    // the removal of raw escape bytes.
    Log::Error("value: " + std::string(1 << 20, 'v') + "\x1b[31m");
    Log::Info("event\nparam: 1");
    // The sink refers to a local vector, so it has to be removed before the vector goes out of
    // scope.
    Log::SetSink(nullptr);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_LE(lines[0].size(), Log::kMaxLineBytes + 40);
    EXPECT_EQ(lines[0].find('\x1b'), std::string::npos);
    EXPECT_EQ(lines[1], "event\nparam: 1") << "a message's own line breaks stay";
}

TEST(LogTest, SwitchedOffKeepsOnlyErrors) {
    std::vector<std::pair<Log::Level, std::string>> lines;
    Log::SetSink([&](Log::Level level, const std::string& line) {
        lines.push_back({level, line});
    });
    Log::SetEnabled(false);
    Log::Info("hidden");
    Log::Warn("hidden {}", 2);
    Log::Error("broken file {}", "a.png");
    // The switch is shared by the whole process, so it is turned back on for whatever runs next.
    Log::SetEnabled(true);
    Log::Info("shown {}", 1);
    Log::SetSink(nullptr);

    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0],
              (std::pair<Log::Level, std::string>{Log::Level::Error, "broken file a.png"}));
    EXPECT_EQ(lines[1], (std::pair<Log::Level, std::string>{Log::Level::Info, "shown 1"}));
}

// Lines from several threads arrive whole (the sink needs no lock of its own).
TEST(LogTest, ConcurrentLinesArriveWhole) {
    std::vector<std::string> lines;
    Log::SetSink([&](Log::Level, const std::string& line) { lines.push_back(line); });
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        // The thread number is captured by value because the loop variable changes while the
        // threads run.
        threads.emplace_back([t] {
            for (int i = 0; i < 200; ++i) Log::Info("thread {} line {}", t, i);
        });
    }
    // Joining first means no thread can still be calling the sink when it is removed and the lines
    // are read.
    for (std::thread& t : threads) t.join();
    Log::SetSink(nullptr);
    // Four threads with 200 lines each; unguarded appends to the vector could lose some.
    EXPECT_EQ(lines.size(), 800u);
    for (const std::string& line : lines) EXPECT_EQ(line.rfind("thread ", 0), 0u) << line;
}

}  // namespace
}  // namespace ds
