#include "platform/services/ExternalLauncher.h"

#include <fcntl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/log/Log.h"

#ifndef CLOSE_RANGE_CLOEXEC
#define CLOSE_RANGE_CLOEXEC (1U << 2)
#endif

namespace ds {
namespace {

// Child side, between fork and exec: only async-signal-safe calls from here on.
void MarkInheritedFdsCloseOnExec(int keep) {
#ifdef SYS_close_range
    if (syscall(SYS_close_range, 3U, ~0U, CLOSE_RANGE_CLOEXEC) == 0) return;
#endif
    for (int fd = 3; fd < 1024; ++fd) {
        if (fd != keep) fcntl(fd, F_SETFD, FD_CLOEXEC);
    }
}

[[noreturn]] void ExecGrandchild(char* const* argv, int reportFd) {
    MarkInheritedFdsCloseOnExec(reportFd);
    execv(argv[0], argv);
    int err = errno;
    ssize_t ignored = write(reportFd, &err, sizeof err);
    (void)ignored;
    _exit(127);
}

}  // namespace

std::string ExternalLauncher::FindOnPath(const std::string& program,
                                         const std::string& searchPath) {
    if (program.empty() || program.find('/') != std::string::npos) return {};
    size_t start = 0;
    while (start <= searchPath.size()) {
        size_t end = searchPath.find(':', start);
        if (end == std::string::npos) end = searchPath.size();
        std::string dir = searchPath.substr(start, end - start);
        // An empty entry means the current folder in PATH; a game should not run things from it.
        if (!dir.empty() && dir[0] == '/') {
            std::string candidate = dir + "/" + program;
            if (access(candidate.c_str(), X_OK) == 0) return candidate;
        }
        start = end + 1;
    }
    return {};
}

std::string ExternalLauncher::ProcessPath() {
    const char* path = std::getenv("PATH");
    return path != nullptr ? path : "";
}

bool ExternalLauncher::Spawn(const std::vector<std::string>& args) {
    if (args.empty() || args[0].empty() || args[0][0] != '/') return false;
    // Everything the child needs is built before fork: allocating after it is not safe.
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);

    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) {
        Log::Error("launch {}: pipe failed: {}", args[0], std::strerror(errno));
        return false;
    }
    pid_t child = fork();
    if (child < 0) {
        Log::Error("launch {}: fork failed: {}", args[0], std::strerror(errno));
        close(report[0]);
        close(report[1]);
        return false;
    }
    if (child == 0) {
        // The intermediate child exits at once, so the program is re-parented to init and
        // reaped there; the game only reaps this short-lived process.
        close(report[0]);
        setsid();
        pid_t grandchild = fork();
        if (grandchild == 0) ExecGrandchild(argv.data(), report[1]);
        if (grandchild < 0) {
            int err = errno;
            ssize_t ignored = write(report[1], &err, sizeof err);
            (void)ignored;
        }
        _exit(0);
    }
    close(report[1]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // The pipe closes on a successful exec; an error code arrives when exec or fork failed.
    int err = 0;
    ssize_t n;
    do {
        n = read(report[0], &err, sizeof err);
    } while (n < 0 && errno == EINTR);
    close(report[0]);
    if (n == static_cast<ssize_t>(sizeof err)) {
        Log::Error("launch {}: {}", args[0], std::strerror(err));
        return false;
    }
    return true;
}

}  // namespace ds
