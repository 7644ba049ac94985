/*
 * Keeps one process-wide registry of sprites cut from atlas pages, and builds free-standing
 * sprites from pictures or textures. The first lookup by name, prefix or group loads the indexes;
 * each index file becomes a group whose sprites share its page textures. Loading reads only the
 * page headers, since the pixels are decoded later through Texture. Pointers handed out by name
 * point into the registry, so reloading or resetting it ends their life, while sprites built at
 * run time belong to their holders.
 */
#include "platform/render/Sprite.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/log/Log.h"
#include "platform/render/AtlasIndex.h"
#include "platform/render/PageDecoder.h"
#include "platform/render/Texture.h"
#include "platform/scene/Resources.h"

namespace ds {
namespace {

struct Registry {
    bool loaded = false;
    bool loadFailed = false;
    std::map<std::string, std::unique_ptr<Sprite>> sprites;  // ordered: Names() walks a prefix
    std::vector<std::shared_ptr<Texture>> pages;
    // Holds the same Texture objects as `pages`, keyed by index file stem and kept in page order
    // for DecodeAhead.
    std::map<std::string, std::vector<std::shared_ptr<Texture>>> groups;
    std::unordered_set<std::string> reportedMissing;
};
Registry& R() {
    static Registry r;
    return r;
}

// Reads width and height from a PNG's IHDR, so a missing or broken page is found at start-up
// without decoding it (pages are decoded when first drawn).
bool PeekPng(const std::filesystem::path& path, int* w, int* h) {
    std::ifstream f(path, std::ios::binary);
    // 24 bytes reach just past the height: 8 of signature, 4 of chunk length, 4 of chunk type,
    // then 4 each for width and height.
    unsigned char b[24];
    if (!f.read(reinterpret_cast<char*>(b), sizeof b)) return false;
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (!std::equal(sig, sig + 8, b) || std::string(reinterpret_cast<char*>(b + 12), 4) != "IHDR")
        return false;
    // PNG integers are big-endian: bytes 00 00 08 00 give 8 << 8 = 2048. A value with the top bit
    // set comes out negative and fails the check below.
    auto be = [&](int o) { return (b[o] << 24) | (b[o + 1] << 16) | (b[o + 2] << 8) | b[o + 3]; };
    *w = be(16);
    *h = be(20);
    return *w > 0 && *h > 0;
}

// Adds one index file to the registry. Pages are gathered locally and sprites registered only
// after each page passed its check, so a failing file adds nothing, though files loaded before it
// stay.
bool LoadOne(const std::filesystem::path& file, Registry& r, std::string* error) {
    std::ifstream in(file, std::ios::binary);
    if (!in.is_open()) {
        if (error) *error = "cannot read atlas index " + file.string();
        return false;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    auto index = AtlasIndex::Parse(ss.str(), file.string(), error);
    if (!index) return false;
    // The file stem prefixes the names: "button_pink" in ui.json is registered as
    // "ui/button_pink".
    std::string group = file.stem().string();
    std::vector<std::shared_ptr<Texture>> pages;
    for (const std::string& p : index->Pages()) {
        auto path = file.parent_path() / p;
        int w = 0, h = 0;
        if (!PeekPng(path, &w, &h)) {
            if (error) *error = "atlas page missing or not a PNG: " + path.string();
            return false;
        }
        pages.push_back(Texture::FromFile(path.string(), w, h));
    }
    for (const SpriteInfo& si : index->Sprites()) {
        auto s = std::make_unique<Sprite>();
        s->name = group + "/" + si.name;
        s->texture = pages[si.page];
        s->rectPx = si.rectPx;
        s->size = si.size;
        s->pivot = si.pivot;
        s->trim = si.TrimmedRect();
        s->border[0] = si.border.l;
        s->border[1] = si.border.b;
        s->border[2] = si.border.r;
        s->border[3] = si.border.t;
        std::string name = s->name;
        r.sprites[name] = std::move(s);
    }
    // Copies the pointers first, because the next line moves `pages` away.
    r.pages.insert(r.pages.end(), pages.begin(), pages.end());
    r.groups[group] = std::move(pages);
    return true;
}

void EnsureLoaded() {
    Registry& r = R();
    if (r.loaded || r.loadFailed) return;
    std::string err;
    if (!Sprites::LoadIndexes(&err)) {
        Log::Error("[sprites] {}", err);
        r.loadFailed = true;
    }
}

}  // namespace

bool Sprites::LoadIndexes(std::string* error) {
    Registry& r = R();
    PageDecoder::Shutdown();
    r.sprites.clear();
    r.pages.clear();
    r.groups.clear();
    // Set before any reading, so after a failure lookups work with whatever was loaded instead of
    // trying the disk again each time.
    r.loaded = true;
    r.loadFailed = false;
    std::filesystem::path dir = std::filesystem::path(Resources::assetsDir()) / "atlas";
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) {
        if (error) *error = "no atlas folder at " + dir.string();
        return false;
    }
    std::vector<std::filesystem::path> files;
    for (auto& e : std::filesystem::directory_iterator(dir, ec))
        if (e.path().extension() == ".json") files.push_back(e.path());
    // Directory order is unspecified; sorting fixes which file wins a duplicate name and which
    // error is reported first.
    std::sort(files.begin(), files.end());
    for (auto& f : files)
        if (!LoadOne(f, r, error)) return false;
    return true;
}

// The pointer stays valid until LoadIndexes or Reset clears the map; adding other sprites does not
// move it.
const Sprite* Sprites::Get(const std::string& name) {
    EnsureLoaded();
    Registry& r = R();
    auto it = r.sprites.find(name);
    if (it != r.sprites.end()) return it->second.get();
    // insert().second is true only the first time a name is added, which limits the warning to one
    // per name until Reset.
    if (r.reportedMissing.insert(name).second) Log::Warn("[sprites] no sprite named '{}'", name);
    return nullptr;
}

bool Sprites::Has(const std::string& name) {
    EnsureLoaded();
    return R().sprites.count(name) > 0;
}

std::shared_ptr<Sprite> Sprites::FromImage(const ImageRGBA& img, const std::string& name) {
    auto s = std::make_shared<Sprite>();
    s->name = name;
    s->texture = Texture::FromImage(img);
    // Negative dimensions count as 0, giving an empty rectangle.
    float w = static_cast<float>(std::max(img.w, 0)), h = static_cast<float>(std::max(img.h, 0));
    s->rectPx = {0, 0, w, h};
    s->size = {w, h};
    s->trim = {0, 0, w, h};
    return s;
}

std::shared_ptr<Sprite> Sprites::FromTexture(std::shared_ptr<Texture> texture, Vec2 size,
                                             const std::string& name) {
    auto s = std::make_shared<Sprite>();
    s->name = name;
    // The size is read before `texture` is moved from below; a null texture gives 0 × 0.
    float w = texture ? static_cast<float>(texture->width()) : 0;
    float h = texture ? static_cast<float>(texture->height()) : 0;
    s->texture = std::move(texture);
    s->rectPx = {0, 0, w, h};
    // Both sides must be positive: for a 512 × 256 texture, a size of {300, 0} falls back to {512,
    // 256}. `rectPx` stays in texture pixels either way.
    s->size = size.x > 0 && size.y > 0 ? size : Vec2{w, h};
    s->trim = {0, 0, s->size.x, s->size.y};
    return s;
}

std::vector<std::string> Sprites::Names(const std::string& prefix) {
    EnsureLoaded();
    std::vector<std::string> out;
    auto& m = R().sprites;
    // Names sharing a prefix are neighbours in the ordered map, so the walk starts at the first
    // candidate and stops at the first mismatch. An empty prefix returns every name.
    for (auto it = m.lower_bound(prefix);
         it != m.end() && it->first.compare(0, prefix.size(), prefix) == 0; ++it)
        out.push_back(it->first);
    return out;
}

size_t Sprites::LoadedBytes() {
    return Texture::UploadedPageBytes();
}

void Sprites::DecodeAhead(const std::string& group) {
    EnsureLoaded();
    auto it = R().groups.find(group);
    if (it == R().groups.end()) return;
    for (auto& page : it->second) page->DecodeAhead();
}

// Unlike LoadIndexes, this also forgets the reported names and leaves `loaded` false, so the next
// lookup reads the indexes again.
void Sprites::Reset() {
    Registry& r = R();
    PageDecoder::Shutdown();
    r.sprites.clear();
    r.pages.clear();
    r.groups.clear();
    r.reportedMissing.clear();
    r.loaded = false;
    r.loadFailed = false;
}

}  // namespace ds
