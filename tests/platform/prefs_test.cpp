// The preference store: typed values with defaults, reopening, no caching, kill -9 safety and
// recovery from a broken file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "platform/io/DataFile.h"
#include "platform/io/Paths.h"
#include "platform/log/Log.h"
#include "platform/prefs/PrefsStore.h"

namespace ds {
namespace {
namespace fs = std::filesystem;

// A folder of its own per test, removed afterwards.
class TempDir {
  public:
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "ds_prefs_XXXXXX").string();
        path_ = mkdtemp(pattern.data());
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

// Collects the console lines written while it lives.
class LogCapture {
  public:
    LogCapture() {
        Log::SetSink([this](Log::Level level, const std::string& line) {
            lines.push_back({level, line});
        });
    }
    ~LogCapture() { Log::SetSink(nullptr); }
    int Count(Log::Level level) const {
        int n = 0;
        for (const auto& [l, text] : lines) n += l == level;
        return n;
    }

    std::vector<std::pair<Log::Level, std::string>> lines;
};

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// What SQLite itself says about the file, through a connection of its own.
std::string IntegrityCheck(const fs::path& file) {
    sqlite3* db = nullptr;
    std::string verdict;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr) == SQLITE_OK) {
            while (sqlite3_step(stmt) == SQLITE_ROW) {
                verdict += reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            }
        } else {
            verdict = sqlite3_errmsg(db);
        }
        sqlite3_finalize(stmt);
    } else {
        verdict = "cannot open";
    }
    sqlite3_close(db);
    return verdict;
}

std::vector<fs::path> FilesStartingWith(const fs::path& dir, const std::string& prefix) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().filename().string().rfind(prefix, 0) == 0) found.push_back(entry.path());
    }
    return found;
}

class PrefsStoreTest : public ::testing::Test {
  protected:
    TempDir dir;
    fs::path file = dir.path() / "prefs.sqlite";
};

TEST_F(PrefsStoreTest, MissingKeysReadAsTheDefaultGiven) {
    PrefsStore store(file);
    EXPECT_EQ(store.GetInt("keyCoin", 7), 7);
    EXPECT_EQ(store.GetInt("keyCoin"), 0);
    EXPECT_EQ(store.GetFloat("keyVolume", 0.5f), 0.5f);
    EXPECT_EQ(store.GetString("keyName", "Lily"), "Lily");
    EXPECT_EQ(store.GetString("keyName"), "");
    EXPECT_FALSE(store.HasKey("keyCoin"));
    EXPECT_EQ(store.File(), file);
}

