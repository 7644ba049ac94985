/*
 * Keeps typed settings in one SQLite table, through prepared statements that live as long as the
 * connection. The constructor tries the file itself, then a fresh file with whatever could be
 * salvaged from a broken one, then the file read-only, and at last memory, and may leave a notice
 * for the player. Getters return the caller's default unless the stored class matches; setters
 * pass through Writable and Step and report success. All calls share one set of statements, so
 * each must be reset before it is bound again. Default opens the app-wide store on first use.
 */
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
    // SQLite refuses new bindings on a statement that is still mid-run, so an early return must
    // reset it too.
    ~ResetOnExit() { sqlite3_reset(stmt); }
};

// SQLITE_STATIC makes SQLite keep the pointer without copying, so the text must stay alive until
// the statement has been stepped. The old binding remains after a reset, which is why each call
// binds again before stepping.
void BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
    // A null data pointer would bind SQL NULL; an empty key or value is still text.
    const char* data = text.data() != nullptr ? text.data() : "";
    sqlite3_bind_text(stmt, index, data, static_cast<int>(text.size()), SQLITE_STATIC);
}

// UTC does not repeat an hour when clocks change. The stamp is 15 characters plus the terminator
// and holds no character that is awkward in a file name.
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
    // A rename could replace an existing file, and two moves within one second share a stamp, so
    // taken names get "-2", then "-3" and so on.
    for (int n = 2; fs::exists(aside, ec); ++n) aside = base + "-" + std::to_string(n);
    fs::rename(file, aside, ec);
    if (ec) return false;
    // An old -wal must not be replayed into the fresh store; it goes with the file it belongs to.
    for (const char* suffix : {"-wal", "-journal"}) {
        // The suffix follows the new name, so SQLite finds the journal again when Salvage opens
        // the kept file.
        fs::path journal = file.string() + suffix;
        if (fs::exists(journal, ec)) fs::rename(journal, aside.string() + suffix, ec);
    }
    // The -shm is only an index of the -wal, which SQLite can rebuild.
    fs::remove(file.string() + "-shm", ec);
    return true;
}

std::unique_ptr<PrefsStore>& DefaultSlot() {
    static std::unique_ptr<PrefsStore> store;
    return store;
}

// Read only when Default creates the store.
PrefsStore::Mode& DefaultMode() {
    static PrefsStore::Mode mode = PrefsStore::Mode::kReadWrite;
    return mode;
}

// What the player is told (once, on screen) about a store that is not simply fine.
constexpr const char* kNoticeSalvaged =
    "Some saved data was damaged. Everything that could still be read has been recovered.";
// Used both when SQLite itself falls back to read-only access and when the constructor reopens the
// file read-only after a failed open.
constexpr const char* kNoticeUnwritable =
    "Saving is off: the game's data folder cannot be written. Your dolls are here, but changes "
    "will not be kept.";
constexpr const char* kNoticeInUse =
    "The game is already open in another window. This one shows your dolls, but saving is off "
    "here.";
// For a store in memory: writes succeed and can be read back, but are gone when it closes.
constexpr const char* kNoticeMemory =
    "Saving is off: the saved data could not be opened. Changes will not be kept.";

}  // namespace

PrefsStore::PrefsStore(const fs::path& file, Mode mode) {
    std::error_code ec;
    std::string error;
    if (mode == Mode::kReadOnly) {
        // A read-only open does not create the file. When it is missing, Open is not called and
        // error stays empty, which the log below reports as "missing".
        if (fs::exists(file, ec) && Open(file, error, true) == OpenResult::kOk) {
            Log::Error(
                "prefs file {} belongs to another running copy of the game; this one reads "
                "it and saves nothing",
                file.string());
        } else {
            Log::Error(
                "prefs file {} belongs to another running copy of the game and could not "
                "be read ({}); this run keeps prefs in memory only",
                file.string(), error.empty() ? "missing" : error);
            OpenInMemory();
        }
        notice_ = kNoticeInUse;
        return;
    }
    // A bare file name has no parent to create. A failure here is not checked, because Open then
    // reports that the file cannot be used.
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    OpenResult result = Open(file, error);
    if (result == OpenResult::kOk) return;

    // Only a file that is itself broken is moved; a locked or unreadable disk leaves it alone.
    fs::path aside;
    // symlink_status looks at a link itself, so a dangling one still counts as present. Open
    // refuses links, and MoveAside then renames the link, not its target.
    if (result == OpenResult::kBroken && fs::exists(fs::symlink_status(file, ec)) &&
        MoveAside(file, aside)) {
        std::string retryError;
        if (Open(file, retryError) == OpenResult::kOk) {
            // The fresh store must be open by now, as Salvage writes through this object's own
            // setters.
            salvaged_ = Salvage(aside);
            Log::Error(
                "prefs file {} could not be used ({}); kept it as {} and started afresh "
                "with the {} values that could still be read from it",
                file.string(), error, aside.string(), salvaged_);
            if (salvaged_ > 0) notice_ = kNoticeSalvaged;
            return;
        }
        error = retryError;
    }
    // A folder or file that cannot be written still shows what was saved.
    std::string readError;
    // Not tried for a broken file, whose result stays kBroken even when the retry above failed for
    // another reason.
    if (result == OpenResult::kFailed && fs::exists(file, ec) &&
        Open(file, readError, true) == OpenResult::kOk) {
        Log::Error(
            "prefs file {} cannot be written ({}); opened it read-only, nothing will be "
            "saved",
            file.string(), error);
        notice_ = kNoticeUnwritable;
        return;
    }
    Log::Error("prefs file {} could not be used ({}); this run keeps prefs in memory only",
               file.string(), error);
    // The notice is set after this call, so it replaces one that an earlier Open may have left.
    OpenInMemory();
    notice_ = kNoticeMemory;
}

