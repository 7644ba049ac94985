/*
 * Keeps one process-wide store of prefab builders, the templates built from them, in-memory texts
 * and the assets folder. LoadPrefab runs a builder on first use and then hands out the same
 * template, while LoadText prefers registered text and otherwise reads the disk on each call.
 */
#include "platform/scene/Resources.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <unordered_map>

#include "BuildInfo.h"

namespace ds {
namespace {
struct Store {
    std::unordered_map<std::string, PrefabBuilder> builders;
    std::unordered_map<std::string, std::unique_ptr<View>> templates;
    std::unordered_map<std::string, std::string> texts;
    std::string assetsDir = build::kBuildAssetsDir;
};
Store& S() {
    static Store s;
    return s;
}
}  // namespace

void Resources::RegisterPrefab(const std::string& path, PrefabBuilder builder) {
    S().builders[path] = std::move(builder);
    // Drops the old template so the next LoadPrefab uses the new builder; pointers to the old one
    // become invalid.
    S().templates.erase(path);
}

bool Resources::HasPrefab(const std::string& path) { return S().builders.count(path) > 0; }

const View* Resources::LoadPrefab(const std::string& path) {
    auto& s = S();
    if (auto it = s.templates.find(path); it != s.templates.end()) return it->second.get();
    auto b = s.builders.find(path);
    if (b == s.builders.end()) {
        std::fprintf(stderr, "[resources] nothing packaged under '%s'\n", path.c_str());
        return nullptr;
    }
    auto v = b->second();
    // A null result is not cached, so the next call runs the builder again.
    if (!v) return nullptr;
    return (s.templates[path] = std::move(v)).get();
}

std::optional<std::string> Resources::LoadText(const std::string& path) {
    auto& s = S();
    if (auto it = s.texts.find(path); it != s.texts.end()) return it->second;
    // The exact path is tried first, and the first file that opens wins.
    for (const char* ext : {"", ".txt", ".json"}) {
        std::ifstream f(s.assetsDir + "/" + path + ext, std::ios::binary);
        if (!f) continue;
        std::ostringstream ss;
        ss << f.rdbuf();
        return ss.str();
    }
    return std::nullopt;
}

void Resources::RegisterText(const std::string& path, std::string text) { S().texts[path] = std::move(text); }

const std::string& Resources::assetsDir() { return S().assetsDir; }
void Resources::SetAssetsDir(std::string dir) { S().assetsDir = std::move(dir); }

void Resources::ClearCache() { S().templates.clear(); }
// Builders go too, so prefabs must be registered again; the assets folder stays.
void Resources::ClearAll() {
    S().templates.clear();
    S().texts.clear();
    S().builders.clear();
}

}  // namespace ds
