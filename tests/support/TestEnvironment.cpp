// Every test program starts with its data folder in a fresh temporary directory, so no test can
// touch the player's real preferences, and ends by removing it.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/io/Paths.h"
#include "support/GameHarness.h"

namespace {
class TempDataFolder : public ::testing::Environment {
public:
    void SetUp() override {
        dir_ = ds::test::MakeTempDir("ds-tests");
        ds::Paths::SetDataDir(dir_);
        ds::Paths::SetPicturesDir(dir_ / "Pictures");
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

private:
    std::filesystem::path dir_;
};

[[maybe_unused]] ::testing::Environment* const g_env = ::testing::AddGlobalTestEnvironment(new TempDataFolder);
}  // namespace