int PrefsStore::Salvage(const fs::path& from) {
    // Reading may leave a -shm (and an empty -wal) beside the kept file; only what was there
    // before stays.
    std::error_code ec;
    const fs::path wal = from.string() + "-wal", shm = from.string() + "-shm";
    const bool hadWal = fs::exists(wal, ec), hadShm = fs::exists(shm, ec);
    // Declared before the handle is opened, so on each return the files are removed only after the
    // handle has been closed.
    struct Tidy {
        const fs::path &wal, &shm;
        bool hadWal, hadShm;
        ~Tidy() {
            std::error_code e;
            if (!hadWal) fs::remove(wal, e);
            if (!hadShm) fs::remove(shm, e);
        }
    } tidy{wal, shm, hadWal, hadShm};
    sqlite3* old = nullptr;
    if (sqlite3_open_v2(from.c_str(), &old, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOFOLLOW, nullptr) !=
        SQLITE_OK) {
        // SQLite can hand back a handle even when opening fails, and it must be closed; closing
        // null does nothing.
        sqlite3_close_v2(old);
        return 0;
    }
    int copied = 0;
    // One transaction means one synced commit for the whole copy instead of one per value.
    sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr);
    // A damaged page ends a scan where it lies: the table is read from both ends, so the rows on
    // either side of it come back.
    for (const char* sql : {"SELECT key, value FROM prefs ORDER BY key ASC",
                            "SELECT key, value FROM prefs ORDER BY key DESC"}) {
        sqlite3_stmt* scan = nullptr;
        // A file without a readable prefs table fails here and contributes nothing.
        if (sqlite3_prepare_v2(old, sql, -1, &scan, nullptr) != SQLITE_OK) {
            sqlite3_finalize(scan);
            continue;
        }
        while (sqlite3_step(scan) == SQLITE_ROW) {
            if (sqlite3_column_type(scan, 0) != SQLITE_TEXT) continue;
            // Copied because SQLite's pointer is valid only until the next step.
            std::string key(reinterpret_cast<const char*>(sqlite3_column_blob(scan, 0)),
                            static_cast<size_t>(sqlite3_column_bytes(scan, 0)));
            // The second scan meets the rows of the first again. Skipping them keeps the count
            // right, and HasKey sees them before the commit because it uses the same connection.
            if (HasKey(key)) continue;
            bool ok = false;
            switch (sqlite3_column_type(scan, 1)) {
                case SQLITE_INTEGER: {
                    sqlite3_int64 v = sqlite3_column_int64(scan, 1);
                    // Values beyond int are left out: 3000000000 is above 2147483647, so it is
                    // neither stored nor counted.
                    ok = v >= INT_MIN && v <= INT_MAX && SetInt(key, static_cast<int>(v));
                    break;
                }
                case SQLITE_FLOAT: {
                    double v = sqlite3_column_double(scan, 1);
                    ok = std::isfinite(v) && std::fabs(v) <= FLT_MAX &&
                         SetFloat(key, static_cast<float>(v));
                    break;
                }
                case SQLITE_TEXT: {
                    const void* data = sqlite3_column_blob(scan, 1);
                    int size = sqlite3_column_bytes(scan, 1);
                    ok = SetString(key, data != nullptr
                                            ? std::string_view(static_cast<const char*>(data),
                                                               static_cast<size_t>(size))
                                            : std::string_view());
                    break;
                }
                // NULL and BLOB values match no setter and are skipped.
                default:
                    break;
            }
            if (ok) ++copied;
        }
        sqlite3_finalize(scan);
    }
    sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close_v2(old);
    return copied;
}

