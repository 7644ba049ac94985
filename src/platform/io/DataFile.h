// Reading and writing the small files of the data folder, a folder anyone on the machine (or a
// copied-over backup) may have put anything into: a FIFO, a link to /dev/zero, a huge file, a
// symlink pointing somewhere else. Reads take regular files only, never follow a symlink at the
// file's own name, never block on open and stop at a size cap; writes go to a temporary file
// opened without following links and are renamed into place, so a crash leaves the old file.
#pragma once
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace ds {

// The cap for settings files of the data folder (remote config, ads and store settings).
inline constexpr size_t kDataFileMaxBytes = 4u << 20;

enum class DataFileStatus {
    Ok,       // `out` holds the whole file
    Missing,  // nothing at that name
    Refused,  // not a regular file, a symlink, larger than the cap, or unreadable (`why` says)
};

// Reads `path` into `out` (cleared first). Safe to call from any thread.
DataFileStatus ReadDataFile(const std::filesystem::path& path, std::string& out, std::string* why,
                            size_t maxBytes = kDataFileMaxBytes);

// Replaces `path` with `bytes`: written to "<path>.tmp" (opened with O_NOFOLLOW and O_EXCL after
// removing a stale one) and renamed over `path`. False with `why` set on any failure; the old file
// is then untouched.
bool WriteDataFile(const std::filesystem::path& path, std::string_view bytes, std::string* why);

// Writes all of `bytes` to `fd`, again after an interrupted or short write. False on an error
// (errno set).
bool WriteAllBytes(int fd, std::string_view bytes);

// open(2) for writing that refuses to follow a symlink at `path` itself (O_NOFOLLOW | O_CLOEXEC
// added to `flags`). Returns the descriptor or -1 with errno set.
int OpenNoFollow(const std::filesystem::path& path, int flags, int mode = 0644);

enum class FolderLock {
    kHeld,         // this process holds the folder
    kInUse,        // another process holds it: read what is there, write nothing
    kUnavailable,  // no lock file could be made (an unwritable folder): nothing to guard
};

// Takes the exclusive lock on `folder` (an flock on "<folder>/.lock") for as long as the process
// runs or until ReleaseFolderLock. Never blocks. A second copy of the game on the same data
// folder gets kInUse. One folder at a time: taking another releases the first.
FolderLock LockFolder(const std::filesystem::path& folder, std::string* why);
void ReleaseFolderLock();

}  // namespace ds
