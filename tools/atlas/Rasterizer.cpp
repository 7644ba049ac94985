/*
 * Turns a list of SVGs into cached PNGs by running one child process for each and polling them
 * from a single thread. RasterizeAll fills free slots with new children, collects those that have
 * exited and lets its finish lambda either rename the temporary PNG into the cache or record the
 * first error. Once an error is recorded nothing new starts, but children already running are
 * still waited for and cleaned up.
 */
#include "Rasterizer.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace ds::atlas {
namespace {

// One live child: job indexes the caller's list, and both paths are files that finish removes.
struct Running {
    pid_t pid = -1;
    size_t job = 0;
    std::string tmpPng, logPath;
};

// Returns the first non-blank line without a trailing carriage return. A missing or empty file
// gives an empty string, which makes finish fall back to the exit status.
std::string FirstLine(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) return line;
    }
    return {};
}

std::string ScaleArg(float scale) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.6g", static_cast<double>(scale));
    return buf;
}

}  // namespace

// The result can be passed as the seed of another call: hashing a and then b this way equals
// hashing their concatenation. Empty input returns the seed unchanged.
uint64_t HashBytes(std::string_view bytes, uint64_t seed) {
    uint64_t h = seed;
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

bool RasterizeAll(const std::vector<RasterJob>& list, const std::string& rsvg, float scale,
                  int jobs, std::string* error) {
    const std::string zoom = ScaleArg(scale);
    std::vector<Running> running;
    size_t next = 0;
    std::string firstError;

    auto finish = [&](const Running& r, int status) {
        const RasterJob& job = list[r.job];
        bool ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        // The cache path only ever receives the output of a child that exited with 0, so an
        // interrupted run leaves no partial PNG under that name.
        if (ok && std::rename(r.tmpPng.c_str(), job.cachePath.c_str()) != 0) ok = false;
        if (!ok && firstError.empty()) {
            std::string why = FirstLine(r.logPath);
            if (WIFEXITED(status) && WEXITSTATUS(status) == 127)
                why = "cannot run " + rsvg;  // the child's exec failed after the spawn
            else if (WIFSIGNALED(status))
                why = "rsvg-convert killed by signal " + std::to_string(WTERMSIG(status));
            else if (why.empty())
                why = "rsvg-convert failed with status " + std::to_string(WEXITSTATUS(status));
            firstError = job.svgPath + ": " + why;
        }
        // After a successful rename this finds nothing to remove; after a failure it clears the
        // partial output.
        std::remove(r.tmpPng.c_str());
        std::remove(r.logPath.c_str());
    };

    while (next < list.size() || !running.empty()) {
        // A jobs value below 1 counts as 1, otherwise no child would ever start.
        while (firstError.empty() && next < list.size() &&
               int(running.size()) < std::max(1, jobs)) {
            const RasterJob& job = list[next];
            Running r;
            r.job = next++;
            // Both names derive from cachePath, so the rename stays in one directory. Jobs in one
            // list need distinct cache paths, or children running together would write the same
            // files.
            r.tmpPng = job.cachePath + ".part.png";
            r.logPath = job.cachePath + ".log";

            posix_spawn_file_actions_t actions;
            posix_spawn_file_actions_init(&actions);
            posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
            // Error output goes to the log that FirstLine reads for the message.
            posix_spawn_file_actions_addopen(&actions, 2, r.logPath.c_str(),
                                             O_WRONLY | O_CREAT | O_TRUNC, 0644);
            std::vector<std::string> args = {rsvg,  "--zoom",   zoom,     "--format",
                                             "png", "--output", r.tmpPng, job.svgPath};
            std::vector<char*> argv;
            // argv points into the strings of args, so args must stay unchanged until the spawn
            // returns.
            for (std::string& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            // The spawn call returns its error number directly, which is why strerror takes rc and
            // not errno.
            int rc = posix_spawnp(&r.pid, rsvg.c_str(), &actions, nullptr, argv.data(), environ);
            posix_spawn_file_actions_destroy(&actions);
            if (rc != 0) {
                firstError = job.svgPath + ": cannot run " + rsvg + " (" + std::strerror(rc) +
                             "; install librsvg2-bin)";
                std::remove(r.logPath.c_str());
                // Leaves only the inner loop; children already running are still collected below.
                break;
            }
            running.push_back(std::move(r));
        }
        // Reached when a spawn fails with nothing else running. Jobs may remain in the list, so
        // the outer condition alone would loop forever.
        if (running.empty()) break;

        // Poll every child without blocking, so a slow picture never holds back the queue and
        // no other child of the process is ever reaped by mistake.
        bool reaped = false;
        // No increment in the header: erasing moves the next child into slot i, which must be
        // checked in turn.
        for (size_t i = 0; i < running.size();) {
            int status = 0;
            pid_t got = waitpid(running[i].pid, &status, WNOHANG);
            if (got == 0 || (got < 0 && errno == EINTR)) {
                ++i;
                continue;
            }
            // The exit code sits in the second byte of a wait status, so this reads as a normal
            // exit with code 127.
            if (got < 0) status = 127 << 8;  // lost child: report it as a failed run
            finish(running[i], status);
            running.erase(running.begin() + static_cast<long>(i));
            reaped = true;
        }
        // Sleeps only when no child finished; otherwise the freed slot is refilled at once.
        if (!reaped) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (!firstError.empty()) {
        *error = firstError;
        return false;
    }
    return true;
}

}  // namespace ds::atlas