// Called first by each setter and delete. Only the first refused change is logged, so a read-only
// run does not fill the log.
bool PrefsStore::Writable(std::string_view key) const {
    if (!readOnly_) return true;
    if (!toldReadOnly_) {
        Log::Error(
            "prefs: saving is off (the store is read-only); '{}' and later changes are "
            "not kept",
            key);
        toldReadOnly_ = true;
    }
    return false;
}

PrefsStore::~PrefsStore() {
    Close();
}

// The message is taken by value because text from sqlite3_errmsg belongs to the connection that
// Close is about to end.
PrefsStore::OpenResult PrefsStore::Fail(int rc, std::string& error, std::string message) {
    error = std::move(message);
    Close();
    // The low byte is the primary code; extended codes add detail above it. SQLITE_IOERR_READ is
    // 266, and 266 & 0xff is 10, SQLITE_IOERR. The codes listed here concern the surroundings or
    // access, so the file is not moved aside for them.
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

PrefsStore::OpenResult PrefsStore::Open(const fs::path& file, std::string& error, bool readOnly) {
    Close();
    int flags = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    // NOMUTEX leaves out the connection's own lock, so a store must not be used from two threads
    // at once.
    int rc = sqlite3_open_v2(file.c_str(), &db_, flags | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW,
                             nullptr);
    if (rc != SQLITE_OK) {
        return Fail(rc, error, db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
    }
    sqlite3_extended_result_codes(db_, 1);
    // Waits up to two seconds for another connection's lock before giving up with SQLITE_BUSY. It
    // is set before the check, which already has to read the file.
    sqlite3_busy_timeout(db_, 2000);

    // quick_check answers a single "ok" row for a sound file; garbage fails already at prepare.
    sqlite3_stmt* check = nullptr;
    rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr);
    std::string verdict;
    // Setting rc back to SQLITE_OK keeps the loop going after a row. For a sound file the first
    // step yields "ok" and the second SQLITE_DONE, which ends it; a damaged one may give several
    // rows, joined with "; ".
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
    // SQLite may open a file read-only although writing was asked for, so the actual state is
    // queried. The open still succeeds, and the notice set here survives the constructor's early
    // return.
    if (!inMemory && sqlite3_db_readonly(db_, "main") == 1) {
        if (!readOnly) {
            Log::Error("prefs file {} is read-only; changes will not be saved", file.string());
            notice_ = kNoticeUnwritable;
        }
        readOnly = true;
    } else if (!inMemory) {
        sqlite3_stmt* wal = nullptr;
        std::string mode;
        if (sqlite3_prepare_v2(db_, "PRAGMA journal_mode=WAL", -1, &wal, nullptr) == SQLITE_OK &&
            sqlite3_step(wal) == SQLITE_ROW) {
            mode = reinterpret_cast<const char*>(sqlite3_column_text(wal, 0));
        }
        sqlite3_finalize(wal);
        // The store carries on with whatever journal it has; only the warning tells.
        if (mode != "wal") {
            Log::Warn("prefs file {}: WAL journal unavailable here (mode '{}')", file.string(),
                      mode);
        }
    }
    char* message = nullptr;
    // A read-only store cannot create the table, so it must already exist or the prepares below
    // fail.
    rc = readOnly ? SQLITE_OK : sqlite3_exec(db_, kSetupSql, nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        std::string text = message != nullptr ? message : sqlite3_errmsg(db_);
        sqlite3_free(message);
        return Fail(rc, error, text);
    }
    // Entry i of kStmtSql goes into slot i, so the list must keep the order of kGet, kSet and the
    // other indexes. If one fails, Close finalizes those already prepared.
    for (int i = 0; i < kStmtCount; ++i) {
        rc = sqlite3_prepare_v3(db_, kStmtSql[i], -1, SQLITE_PREPARE_PERSISTENT, &stmts_[i],
                                nullptr);
        if (rc != SQLITE_OK) return Fail(rc, error, sqlite3_errmsg(db_));
    }
    file_ = file;
    readOnly_ = readOnly;
    return OpenResult::kOk;
}

bool PrefsStore::OpenInMemory() {
    std::string error;
    if (Open(":memory:", error) == OpenResult::kOk) {
        // Open stored ":memory:" as the path; an empty one shows that no file is behind the store.
        file_.clear();
        return true;
    }
    // The statements are null now, so getters return their defaults and setters return false.
    Log::Error("prefs: even an in-memory store failed ({}); nothing will be kept", error);
    return false;
}

// Statements go before the connection, since close_v2 keeps a connection alive while any remain.
// The fields are reset so that Open can start over, but notice_ and salvaged_ are kept for the
// caller.
void PrefsStore::Close() {
    for (sqlite3_stmt*& stmt : stmts_) {
        sqlite3_finalize(stmt);
        stmt = nullptr;
    }
    if (db_ != nullptr) sqlite3_close_v2(db_);
    db_ = nullptr;
    file_.clear();
    readOnly_ = false;
}

// Expects a non-null statement with its values bound. The error text is read before the reset on
// leaving the function.
bool PrefsStore::Step(Stmt which, std::string_view key, const char* what) const {
    sqlite3_stmt* stmt = stmts_[which];
    ResetOnExit reset{stmt};
    int rc = sqlite3_step(stmt);
    if (rc == SQLITE_DONE || rc == SQLITE_ROW) return true;
    Log::Error("prefs: {} of '{}' failed: {}", what, key, sqlite3_errmsg(db_));
    return false;
}

// The stored class must match exactly: a key written by SetFloat(1.0) holds a REAL, so this
// returns the default rather than 1. A missing key gives the default without a log line; only a
// real SQLite error is logged.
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
        // The length comes from SQLite, so zero bytes inside the text survive. A null pointer here
        // means stored empty text, which is returned as such and not replaced by the default.
        return data != nullptr ? std::string(static_cast<const char*>(data), size) : std::string();
    }
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        Log::Error("prefs: read of '{}' failed: {}", key, sqlite3_errmsg(db_));
    }
    return std::string(defaultValue);
}

