#include "platform/prefs/PrefsStore.h"

#include <sqlite3.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <ctime>
#include <system_error>

#include "platform/io/Paths.h"
#include "platform/log/Log.h"

namespace ds {
namespace fs = std::filesystem;
namespace {

// synchronous=FULL: in WAL mode NORMAL is already safe against a killed process (a commit is a
// write() into the -wal file, which the kernel keeps once the call returns), but it can lose the
// last commits when the device itself dies. FULL fsyncs the journal at each commit, so a write
// that returned also survives a battery pull or an OS crash. Prefs writes are a few per tap.
constexpr const char* kSetupSql =
    "PRAGMA synchronous=FULL;"
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;";

// The value column has no declared type, so SQLite keeps the storage class each setter binds
// (INTEGER, REAL, TEXT): that class is the key's type.
constexpr const char* kStmtSql[] = {
    "SELECT value FROM prefs WHERE key=?1",
    "INSERT OR REPLACE INTO prefs(key, value) VALUES(?1, ?2)",
    "SELECT 1 FROM prefs WHERE key=?1",
    "DELETE FROM prefs WHERE key=?1",
    "DELETE FROM prefs",
};

// Statements are reused: resetting on scope exit leaves each one ready for the next call.
struct ResetOnExit {
    sqlite3_stmt* stmt;
    ~ResetOnExit() { sqlite3_reset(stmt); }
};

void BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
    // A null data pointer would bind SQL NULL; an empty key or value is still text.
    const char* data = text.data() != nullptr ? text.data() : "";
    sqlite3_bind_text(stmt, index, data, static_cast<int>(text.size()), SQLITE_STATIC);
}

std::string UtcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

// Renames `file` (and a journal that belongs to it) to a free "<file>.corrupt-<time>" name.
bool MoveAside(const fs::path& file, fs::path& aside) {
    std::error_code ec;
    std::string base = file.string() + ".corrupt-" + UtcStamp();
    aside = base;
    for (int n = 2; fs::exists(aside, ec); ++n) aside = base + "-" + std::to_string(n);
    fs::rename(file, aside, ec);
    if (ec) return false;
    // An old -wal must not be replayed into the fresh store; it goes with the file it belongs to.
    for (const char* suffix : {"-wal", "-journal"}) {
        fs::path journal = file.string() + suffix;
        if (fs::exists(journal, ec)) fs::rename(journal, aside.string() + suffix, ec);
    }
    fs::remove(file.string() + "-shm", ec);
    return true;
}

std::unique_ptr<PrefsStore>& DefaultSlot() {
    static std::unique_ptr<PrefsStore> store;
    return store;
}

}  // namespace

PrefsStore::PrefsStore(const fs::path& file) {
    std::error_code ec;
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    std::string error;
    OpenResult result = Open(file, error);
    if (result == OpenResult::kOk) return;

    // Only a file that is itself broken is moved; a locked or unreadable disk leaves it alone.
    fs::path aside;
    if (result == OpenResult::kBroken && fs::exists(fs::symlink_status(file, ec)) &&
        MoveAside(file, aside)) {
        std::string retryError;
        if (Open(file, retryError) == OpenResult::kOk) {
            Log::Error("prefs file {} could not be used ({}); kept it as {} and started afresh",
                       file.string(), error, aside.string());
            return;
        }
        error = retryError;
    }
    Log::Error("prefs file {} could not be used ({}); this run keeps prefs in memory only",
               file.string(), error);
    OpenInMemory();
}

PrefsStore::~PrefsStore() {
    Close();
}

PrefsStore::OpenResult PrefsStore::Fail(int rc, std::string& error, std::string message) {
    error = std::move(message);
    Close();
    switch (rc & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_NOMEM:
        case SQLITE_IOERR:
        case SQLITE_FULL:
        case SQLITE_PERM:
        case SQLITE_READONLY:
        case SQLITE_INTERRUPT:
            return OpenResult::kFailed;
        default:
            return OpenResult::kBroken;
    }
}

