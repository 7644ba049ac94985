// The data-folder file reader and writer: whatever sits at the name, reading answers at once
// with the file, "missing" or a refusal that says why; writing never goes through a symlink.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/io/DataFile.h"

namespace {

namespace fs = std::filesystem;

class DataFileTest : public ::testing::Test {
  protected:
    // The process id in the folder name keeps test processes running at the same time apart, and
    // clearing first removes what an earlier run with the same id may have left.
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("ds_data_file_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

TEST_F(DataFileTest, ReadsRegularFilesOnlyAndUpToTheCap) {
    const fs::path file = dir_ / "settings.json";
    struct Case {
        const char* name;
        std::function<void()> make;
        ds::DataFileStatus status;
        const char* why;
    };
    // The makers capture the path by reference and run only after the loop has cleared it, so
    // "nothing" needs no work. An ordinary open of a FIFO for reading waits for a writer, so a
    // reader that opened it that way would hang here instead of failing.
    const Case cases[] = {
        {"a small file", [&] { std::ofstream(file) << "{\"a\": 1}"; }, ds::DataFileStatus::Ok, ""},
        {"an empty file", [&] { std::ofstream(file).flush(); }, ds::DataFileStatus::Ok, ""},
        {"nothing", [] {}, ds::DataFileStatus::Missing, ""},
        {"a FIFO", [&] { ASSERT_EQ(mkfifo(file.c_str(), 0644), 0); }, ds::DataFileStatus::Refused,
         "not a regular file"},
        {"a link to /dev/zero", [&] { fs::create_symlink("/dev/zero", file); },
         ds::DataFileStatus::Refused, "symbolic link"},
        {"a folder", [&] { fs::create_directory(file); }, ds::DataFileStatus::Refused,
         "not a regular file"},
        {"one byte over the cap", [&] { std::ofstream(file) << std::string(1025, 'x'); },
         ds::DataFileStatus::Refused, "larger than 1024"},
    };
    for (const Case& c : cases) {
        // Works for a file, FIFO, folder or link alike; a symlink is removed itself, so /dev/zero
        // is not touched.
        fs::remove_all(file);
        c.make();
        // Starts non-empty so the check below proves that a missing or refused file clears the
        // caller's text.
        std::string text = "left over", why;
        EXPECT_EQ(ds::ReadDataFile(file, text, &why, 1024), c.status) << c.name;
        // Searching for an empty string succeeds in any text, so only the refused cases really
        // check the message.
        EXPECT_NE(why.find(c.why), std::string::npos) << c.name << ": " << why;
        if (c.status != ds::DataFileStatus::Ok) {
            EXPECT_TRUE(text.empty()) << c.name;
        }
    }
    // The cap is inclusive: 1025 bytes were refused above, and exactly 1024 are read whole.
    fs::remove_all(file);
    std::ofstream(file) << std::string(1024, 'y');
    std::string text;
    ASSERT_EQ(ds::ReadDataFile(file, text, nullptr, 1024), ds::DataFileStatus::Ok);
    EXPECT_EQ(text, std::string(1024, 'y'));
}

TEST_F(DataFileTest, WritingReplacesALinkInsteadOfWritingThroughIt) {
    const fs::path outside = dir_ / "outside.txt";
    std::ofstream(outside) << "precious";
    const fs::path file = dir_ / "state.json";
    fs::create_symlink(outside, file);
    fs::create_symlink(outside, dir_ / "state.json.tmp");  // a planted temporary name too
    std::string why;
    ASSERT_TRUE(ds::WriteDataFile(file, "new", &why)) << why;
    EXPECT_FALSE(fs::is_symlink(file));
    std::string text;
    ASSERT_EQ(ds::ReadDataFile(file, text, nullptr), ds::DataFileStatus::Ok);
    EXPECT_EQ(text, "new");
    ASSERT_EQ(ds::ReadDataFile(outside, text, nullptr), ds::DataFileStatus::Ok);
    EXPECT_EQ(text, "precious");
    // exists() follows links, so a leftover link to outside.txt would still be found and fail
    // this.
    EXPECT_FALSE(fs::exists(dir_ / "state.json.tmp"));
}

}  // namespace
