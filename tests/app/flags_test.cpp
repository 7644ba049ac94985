// The command line: values that are not what a flag takes are refused with one clear line
// (the caller exits with code 2), never run on as something undefined.
#include "app/Flags.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Runs the flag parser as a real command line would, for both the refusal test and the
// accepted-values test. The program name goes in as argv[0] before the pointers are gathered,
// since an insert may move the strings. The list is taken by value, so the pointers stay valid and
// writable for the whole call.
bool Parse(std::vector<std::string> args, ds::app::Flags& flags, std::string& error) {
    args.insert(args.begin(), "dollstudio");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    return ds::app::ParseFlags(static_cast<int>(argv.size()), argv.data(), flags, &error);
}

TEST(Flags, RefusesNumbersThatAreNotFiniteOrDoNotFitAndAnEmptyDataFolder) {
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    // 1e309 is beyond the largest double (about 1.8e308), and 4294967296 is 2^32, one more than 32
    // unsigned bits can hold.
    const Case cases[] = {
        {{"--seconds", "nan"}, "--seconds"},
        {{"--seconds", "inf"}, "--seconds"},
        {{"--seconds", "1e309"}, "--seconds"},
        {{"--seconds", "-1"}, "--seconds"},
        {{"--bot", "1e20"}, "--bot"},
        {{"--bot", "4294967296"}, "--bot"},
        {{"--bot", "1.5"}, "--bot"},
        {{"--bot", "nan"}, "--bot"},
        {{"--seed", "-3"}, "--seed"},
        {{"--seed", "4294967296"}, "--seed"},
        {{"--contact-sheet", "3", "1e20", "out.png"}, "--contact-sheet"},
        {{"--contact-sheet", "inf", "1", "out.png"}, "--contact-sheet"},
        {{"--data-dir", ""}, "--data-dir"},
    };
    // Each row gets fresh flags and an empty error, so a message left by an earlier row cannot
    // satisfy the search.
    for (const Case& c : cases) {
        ds::app::Flags flags;
        std::string error;
        EXPECT_FALSE(Parse(c.args, flags, error)) << c.args[0] << " " << c.args[1];
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

TEST(Flags, TakesTheUsualValues) {
    ds::app::Flags flags;
    std::string error;
    ASSERT_TRUE(Parse({"--seconds", "2.5", "--bot", "4294967295", "--data-dir", "d",
                       "--contact-sheet", "4", "7", "o.png", "--seed", "42"},
                      flags, error))
        << error;
    EXPECT_DOUBLE_EQ(flags.seconds, 2.5);
    EXPECT_TRUE(flags.bot);
    // 2^32 - 1, the direct neighbour of the refused value above.
    EXPECT_EQ(flags.botSeed, 4294967295u);
    EXPECT_EQ(flags.dataDir, "d");
    EXPECT_EQ(flags.contactSheetCount, 4);
    EXPECT_EQ(flags.contactSheetSeed, 7u);
    EXPECT_TRUE(flags.seeded);
    EXPECT_EQ(flags.seed, 42u);
}

}  // namespace
