// The run's date and time from outside: the --now flag and the set-now verb put the game's
// calendar where a test wants it, and it runs on with game time from there.
#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "app/GameClock.h"
#include "core/KZ_Utilities.h"
#include "support/GameHarness.h"

TEST(GameClock, ParsesRealLocalTimesOnly) {
    struct Case {
        const char* text;
        bool ok;
        int year, month, day, hour, minute;
    } cases[] = {
        {"2026-12-24T09:30:00", true, 2026, 12, 24, 9, 30},
        {"2028-02-29T23:59:59", true, 2028, 2, 29, 23, 59},  // a leap day
        {"2026-02-29T10:00:00", false},                      // no leap day that year
        {"2026-02-30T10:00:00", false},
        {"2026-13-01T10:00:00", false},
        {"2026-12-24T24:00:00", false},
        {"2026-12-24T10:60:00", false},
        {"2026-12-24 09:30:00", false},
        {"2026-12-24T09:30", false},
        {"2026-12-24T09:30:00Z", false},
        {"", false},
        {"tomorrow", false},
    };
    for (const Case& c : cases) {
        std::time_t t = 0;
        ASSERT_EQ(ds::app::ParseLocalTime(c.text, t), c.ok) << c.text;
        if (!c.ok) continue;
        std::tm tm{};
        localtime_r(&t, &tm);
        EXPECT_EQ(tm.tm_year + 1900, c.year) << c.text;
        EXPECT_EQ(tm.tm_mon + 1, c.month) << c.text;
        EXPECT_EQ(tm.tm_mday, c.day) << c.text;
        EXPECT_EQ(tm.tm_hour, c.hour) << c.text;
        EXPECT_EQ(tm.tm_min, c.minute) << c.text;
    }
}

TEST(GameClock, FlagSetsTheDayAndGameTimeCrossesMidnight) {
    {
        ds::test::GameHarness game({"--now", "2026-03-05T23:59:58"});
        ASSERT_TRUE(game.ok()) << game.error();
        EXPECT_EQ(KZ_Utilities::GetTodayString(), "202635");
        EXPECT_EQ(KZ_Utilities::GetTodayNumber(), 20260305);
        game.Wait(2.5);
        EXPECT_EQ(KZ_Utilities::GetTodayNumber(), 20260306);
        ASSERT_TRUE(game.SetNow("2026-12-31T08:15:00"));
        EXPECT_EQ(KZ_Utilities::GetTodayString(), "20261231");
        EXPECT_EQ(KZ_Utilities::GetLocalNow().tm_hour, 8);
        EXPECT_FALSE(game.SetNow("2026-12-32T08:15:00"));
    }
    // The run is over: the system clock is back.
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    EXPECT_EQ(KZ_Utilities::GetTodayNumber(),
              (tm.tm_year + 1900) * 10000 + (tm.tm_mon + 1) * 100 + tm.tm_mday);
}
