// The preference store: ints, floats and strings by key in one SQLite file, every write durable
// the moment it returns. Typed: a value reads back only through the getter of the type it was
// written with; any other getter returns its default. Main thread only.
#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace ds {

class PrefsStore {
  public:
    enum class Mode {
        kReadWrite,  // the normal store
        kReadOnly,   // read what is there, write nothing (another copy of the game owns the folder)
    };

    // Opens or creates the store in `file` (WAL journal, synchronous=FULL). A file that is not a
    // database, or whose quick_check fails, is renamed to "<file>.corrupt-<UTC time>", a fresh
    // store is created and every row SQLite can still read from the damaged file is copied into
    // it, with one console line. A store that cannot be written (an unwritable folder or file) is
    // opened read-only, so what was saved still shows; a file that is only locked or on a failing
    // disk is left untouched and this run keeps prefs in memory (one console line). Never throws.
    // Costs a quick_check of the file.
    explicit PrefsStore(const std::filesystem::path& file, Mode mode = Mode::kReadWrite);
    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    // Each call below is one prepared SQLite statement; no value is cached in memory.
    // Reads cost one indexed lookup; writes cost one transaction with an fsync of the journal.

    // The int stored under `key`, or `defaultValue` when absent or stored with another type.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    // The float stored under `key`, or `defaultValue` when absent or stored with another type.
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    // The bytes stored under `key`, or `defaultValue` when absent or stored with another type.
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

    // Stores `value` under `key`, replacing any value of any type. False (and a console line)
    // when SQLite refused the write.
    bool SetInt(std::string_view key, int value);
    // As SetInt. NaN is refused (SQLite would store it as NULL) with a console line.
    bool SetFloat(std::string_view key, float value);
    // As SetInt. The bytes are kept exactly as given (embedded NULs too); callers check UTF-8.
    bool SetString(std::string_view key, std::string_view value);

    // True when any value is stored under `key`.
    bool HasKey(std::string_view key) const;
    // Removes `key` if present; false only when SQLite failed.
    bool DeleteKey(std::string_view key);
    // Removes every key; false only when SQLite failed.
    bool DeleteAll();

    // The file in use: the one given, or empty when the store fell back to memory.
    const std::filesystem::path& File() const { return file_; }
    // True when writes are refused (opened read-only); they return false without touching disk.
    bool readOnly() const { return readOnly_; }
    // What the player should be told once about this store, or empty when all is well: saved
    // data recovered from a damaged file, saving switched off, or nothing kept at all.
    const std::string& notice() const { return notice_; }
    // How many rows were copied from a damaged file at open (0 when there was none).
    int salvagedRows() const { return salvaged_; }

    // The game's store, "prefs.sqlite" in Paths::DataDir(), opened on first use.
    static PrefsStore& Default();
    // Replaces the game's store (tests hand in one in a temporary folder).
    static void SetDefault(std::unique_ptr<PrefsStore> store);
    // Closes the game's store; the next Default() opens it again from Paths::DataDir().
    static void ResetDefault();
    // The mode Default() opens the game's store in (read-only while another copy of the game
    // holds the data folder).
    static void SetDefaultMode(Mode mode);

  private:
    enum Stmt { kGet, kSet, kHas, kDelete, kDeleteAll, kStmtCount };

    // kBroken: the file itself is unusable and may be moved aside; kFailed: leave it alone.
    enum class OpenResult { kOk, kBroken, kFailed };

    OpenResult Open(const std::filesystem::path& file, std::string& error, bool readOnly = false);
    // Copies every row SQLite can read from the store in `from` that this store lacks.
    int Salvage(const std::filesystem::path& from);
    bool Writable(std::string_view key) const;
    OpenResult Fail(int rc, std::string& error, std::string message);
    bool OpenInMemory();
    void Close();
    bool Step(Stmt which, std::string_view key, const char* what) const;

    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* stmts_[kStmtCount] = {};
    bool readOnly_ = false;
    mutable bool toldReadOnly_ = false;
    int salvaged_ = 0;
    std::string notice_;
};

}  // namespace ds
