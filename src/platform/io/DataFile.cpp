/*
 * Reads whole files into memory under a size cap, replaces files through a temporary one, and
 * holds a lock on one folder at a time. Failures come back as a status or false, mostly with a
 * text in `why` when the caller passes one. The held lock lives in gLockFd, which LockFolder sets
 * and ReleaseFolderLock clears; reading and writing do not look at it, so respecting the lock is
 * up to the caller.
 */
#include "platform/io/DataFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace ds {
namespace {

void Say(std::string* why, std::string text) {
    if (why) *why = std::move(text);
}

std::string Errno() {
    return std::strerror(errno);
}

}  // namespace

bool WriteAllBytes(int fd, std::string_view bytes) {
    const char* data = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, data, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

int OpenNoFollow(const std::filesystem::path& path, int flags, int mode) {
    return ::open(path.c_str(), flags | O_NOFOLLOW | O_CLOEXEC, mode);
}

DataFileStatus ReadDataFile(const std::filesystem::path& path, std::string& out, std::string* why,
                            size_t maxBytes) {
    out.clear();
    // O_NONBLOCK: opening a FIFO must not wait for a writer; it is refused just below.
    int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // A missing file leaves `why` untouched; only a refusal sets it.
        if (errno == ENOENT) return DataFileStatus::Missing;
        Say(why, errno == ELOOP ? "it is a symbolic link" : Errno());
        return DataFileStatus::Refused;
    }
    struct stat st {};
    // The checks ask the open descriptor, not the path, so they describe the very file that is
    // read below even if the name is replaced meanwhile.
    if (::fstat(fd, &st) != 0) {
        Say(why, Errno());
        ::close(fd);
        return DataFileStatus::Refused;
    }
    if (!S_ISREG(st.st_mode)) {
        Say(why, "it is not a regular file");
        ::close(fd);
        return DataFileStatus::Refused;
    }
    if (st.st_size < 0 || static_cast<unsigned long long>(st.st_size) > maxBytes) {
        Say(why, "it is larger than " + std::to_string(maxBytes) + " bytes");
        ::close(fd);
        return DataFileStatus::Refused;
    }
    // Read at most one byte past the cap: a file still growing is refused, not read on and on.
    out.resize(static_cast<size_t>(st.st_size) + 1);
    // The spare byte gives the final read, the one that returns 0, room to run, so a file that
    // kept its size needs no resize.
    size_t got = 0;
    for (;;) {
        if (got == out.size()) {
            if (out.size() > maxBytes) {
                Say(why, "it is larger than " + std::to_string(maxBytes) + " bytes");
                out.clear();
                ::close(fd);
                return DataFileStatus::Refused;
            }
            // With a cap of 100 and a reported size of 40 the buffer grows 41, 82, 101; filling
            // all 101 bytes proves the file is over the cap.
            out.resize(std::min(maxBytes + 1, out.size() * 2));
        }
        ssize_t n = ::read(fd, out.data() + got, out.size() - got);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n < 0) {
            Say(why, Errno());
            out.clear();
            ::close(fd);
            return DataFileStatus::Refused;
        }
        if (n == 0) break;
        got += static_cast<size_t>(n);
    }
    ::close(fd);
    out.resize(got);
    return DataFileStatus::Ok;
}

namespace {
int gLockFd = -1;
}

FolderLock LockFolder(const std::filesystem::path& folder, std::string* why) {
    // The old lock goes first, so a failure below leaves no folder locked, even if this same one
    // was held before.
    ReleaseFolderLock();
    std::filesystem::path file = folder / ".lock";
    int fd = OpenNoFollow(file, O_RDWR | O_CREAT);
    if (fd < 0) {
        Say(why, "cannot open " + file.string() + ": " + Errno());
        return FolderLock::kUnavailable;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        bool busy = errno == EWOULDBLOCK;
        Say(why, busy ? "another process holds " + file.string() : Errno());
        ::close(fd);
        return busy ? FolderLock::kInUse : FolderLock::kUnavailable;
    }
    // The flock lasts while this descriptor stays open, so it is kept; closing it in
    // ReleaseFolderLock frees the folder.
    gLockFd = fd;
    return FolderLock::kHeld;
}

void ReleaseFolderLock() {
    if (gLockFd >= 0) ::close(gLockFd);
    gLockFd = -1;
}

bool WriteDataFile(const std::filesystem::path& path, std::string_view bytes, std::string* why) {
    std::filesystem::path temp = path;
    temp += ".tmp";
    ::unlink(temp.c_str());  // a leftover of a crash (or a planted link) goes first
    int fd = OpenNoFollow(temp, O_WRONLY | O_CREAT | O_EXCL | O_TRUNC);
    if (fd < 0) {
        Say(why, "cannot create " + temp.string() + ": " + Errno());
        return false;
    }
    bool ok = WriteAllBytes(fd, bytes);
    // The text is taken now because close may change errno.
    std::string error = ok ? std::string() : Errno();
    // close can report a write error that write did not, so the rename waits for its result. An
    // earlier write failure keeps its own message.
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = Errno();
    }
    if (!ok) {
        Say(why, "cannot write " + temp.string() + ": " + error);
        ::unlink(temp.c_str());
        return false;
    }
    // rename replaces a symlink at `path` itself instead of writing through it.
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        Say(why, "cannot move " + temp.string() + " to " + path.string() + ": " + Errno());
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

}  // namespace ds