// A value already under the key is replaced together with its type.
bool PrefsStore::SetInt(std::string_view key, int value) {
    if (!Writable(key)) return false;
    sqlite3_stmt* stmt = stmts_[kSet];
    if (stmt == nullptr) return false;
    BindText(stmt, 1, key);
    sqlite3_bind_int(stmt, 2, value);
    return Step(kSet, key, "write");
}

bool PrefsStore::SetFloat(std::string_view key, float value) {
    if (!Writable(key)) return false;
    // SQLite would store NaN as NULL, leaving a key that exists but has no readable number.
    if (std::isnan(value)) {
        Log::Error("prefs: refused to store NaN under '{}'", key);
        return false;
    }
    sqlite3_stmt* stmt = stmts_[kSet];
    if (stmt == nullptr) return false;
    BindText(stmt, 1, key);
    // Each float fits a double exactly, so GetFloat returns the same value.
    sqlite3_bind_double(stmt, 2, static_cast<double>(value));
    return Step(kSet, key, "write");
}

bool PrefsStore::SetString(std::string_view key, std::string_view value) {
    if (!Writable(key)) return false;
    sqlite3_stmt* stmt = stmts_[kSet];
    if (stmt == nullptr) return false;
    BindText(stmt, 1, key);
    BindText(stmt, 2, value);
    return Step(kSet, key, "write");
}

// True for a value of any type, so a key can exist while a getter of another type still returns
// its default.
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
    if (!Writable(key)) return false;
    sqlite3_stmt* stmt = stmts_[kDelete];
    if (stmt == nullptr) return false;
    BindText(stmt, 1, key);
    // Deleting a key that is not there also returns true, because the statement simply finishes
    // without touching a row.
    return Step(kDelete, key, "delete");
}

bool PrefsStore::DeleteAll() {
    if (!Writable("*")) return false;
    if (stmts_[kDeleteAll] == nullptr) return false;
    // The "*" is only a label for the log; this statement has no key to bind.
    return Step(kDeleteAll, "*", "delete");
}

PrefsStore& PrefsStore::Default() {
    std::unique_ptr<PrefsStore>& slot = DefaultSlot();
    // Opening waits for the first call, so SetDefaultMode or SetDefault must come before it to
    // have a say in that store.
    if (!slot)
        slot = std::make_unique<PrefsStore>(Paths::DataDir() / "prefs.sqlite", DefaultMode());
    return *slot;
}

void PrefsStore::SetDefault(std::unique_ptr<PrefsStore> store) {
    // The previous store is destroyed and closed here, so references obtained from Default before
    // this call are no longer valid.
    DefaultSlot() = std::move(store);
}

void PrefsStore::ResetDefault() {
    // The next Default call opens the file again, with the mode set at that time.
    DefaultSlot().reset();
}

void PrefsStore::SetDefaultMode(Mode mode) {
    // Does not change a store that is already open.
    DefaultMode() = mode;
}

}  // namespace ds