PrefsStore::OpenResult PrefsStore::Open(const fs::path& file, std::string& error) {
    Close();
    int rc = sqlite3_open_v2(
        file.c_str(), &db_,
        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW,
        nullptr);
    if (rc != SQLITE_OK) {
        return Fail(rc, error, db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, 2000);

    // quick_check answers a single "ok" row for a sound file; garbage fails already at prepare.
    sqlite3_stmt* check = nullptr;
    rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr);
    std::string verdict;
    while (rc == SQLITE_OK && (rc = sqlite3_step(check)) == SQLITE_ROW) {
        if (!verdict.empty()) verdict += "; ";
        verdict += reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
        rc = SQLITE_OK;
    }
    if (rc != SQLITE_OK && rc != SQLITE_DONE) verdict = sqlite3_errmsg(db_);
    sqlite3_finalize(check);
    if (rc != SQLITE_OK && rc != SQLITE_DONE) return Fail(rc, error, verdict);
    if (verdict != "ok") return Fail(SQLITE_CORRUPT, error, "quick_check: " + verdict);

    const bool inMemory = file == ":memory:";
    if (!inMemory && sqlite3_db_readonly(db_, "main") == 1) {
        Log::Error("prefs file {} is read-only; changes will not be saved", file.string());
    } else if (!inMemory) {
        sqlite3_stmt* wal = nullptr;
        std::string mode;
        if (sqlite3_prepare_v2(db_, "PRAGMA journal_mode=WAL", -1, &wal, nullptr) == SQLITE_OK &&
            sqlite3_step(wal) == SQLITE_ROW) {
            mode = reinterpret_cast<const char*>(sqlite3_column_text(wal, 0));
        }
        sqlite3_finalize(wal);
        if (mode != "wal") {
            Log::Warn("prefs file {}: WAL journal unavailable here (mode '{}')", file.string(),
                      mode);
        }
    }
    char* message = nullptr;
    rc = sqlite3_exec(db_, kSetupSql, nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        std::string text = message != nullptr ? message : sqlite3_errmsg(db_);
        sqlite3_free(message);
        return Fail(rc, error, text);
    }
    for (int i = 0; i < kStmtCount; ++i) {
        rc = sqlite3_prepare_v3(db_, kStmtSql[i], -1, SQLITE_PREPARE_PERSISTENT, &stmts_[i],
                                nullptr);
        if (rc != SQLITE_OK) return Fail(rc, error, sqlite3_errmsg(db_));
    }
    file_ = file;
    return OpenResult::kOk;
}

bool PrefsStore::OpenInMemory() {
    std::string error;
    if (Open(":memory:", error) == OpenResult::kOk) {
        file_.clear();
        return true;
    }
    Log::Error("prefs: even an in-memory store failed ({}); nothing will be kept", error);
    return false;
}

void PrefsStore::Close() {
    for (sqlite3_stmt*& stmt : stmts_) {
        sqlite3_finalize(stmt);
        stmt = nullptr;
    }
    if (db_ != nullptr) sqlite3_close_v2(db_);
    db_ = nullptr;
    file_.clear();
}

bool PrefsStore::Step(Stmt which, std::string_view key, const char* what) const {
    sqlite3_stmt* stmt = stmts_[which];
    ResetOnExit reset{stmt};
    int rc = sqlite3_step(stmt);
    if (rc == SQLITE_DONE || rc == SQLITE_ROW) return true;
    Log::Error("prefs: {} of '{}' failed: {}", what, key, sqlite3_errmsg(db_));
    return false;
}

int PrefsStore::GetInt(std::string_view key, int defaultValue) const {
    sqlite3_stmt* stmt = stmts_[kGet];
    if (stmt == nullptr) return defaultValue;
    BindText(stmt, 1, key);
    ResetOnExit reset{stmt};
    int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW && sqlite3_column_type(stmt, 0) == SQLITE_INTEGER) {
        sqlite3_int64 v = sqlite3_column_int64(stmt, 0);
        if (v >= INT_MIN && v <= INT_MAX) return static_cast<int>(v);
    } else if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        Log::Error("prefs: read of '{}' failed: {}", key, sqlite3_errmsg(db_));
    }
    return defaultValue;
}