TEST_F(PrefsStoreTest, ValuesSurviveClosingAndReopening) {
    const std::string bytes("a\0b\xff\xfe not utf-8", 16);
    const std::string big(200 * 1024, 'q');
    {
        PrefsStore store(file);
        EXPECT_TRUE(store.SetInt("min", INT_MIN));
        EXPECT_TRUE(store.SetInt("max", INT_MAX));
        EXPECT_TRUE(store.SetFloat("tenth", 0.1f));
        EXPECT_TRUE(store.SetFloat("tiny", -std::numeric_limits<float>::denorm_min()));
        EXPECT_TRUE(store.SetFloat("inf", std::numeric_limits<float>::infinity()));
        EXPECT_TRUE(store.SetString("bytes", bytes));
        EXPECT_TRUE(store.SetString("big", big));
        EXPECT_TRUE(store.SetString("empty", ""));
        EXPECT_TRUE(store.SetInt("", 5));  // an empty key is still a key
        EXPECT_TRUE(store.SetInt("over", 1));
        EXPECT_TRUE(store.SetInt("over", 2));
    }
    PrefsStore store(file);
    EXPECT_EQ(store.GetInt("min", 1), INT_MIN);
    EXPECT_EQ(store.GetInt("max"), INT_MAX);
    EXPECT_EQ(store.GetFloat("tenth"), 0.1f);
    EXPECT_EQ(store.GetFloat("tiny"), -std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(store.GetFloat("inf"), std::numeric_limits<float>::infinity());
    EXPECT_EQ(store.GetString("bytes"), bytes);
    EXPECT_EQ(store.GetString("big"), big);
    EXPECT_TRUE(store.HasKey("empty"));
    EXPECT_EQ(store.GetString("empty", "default"), "");
    EXPECT_EQ(store.GetInt("", 0), 5);
    EXPECT_EQ(store.GetInt("over"), 2);
}

// Typed like a mobile preference store: a value answers only the getter of its own type.
TEST_F(PrefsStoreTest, OtherGettersReturnTheirDefault) {
    PrefsStore store(file);
    struct Case {
        const char* name;
        void (*write)(PrefsStore&);
        int asInt;
        float asFloat;
        std::string asString;
    };
    const Case cases[] = {
        {"int", [](PrefsStore& s) { s.SetInt("k", 3); }, 3, -1.0f, "none"},
        {"float", [](PrefsStore& s) { s.SetFloat("k", 3.0f); }, -1, 3.0f, "none"},
        {"string", [](PrefsStore& s) { s.SetString("k", "3"); }, -1, -1.0f, "3"},
        // A later write of another type replaces the type as well as the value.
        {"int then string",
         [](PrefsStore& s) {
             s.SetInt("k", 3);
             s.SetString("k", "x");
         },
         -1, -1.0f, "x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store.DeleteAll();
        c.write(store);
        EXPECT_TRUE(store.HasKey("k"));
        EXPECT_EQ(store.GetInt("k", -1), c.asInt);
        EXPECT_EQ(store.GetFloat("k", -1.0f), c.asFloat);
        EXPECT_EQ(store.GetString("k", "none"), c.asString);
    }
}

TEST_F(PrefsStoreTest, DeleteKeyAndDeleteAllLast) {
    {
        PrefsStore store(file);
        store.SetInt("a", 1);
        store.SetFloat("b", 2.0f);
        store.SetString("c", "3");
        EXPECT_TRUE(store.DeleteKey("a"));
        EXPECT_TRUE(store.DeleteKey("never-written"));
        EXPECT_FALSE(store.HasKey("a"));
        EXPECT_EQ(store.GetInt("a", 9), 9);
        EXPECT_TRUE(store.HasKey("b"));
    }
    {
        PrefsStore store(file);
        EXPECT_FALSE(store.HasKey("a"));
        EXPECT_TRUE(store.HasKey("c"));
        EXPECT_TRUE(store.DeleteAll());
    }
    PrefsStore store(file);
    EXPECT_FALSE(store.HasKey("b"));
    EXPECT_FALSE(store.HasKey("c"));
}

// Callers rely on every read going to the file: a value written by another connection is seen.
TEST_F(PrefsStoreTest, ReadsAreNeverServedFromACache) {
    PrefsStore a(file);
    PrefsStore b(file);
    EXPECT_EQ(b.GetInt("keyCoin", -1), -1);
    a.SetInt("keyCoin", 10);
    EXPECT_EQ(b.GetInt("keyCoin", -1), 10);
    b.SetInt("keyCoin", 20);
    EXPECT_EQ(a.GetInt("keyCoin", -1), 20);
    a.DeleteKey("keyCoin");
    EXPECT_FALSE(b.HasKey("keyCoin"));
}

TEST_F(PrefsStoreTest, NanIsRefusedAndTheOldValueKept) {
    PrefsStore store(file);
    store.SetFloat("f", 1.5f);
    LogCapture log;
    EXPECT_FALSE(store.SetFloat("f", std::nanf("")));
    EXPECT_EQ(store.GetFloat("f"), 1.5f);
    EXPECT_EQ(log.Count(Log::Level::Error), 1);
}

// A broken file is kept aside under a new name (never deleted), said once on the console, and a
// fresh store takes its place.
TEST_F(PrefsStoreTest, BrokenFileIsMovedAsideAndAFreshStoreWorks) {
    struct Case {
        const char* name;
        void (*breakFile)(const fs::path&);
    };
    const Case cases[] = {
        {"garbage bytes",
         [](const fs::path& f) { WriteFile(f, std::string(5000, '\x5a') + "not a database"); }},
        {"damaged pages",
         [](const fs::path& f) {
             {
                 PrefsStore store(f);
                 for (int i = 0; i < 400; ++i) {
                     store.SetString("key" + std::to_string(i), std::string(100, 'v'));
                 }
             }  // closing checkpoints the journal into the file
             std::string bytes = ReadFile(f);
             ASSERT_GT(bytes.size(), 3 * 4096u);
             for (size_t i = 4096; i < 3 * 4096; ++i) bytes[i] = static_cast<char>(i * 7);
             WriteFile(f, bytes);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir caseDir;
        fs::path f = caseDir.path() / "prefs.sqlite";
        c.breakFile(f);
        const std::string broken = ReadFile(f);
        {
            LogCapture log;
            PrefsStore store(f);
            ASSERT_EQ(log.lines.size(), 1u);
            EXPECT_EQ(log.lines[0].first, Log::Level::Error);
            EXPECT_NE(log.lines[0].second.find("prefs.sqlite.corrupt-"), std::string::npos)
                << log.lines[0].second;
            EXPECT_EQ(store.File(), f);
            EXPECT_TRUE(store.SetInt("keyCoin", 42));
        }
        std::vector<fs::path> aside = FilesStartingWith(caseDir.path(), "prefs.sqlite.corrupt-");
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(ReadFile(aside[0]), broken);

        LogCapture log;
        PrefsStore reopened(f);
        EXPECT_TRUE(log.lines.empty());
        EXPECT_EQ(reopened.GetInt("keyCoin"), 42);
        EXPECT_EQ(IntegrityCheck(f), "ok");
    }
}

// One damaged page no longer costs the player everything: the rows SQLite still reads (from
// both sides of the damage) come into the fresh store, the damaged file stays kept, and the
// player is told once.
TEST_F(PrefsStoreTest, RowsThatStillReadAreSalvagedFromADamagedFile) {
    {
        PrefsStore store(file);
        store.SetInt("keyCoin", 1234);
        store.SetFloat("keyVolume", 0.25f);
        for (int i = 0; i < 2000; ++i) {
            store.SetString("key" + std::to_string(10000 + i), std::string(100, 'v'));
        }
    }
    std::string bytes = ReadFile(file);
    const size_t page = 4096, pages = bytes.size() / page;
    ASSERT_GT(pages, 40u);
    for (size_t i = (pages / 2) * page; i < (pages / 2 + 1) * page; ++i)
        bytes[i] = static_cast<char>(i * 7);
    WriteFile(file, bytes);

    LogCapture log;
    PrefsStore store(file);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].second.find("could still be read"), std::string::npos)
        << log.lines[0].second;
    EXPECT_GT(store.salvagedRows(), 1800) << "only the rows of the damaged page are lost";
    EXPECT_LE(store.salvagedRows(), 2002);
    EXPECT_EQ(store.GetInt("keyCoin"), 1234);
    EXPECT_FLOAT_EQ(store.GetFloat("keyVolume"), 0.25f);
    EXPECT_EQ(store.GetString("key10001"), std::string(100, 'v'));
    EXPECT_FALSE(store.notice().empty());
    ASSERT_EQ(FilesStartingWith(dir.path(), "prefs.sqlite.corrupt-").size(), 1u);
    EXPECT_EQ(ReadFile(FilesStartingWith(dir.path(), "prefs.sqlite.corrupt-")[0]), bytes);
    EXPECT_EQ(IntegrityCheck(file), "ok");
}

// A second copy of the game on the same data folder: it gets no lock, opens the store
// read-only, shows what is saved and writes nothing; the first copy goes on saving.
TEST_F(PrefsStoreTest, ASecondCopyOnTheFolderReadsAndNeverWrites) {
    std::string why;
    ASSERT_EQ(ds::LockFolder(dir.path(), &why), ds::FolderLock::kHeld) << why;
    {
        // Another process's lock looks the same as a second open file description here.
        int other = ::open((dir.path() / ".lock").c_str(), O_RDWR);
        ASSERT_GE(other, 0);
        EXPECT_NE(::flock(other, LOCK_EX | LOCK_NB), 0);
        ::close(other);
    }
    PrefsStore first(file);
    ASSERT_TRUE(first.SetString("keyUserData", "dolls"));
    {
        LogCapture log;
        PrefsStore second(file, PrefsStore::Mode::kReadOnly);
        EXPECT_TRUE(second.readOnly());
        EXPECT_FALSE(second.notice().empty());
        EXPECT_EQ(second.GetString("keyUserData"), "dolls");
        EXPECT_FALSE(second.SetString("keyUserData", "other dolls"));
        EXPECT_FALSE(second.SetInt("keyCoin", 1));
        EXPECT_FALSE(second.DeleteAll());
        EXPECT_EQ(log.Count(Log::Level::Error), 2) << "one line at open, one for the first write";
    }
    EXPECT_EQ(first.GetString("keyUserData"), "dolls");
    EXPECT_TRUE(first.SetInt("keyCoin", 3));
    ds::ReleaseFolderLock();
    EXPECT_EQ(ds::LockFolder(dir.path(), &why), ds::FolderLock::kHeld) << "free again";
    ds::ReleaseFolderLock();
}

// A store that cannot be written (here: its file read-only) still shows what was saved.
TEST_F(PrefsStoreTest, UnwritableStoreOpensReadOnly) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes through file permissions";
    { PrefsStore(file).SetInt("keyCoin", 77); }
    fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
    fs::permissions(file, fs::perms::owner_read);
    {
        LogCapture log;
        PrefsStore store(file);
        EXPECT_EQ(store.GetInt("keyCoin"), 77);
        EXPECT_TRUE(store.readOnly());
        EXPECT_FALSE(store.notice().empty());
        EXPECT_FALSE(store.SetInt("keyCoin", 1));
    }
    fs::permissions(dir.path(), fs::perms::owner_all);
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
}

// With no usable place for a file the run still works, from memory, after one console line.
TEST_F(PrefsStoreTest, UnusableFolderFallsBackToMemory) {
    WriteFile(dir.path() / "plain-file", "x");
    LogCapture log;
    PrefsStore store(dir.path() / "plain-file" / "prefs.sqlite");
    EXPECT_EQ(log.Count(Log::Level::Error), 1);
    EXPECT_TRUE(store.File().empty());
    EXPECT_TRUE(store.SetInt("keyCoin", 5));
    EXPECT_EQ(store.GetInt("keyCoin"), 5);
}

TEST_F(PrefsStoreTest, DefaultStoreLivesInTheDataFolder) {
    Paths::SetDataDir(dir.path() / "data");
    PrefsStore::ResetDefault();
    PrefsStore::Default().SetInt("keyCoin", 12);
    EXPECT_EQ(PrefsStore::Default().File(), dir.path() / "data" / "prefs.sqlite");
    PrefsStore::ResetDefault();
    EXPECT_EQ(PrefsStore::Default().GetInt("keyCoin"), 12);  // opened again from the same file

    PrefsStore::SetDefault(std::make_unique<PrefsStore>(file));
    EXPECT_EQ(PrefsStore::Default().File(), file);
    PrefsStore::ResetDefault();
    Paths::Reset();
}

// A child process writes keys in a loop and reports each write that returned; it is killed with
// SIGKILL at a random moment. Every reported write must be there afterwards, in a sound file.
TEST(PrefsKillTest, ReportedWritesSurviveSigkill) {
    TempDir dir;
    const fs::path file = dir.path() / "prefs.sqlite";
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    auto valueOf = [](int i) { return std::string(i % 300, 'x') + std::to_string(i); };

    std::vector<int> reported;
    int next = 0;
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeFds[0]);
            PrefsStore store(file);
            for (int i = next;; ++i) {
                std::string key = "seq" + std::to_string(i);
                bool ok = i % 2 == 0 ? store.SetInt(key, i) : store.SetString(key, valueOf(i));
                if (!ok) _exit(2);
                if (write(pipeFds[1], &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(3);
            }
        }
        close(pipeFds[1]);
        // Kill after a random number of completed writes plus a random pause, so the signal
        // lands anywhere in a write: before, during or after the commit.
        const int killAfter = std::uniform_int_distribution<int>(1, 300)(rng);
        int seen = 0, value = 0;
        while (seen < killAfter && read(pipeFds[0], &value, sizeof value) == sizeof value) {
            reported.push_back(value);
            ++seen;
        }
        usleep(std::uniform_int_distribution<int>(0, 3000)(rng));
        kill(child, SIGKILL);
        ssize_t n;
        while ((n = read(pipeFds[0], &value, sizeof value)) == sizeof value)
            reported.push_back(value);
        close(pipeFds[0]);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the writer stopped on its own, status " << status;
        ASSERT_FALSE(reported.empty());
        next = reported.back() + 1;

        EXPECT_EQ(IntegrityCheck(file), "ok");
        PrefsStore store(file);
        int missing = 0;
        for (int i : reported) {
            std::string key = "seq" + std::to_string(i);
            bool present =
                i % 2 == 0 ? store.GetInt(key, -1) == i : store.GetString(key) == valueOf(i);
            missing += !present;
        }
        EXPECT_EQ(missing, 0) << "of " << reported.size() << " reported writes";
    }
}

}  // namespace
}  // namespace ds
