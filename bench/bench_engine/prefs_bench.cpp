// The preference store against raw SQLite doing the same work: one prepared INSERT OR REPLACE per
// write and one prepared SELECT per read, same file layout and pragmas (WAL, synchronous=FULL).
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/prefs/PrefsStore.h"
#include "support/BenchRatio.h"

namespace {
namespace fs = std::filesystem;

// The set and get loops walk the keys round and round: iteration 255 uses the last key, iteration
// 256 is back at key 0. From then on a write replaces a row instead of adding one, so the table
// stays at 256 rows however long the run is.
constexpr int kKeys = 256;

// A scratch folder for one benchmark run, removed with it.
class ScratchDir {
  public:
    // mkdtemp overwrites the six X's in place with a unique suffix, hence the local, writable
    // string. The path it returns is copied into path_ before that string goes away.
    ScratchDir() {
        std::string pattern = (fs::temp_directory_path() / "ds_prefs_bench_XXXXXX").string();
        path_ = mkdtemp(pattern.data());
    }
    // The error_code overload reports a failed removal through ec instead of throwing, which in a
    // destructor would end the program.
    ~ScratchDir() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    fs::path File() const { return path_ / "prefs.sqlite"; }

  private:
    fs::path path_;
};

// Built before the timed loops, so that formatting a key is not counted as store work.
std::vector<std::string> Keys() {
    std::vector<std::string> keys;
    for (int i = 0; i < kKeys; ++i) keys.push_back("keyItemState" + std::to_string(i));
    return keys;
}

// The floor: what the store does, written directly against SQLite.
class RawStore {
  public:
    explicit RawStore(const fs::path& file) {
        sqlite3_open_v2(file.c_str(), &db_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
        // This has to run before the prepares below, which fail on a table that doesn't exist yet.
        // The value column has no declared type, so integers and texts are kept as they are bound.
        sqlite3_exec(db_,
                     "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
                     "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value) "
                     "WITHOUT ROWID;",
                     nullptr, nullptr, nullptr);
        sqlite3_prepare_v3(db_, "INSERT OR REPLACE INTO prefs(key, value) VALUES(?1, ?2)", -1,
                           SQLITE_PREPARE_PERSISTENT, &set_, nullptr);
        sqlite3_prepare_v3(db_, "SELECT value FROM prefs WHERE key=?1", -1,
                           SQLITE_PREPARE_PERSISTENT, &get_, nullptr);
    }
    // Statements go first: sqlite3_close_v2 would keep the connection alive for as long as one of
    // them was left.
    ~RawStore() {
        sqlite3_finalize(set_);
        sqlite3_finalize(get_);
        sqlite3_close_v2(db_);
    }
    // SQLITE_STATIC makes SQLite read the caller's bytes without copying them, so the key must
    // stay unchanged until the step is done. With no transaction opened around it, each call
    // commits by itself. The reset is needed because a statement that has been stepped can't be
    // bound again before it.
    void SetInt(const std::string& key, int value) {
        sqlite3_bind_text(set_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_int(set_, 2, value);
        sqlite3_step(set_);
        sqlite3_reset(set_);
    }
    int GetInt(const std::string& key, int defaultValue) {
        sqlite3_bind_text(get_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        int result = defaultValue;
        // A missing key gives no row, so the default stands. The value is taken before the reset,
        // which also ends the read.
        if (sqlite3_step(get_) == SQLITE_ROW) result = sqlite3_column_int(get_, 0);
        sqlite3_reset(get_);
        return result;
    }
    std::string GetString(const std::string& key) {
        sqlite3_bind_text(get_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        std::string result;
        if (sqlite3_step(get_) == SQLITE_ROW) {
            // The column's pointer is valid only until the statement is reset or stepped again, so
            // the bytes are copied out here.
            result.assign(static_cast<const char*>(sqlite3_column_blob(get_, 0)),
                          sqlite3_column_bytes(get_, 0));
        }
        sqlite3_reset(get_);
        return result;
    }
    void SetString(const std::string& key, const std::string& value) {
        sqlite3_bind_text(set_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_text(set_, 2, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
        sqlite3_step(set_);
        sqlite3_reset(set_);
    }

  private:
    sqlite3* db_ = nullptr;
    sqlite3_stmt* set_ = nullptr;
    sqlite3_stmt* get_ = nullptr;
};

// Store needs a constructor from a path and the setters and getters the loops call. It is declared
// after the folder and so destroyed before it: the database is closed by the time its files are
// removed.
template <class Store>
void SetLoop(benchmark::State& state) {
    ScratchDir dir;
    Store store(dir.File());
    const std::vector<std::string> keys = Keys();
    int i = 0;
    for (auto _ : state) {
        store.SetInt(keys[i % kKeys], i);
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}

template <class Store>
void GetLoop(benchmark::State& state) {
    ScratchDir dir;
    Store store(dir.File());
    const std::vector<std::string> keys = Keys();
    // Each key is filled in before timing, with values 0 to 255, so the reads look up stored keys
    // and the default of -1 stands apart from them.
    for (int k = 0; k < kKeys; ++k) store.SetInt(keys[k], k);
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.GetInt(keys[i % kKeys], -1));
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}

// The records (saved dolls, pictures) are whole JSON strings of a few kilobytes under one key.
template <class Store>
void GetStringLoop(benchmark::State& state) {
    ScratchDir dir;
    Store store(dir.File());
    const std::string record(4096, 'r');
    store.SetString("keyUserData", record);
    for (auto _ : state) benchmark::DoNotOptimize(store.GetString("keyUserData"));
    state.SetItemsProcessed(state.iterations());
}

// Runs during static initialisation, so the benchmarks and ratios are registered before main
// starts. The ratios refer to the benchmarks by the exact names given here.
[[maybe_unused]] const int kRegistered = [] {
    benchmark::RegisterBenchmark("prefs_set_ours", SetLoop<ds::PrefsStore>);
    benchmark::RegisterBenchmark("prefs_set_floor", SetLoop<RawStore>);
    benchmark::RegisterBenchmark("prefs_get_ours", GetLoop<ds::PrefsStore>);
    benchmark::RegisterBenchmark("prefs_get_floor", GetLoop<RawStore>);
    benchmark::RegisterBenchmark("prefs_get_string_ours", GetStringLoop<ds::PrefsStore>);
    benchmark::RegisterBenchmark("prefs_get_string_floor", GetStringLoop<RawStore>);
    // A write's wall time is the disk sync's and swings from run to run; its CPU time is ours.
    ds::bench::AddCpuRatio("prefs_set", "prefs_set_ours", "prefs_set_floor");
    ds::bench::AddRatio("prefs_get", "prefs_get_ours", "prefs_get_floor");
    ds::bench::AddRatio("prefs_get_string", "prefs_get_string_ours", "prefs_get_string_floor");
    return 0;
}();

}  // namespace