float PrefsStore::GetFloat(std::string_view key, float defaultValue) const {
    sqlite3_stmt* stmt = stmts_[kGet];
    if (stmt == nullptr) return defaultValue;
    BindText(stmt, 1, key);
    ResetOnExit reset{stmt};
    int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW && sqlite3_column_type(stmt, 0) == SQLITE_FLOAT) {
        double v = sqlite3_column_double(stmt, 0);
        // Only our setter writes here, but a double beyond float range would be undefined to cast.
        if (std::isinf(v) || std::fabs(v) <= FLT_MAX) return static_cast<float>(v);
    } else if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        Log::Error("prefs: read of '{}' failed: {}", key, sqlite3_errmsg(db_));
    }
    return defaultValue;
}

std::string PrefsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    sqlite3_stmt* stmt = stmts_[kGet];
    if (stmt == nullptr) return std::string(defaultValue);
    BindText(stmt, 1, key);
    ResetOnExit reset{stmt};
    int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW && sqlite3_column_type(stmt, 0) == SQLITE_TEXT) {
        // column_blob hands back the stored bytes untouched (no encoding conversion).
        const void* data = sqlite3_column_blob(stmt, 0);
        int size = sqlite3_column_bytes(stmt, 0);
        return data != nullptr ? std::string(static_cast<const char*>(data), size) : std::string();
    }
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        Log::Error("prefs: read of '{}' failed: {}", key, sqlite3_errmsg(db_));
    }
    return std::string(defaultValue);
}

bool PrefsStore::SetInt(std::string_view key, int value) {
    sqlite3_stmt* stmt = stmts_[kSet];
    if (stmt == nullptr) return false;
    BindText(stmt, 1, key);
    sqlite3_bind_int(stmt, 2, value);
    return Step(kSet, key, "write");
}

bool PrefsStore::SetFloat(std::string_view key, float value) {
    if (std::isnan(value)) {
        Log::Error("prefs: refused to store NaN under '{}'", key);
        return false;
    }
    sqlite3_stmt* stmt = stmts_[kSet];
    if (stmt == nullptr) return false;
    BindText(stmt, 1, key);
    sqlite3_bind_double(stmt, 2, static_cast<double>(value));
    return Step(kSet, key, "write");
}

bool PrefsStore::SetString(std::string_view key, std::string_view value) {
    sqlite3_stmt* stmt = stmts_[kSet];
    if (stmt == nullptr) return false;
    BindText(stmt, 1, key);
    BindText(stmt, 2, value);
    return Step(kSet, key, "write");
}

bool PrefsStore::HasKey(std::string_view key) const {
    sqlite3_stmt* stmt = stmts_[kHas];
    if (stmt == nullptr) return false;
    BindText(stmt, 1, key);
    ResetOnExit reset{stmt};
    int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) Log::Error("prefs: lookup of '{}' failed: {}", key, sqlite3_errmsg(db_));
    return false;
}

bool PrefsStore::DeleteKey(std::string_view key) {
    sqlite3_stmt* stmt = stmts_[kDelete];
    if (stmt == nullptr) return false;
    BindText(stmt, 1, key);
    return Step(kDelete, key, "delete");
}

bool PrefsStore::DeleteAll() {
    if (stmts_[kDeleteAll] == nullptr) return false;
    return Step(kDeleteAll, "*", "delete");
}

PrefsStore& PrefsStore::Default() {
    std::unique_ptr<PrefsStore>& slot = DefaultSlot();
    if (!slot) slot = std::make_unique<PrefsStore>(Paths::DataDir() / "prefs.sqlite");
    return *slot;
}

void PrefsStore::SetDefault(std::unique_ptr<PrefsStore> store) {
    DefaultSlot() = std::move(store);
}

void PrefsStore::ResetDefault() {
    DefaultSlot().reset();
}

}  // namespace ds
