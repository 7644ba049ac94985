// The app's folders: where they are by default and under --data-dir, and which paths read from a
// record count as inside them.
#include "platform/io/Paths.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>

#include "BuildInfo.h"

namespace ds {
namespace {
namespace fs = std::filesystem;

// A scratch folder plus saved environment variables, both restored afterwards.
class PathsTest : public ::testing::Test {
  protected:
    PathsTest() {
        std::string pattern = (fs::temp_directory_path() / "ds_paths_XXXXXX").string();
        root = fs::canonical(mkdtemp(pattern.data()));
        for (const char* name : {"HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_PICTURES_DIR"}) {
            const char* value = getenv(name);
            savedEnv[name] = value ? std::optional<std::string>(value) : std::nullopt;
        }
        Paths::Reset();
    }
    ~PathsTest() override {
        for (const auto& [name, value] : savedEnv) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
        Paths::Reset();
        std::error_code ec;
        fs::remove_all(root, ec);
    }

    fs::path root;
    std::map<std::string, std::optional<std::string>> savedEnv;
};

TEST_F(PathsTest, DefaultsFollowHomeAndXdgVariables) {
    setenv("HOME", (root / "home").c_str(), 1);
    unsetenv("XDG_DATA_HOME");
    unsetenv("XDG_CACHE_HOME");
    unsetenv("XDG_PICTURES_DIR");
    EXPECT_EQ(Paths::DataDir(), root / "home/.local/share" / build::kPackageId);
    EXPECT_EQ(Paths::CacheDir(), root / "home/.cache" / build::kPackageId);
    EXPECT_EQ(Paths::PicturesDir(), root / "home/Pictures" / build::kProductName);
    EXPECT_TRUE(fs::is_directory(Paths::DataDir()));
    EXPECT_TRUE(fs::is_directory(Paths::CacheDir()));
    EXPECT_TRUE(fs::is_directory(Paths::PicturesDir()));

    setenv("XDG_DATA_HOME", (root / "xdata").c_str(), 1);
    setenv("XDG_CACHE_HOME", (root / "xcache").c_str(), 1);
    setenv("XDG_PICTURES_DIR", (root / "xpics").c_str(), 1);
    EXPECT_EQ(Paths::DataDir(), root / "xdata" / build::kPackageId);
    EXPECT_EQ(Paths::CacheDir(), root / "xcache" / build::kPackageId);
    EXPECT_EQ(Paths::PicturesDir(), root / "xpics" / build::kProductName);

    // Relative XDG values are not valid base folders and are ignored.
    setenv("XDG_DATA_HOME", "relative/data", 1);
    EXPECT_EQ(Paths::DataDir(), root / "home/.local/share" / build::kPackageId);
}

TEST_F(PathsTest, DataDirFlagHoldsDataAndCacheAndRecreatesThem) {
    Paths::SetDataDir(root / "run");
    EXPECT_EQ(Paths::DataDir(), root / "run");
    EXPECT_EQ(Paths::CacheDir(), root / "run" / "cache");
    fs::remove_all(root / "run");
    EXPECT_TRUE(fs::is_directory(Paths::CacheDir()));  // made again on the next use

    Paths::SetPicturesDir(root / "pics");
    EXPECT_EQ(Paths::PicturesDir(), root / "pics");
    Paths::Reset();
    setenv("HOME", (root / "home").c_str(), 1);
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(Paths::DataDir(), root / "home/.local/share" / build::kPackageId);
}

TEST_F(PathsTest, ContainmentOfRecordPaths) {
    const fs::path data = root / "data";
    fs::create_directories(data / "pages");
    fs::create_directories(root / "data2");
    fs::create_directories(root / "outside");
    std::ofstream(data / "pages" / "a.png") << "x";
    std::ofstream(root / "outside" / "secret.png") << "x";
    fs::create_directory_symlink(root / "outside", data / "link_out");
    fs::create_directory_symlink(data / "pages", data / "link_in");
    fs::create_symlink(root / "outside" / "not-yet.png", data / "dangling_out");

    struct Case {
        std::string path;
        bool inside;
    };
    const Case cases[] = {
        {"pages/a.png", true},
        {(data / "pages/a.png").string(), true},
        {(data / "pages/new.png").string(), true},  // a file about to be written
        {"pages/sub/new.png", true},
        {"link_in/a.png", true},          // a link that stays inside
        {"pages/../pages/a.png", false},  // ".." is refused even when it would stay inside
        {"../outside/secret.png", false},
        {(data / "../outside/secret.png").string(), false},
        {(root / "outside/secret.png").string(), false},
        {"/etc/passwd", false},
        {(root / "data2/a.png").string(), false},  // shares the folder's name as a prefix
        {data.string(), false},                    // the folder itself is not a file in it
        {data.string() + "/", false},
        {"", false},
        {"link_out/secret.png", false},  // a link leading out
        {"dangling_out", false},         // would create the file outside when written
        {"link_out/new.png", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Paths::IsInside(c.path, data), c.inside) << c.path;
    }
    // The folder may be given with a trailing separator or through a link.
    EXPECT_TRUE(Paths::IsInside("pages/a.png", data.string() + "/"));
    fs::create_directory_symlink(data, root / "data_link");
    EXPECT_TRUE(Paths::IsInside((data / "pages/a.png").string(), root / "data_link"));
}

TEST_F(PathsTest, AppFoldersAreDataAndCache) {
    Paths::SetDataDir(root / "run");
    EXPECT_TRUE(Paths::IsInsideAppFolders(root / "run/page_1.png"));
    EXPECT_TRUE(Paths::IsInsideAppFolders(Paths::CacheDir() / "sharedimg.png"));
    EXPECT_FALSE(Paths::IsInsideAppFolders(root / "elsewhere.png"));
}

}  // namespace
}  // namespace ds
