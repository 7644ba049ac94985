// The app's folders on this machine: data (prefs, painted pages), cache (share file), pictures.
// Set up on the main thread at start-up; every getter creates its folder when it is missing.
#pragma once
#include <filesystem>

namespace ds {

class Paths {
  public:
    // The data folder: the --data-dir folder, else $XDG_DATA_HOME/<package id>, else
    // ~/.local/share/<package id>. Created on demand (one filesystem call per use).
    static std::filesystem::path DataDir();
    // The cache folder: <data dir>/cache under --data-dir, else $XDG_CACHE_HOME/<package id>,
    // else ~/.cache/<package id>. Created on demand.
    static std::filesystem::path CacheDir();
    // Where saved pictures go: $XDG_PICTURES_DIR or ~/Pictures, plus "<product name>"; or the
    // override. Created on demand.
    static std::filesystem::path PicturesDir();

    // Puts the data in `dir` and the cache in `dir`/cache (the --data-dir flag); empty restores
    // the defaults. Relative folders are made absolute against the current directory.
    static void SetDataDir(const std::filesystem::path& dir);
    // Uses `dir` itself as the pictures folder (tests); empty restores the default.
    static void SetPicturesDir(const std::filesystem::path& dir);
    // Back to the defaults for every folder.
    static void Reset();

    // True when `path` names something strictly below `folder` once both are resolved: a relative
    // path is taken relative to `folder`, any ".." component is refused outright, and symlinks
    // are followed (weakly_canonical) so a link pointing outside does not count as inside.
    // Costs a few filesystem calls; never throws.
    static bool IsInside(const std::filesystem::path& path, const std::filesystem::path& folder);
    // True when `path` is inside the data folder or the cache folder: the check for every file
    // path read from a stored record.
    static bool IsInsideAppFolders(const std::filesystem::path& path);
};

}  // namespace ds
