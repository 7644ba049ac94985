#include "platform/io/Paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <system_error>
#include <vector>

#include "BuildInfo.h"
#include "platform/log/Log.h"

namespace ds {
namespace fs = std::filesystem;
namespace {

struct PathsState {
    fs::path dataOverride;
    fs::path picturesOverride;
};

PathsState& State() {
    static PathsState state;
    return state;
}

// An XDG variable counts only when it holds an absolute path, as the base-directory rules say.
fs::path EnvDir(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || value[0] != '/') return {};
    return fs::path(value);
}

fs::path HomeDir() {
    if (fs::path home = EnvDir("HOME"); !home.empty()) return home;
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buf(size > 0 ? static_cast<size_t>(size) : 16384);
    passwd pw{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &pw, buf.data(), buf.size(), &found) == 0 && found != nullptr &&
        found->pw_dir != nullptr && found->pw_dir[0] == '/') {
        return fs::path(found->pw_dir);
    }
    // No home at all (a bare container): keep the game running in the current folder.
    std::error_code ec;
    return fs::current_path(ec);
}

fs::path Ensure(fs::path dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) Log::Error("cannot create folder {}: {}", dir.string(), ec.message());
    return dir;
}

fs::path Absolute(const fs::path& dir) {
    std::error_code ec;
    fs::path abs = fs::absolute(dir, ec);
    return (ec ? dir : abs).lexically_normal();
}

bool HasDotDot(const fs::path& path) {
    for (const fs::path& part : path) {
        if (part == "..") return true;
    }
    return false;
}

}  // namespace

fs::path Paths::DataDir() {
    const PathsState& state = State();
    if (!state.dataOverride.empty()) return Ensure(state.dataOverride);
    fs::path base = EnvDir("XDG_DATA_HOME");
    if (base.empty()) base = HomeDir() / ".local" / "share";
    return Ensure(base / build::kPackageId);
}

fs::path Paths::CacheDir() {
    const PathsState& state = State();
    if (!state.dataOverride.empty()) return Ensure(state.dataOverride / "cache");
    fs::path base = EnvDir("XDG_CACHE_HOME");
    if (base.empty()) base = HomeDir() / ".cache";
    return Ensure(base / build::kPackageId);
}

fs::path Paths::PicturesDir() {
    const PathsState& state = State();
    if (!state.picturesOverride.empty()) return Ensure(state.picturesOverride);
    fs::path base = EnvDir("XDG_PICTURES_DIR");
    if (base.empty()) base = HomeDir() / "Pictures";
    return Ensure(base / build::kProductName);
}

void Paths::SetDataDir(const fs::path& dir) {
    State().dataOverride = dir.empty() ? fs::path() : Absolute(dir);
}

void Paths::SetPicturesDir(const fs::path& dir) {
    State().picturesOverride = dir.empty() ? fs::path() : Absolute(dir);
}

void Paths::Reset() {
    State() = PathsState{};
}

bool Paths::IsInside(const fs::path& path, const fs::path& folder) {
    if (path.empty() || folder.empty() || HasDotDot(path)) return false;
    std::error_code ec;
    fs::path root = fs::weakly_canonical(Absolute(folder), ec);
    if (ec) return false;
    if (!root.has_filename() && root != root.root_path()) root = root.parent_path();
    fs::path lexical = path.is_absolute() ? path.lexically_normal() : root / path;
    fs::path target = fs::weakly_canonical(lexical, ec);
    if (ec) return false;

    // Component-wise prefix: "/data/app2/x" must not pass as inside "/data/app".
    auto r = root.begin(), t = target.begin();
    for (; r != root.end(); ++r, ++t) {
        if (t == target.end() || *r != *t) return false;
    }
    bool below = false;
    for (; t != target.end(); ++t) below = below || !t->empty();
    if (!below) return false;

    // weakly_canonical stops at a dangling symlink and appends the rest as text, so a link to a
    // file that does not exist yet would pass; opening it for writing would create that file
    // wherever the link points. Such links are refused.
    fs::path prefix;
    for (const fs::path& part : lexical) {
        prefix /= part;
        fs::file_status link = fs::symlink_status(prefix, ec);
        if (ec || !fs::exists(link)) break;  // nothing further exists, so no link further on
        if (fs::is_symlink(link) && !fs::exists(fs::status(prefix, ec))) return false;
    }
    return true;
}

bool Paths::IsInsideAppFolders(const fs::path& path) {
    return IsInside(path, DataDir()) || IsInside(path, CacheDir());
}

}  // namespace ds
