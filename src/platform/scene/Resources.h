// What the game has packaged under a path: prefabs (builders of view subtrees), text assets and
// sprites. Paths keep the game's folder names ("Popups/PopupSpin", "LocalizationDatas/en").
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/View.h"

namespace ds {

using PrefabBuilder = std::function<std::unique_ptr<View>()>;

class Resources {
public:
    // Registers a prefab under a path (replaces an earlier one).
    static void RegisterPrefab(const std::string& path, PrefabBuilder builder);
    // The prefab's template (built on first use, kept detached so its hooks never run), or null
    // with a console line when nothing is registered under the path. Instantiate it to use it.
    static const View* LoadPrefab(const std::string& path);
    static bool HasPrefab(const std::string& path);
    // A text asset: assets/<path>, or with ".txt" / ".json" appended. Null when missing.
    static std::optional<std::string> LoadText(const std::string& path);
    // Registers an in-memory text asset (tests, generated content); it wins over files.
    static void RegisterText(const std::string& path, std::string text);
    // Root folder of the packaged assets (build/assets by default, `--assets DIR` overrides).
    static const std::string& assetsDir();
    static void SetAssetsDir(std::string dir);
    // Forgets every cached template and registered text (tests).
    static void ClearCache();
    static void ClearAll();
};

}  // namespace ds
