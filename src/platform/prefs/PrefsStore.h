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
    // Opens or creates the store in `file` (WAL journal, synchronous=FULL). A file that is not a
    // database, or whose quick_check fails, is renamed to "<file>.corrupt-<UTC time>" and a fresh
    // store is created, with one console line. A file that is only locked or on a failing disk is
    // left untouched and this run keeps prefs in memory (one console line); a read-only file is
    // still read. Never throws. Costs a quick_check of the file.
    explicit PrefsStore(const std::filesystem::path& file);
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

    // The game's store, "prefs.sqlite" in Paths::DataDir(), opened on first use.
    static PrefsStore& Default();
    // Replaces the game's store (tests hand in one in a temporary folder).
    static void SetDefault(std::unique_ptr<PrefsStore> store);
    // Closes the game's store; the next Default() opens it again from Paths::DataDir().
    static void ResetDefault();

  private:
    enum Stmt { kGet, kSet, kHas, kDelete, kDeleteAll, kStmtCount };

    // kBroken: the file itself is unusable and may be moved aside; kFailed: leave it alone.
    enum class OpenResult { kOk, kBroken, kFailed };

    OpenResult Open(const std::filesystem::path& file, std::string& error);
    OpenResult Fail(int rc, std::string& error, std::string message);
    bool OpenInMemory();
    void Close();
    bool Step(Stmt which, std::string_view key, const char* what) const;

    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* stmts_[kStmtCount] = {};
};

}  // namespace ds
