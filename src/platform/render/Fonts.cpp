/*
 * Opens the font files, decides which face draws a code point and hands out fonts by pixel size.
 * Init resolves each style and face to an entry in a list of distinct files and opens one probe
 * font per file. FaceFor asks the probes for glyphs and remembers the answer; Get then opens the
 * chosen face at the wanted size and keeps it. All of this lives in one shared State, and the
 * lookups give -1, null or an empty string until Init has succeeded. The code takes no lock.
 */
#include "platform/render/Fonts.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <map>
#include <unordered_map>
#include <vector>

#include "platform/log/Log.h"

namespace ds {
namespace {

constexpr int kStyles = 3;
// Whether an outline font has a glyph does not depend on its size, so the probes need just one.
constexpr int kProbeSize = 32;

// Indices tie the members together: fileOf holds positions in files, and probes runs parallel to
// files, so those two must grow and shrink together.
struct State {
    bool ready = false;
    bool ttfStarted = false;
    bool initTried = false;          // EnsureInit reports a failure once, not every frame
    std::vector<std::string> files;  // distinct font files
    std::array<std::array<int, Fonts::kFaceCount>, kStyles> fileOf{};  // style × face → file
    std::vector<TTF_Font*> probes;                   // one per file, for glyph queries
    std::map<std::pair<int, int>, TTF_Font*> sized;  // (file, px) → font
    std::array<std::unordered_map<uint32_t, int8_t>, kStyles * 2> faceCache;  // style × family
};
// Never destroyed: the fonts stay reachable until Shutdown, whatever the exit order.
State& S() {
    static auto* s = new State();
    return *s;
}

// The enum value is used directly as a row of Init's table, so it must stay within 0..2 in the
// order regular, medium, bold.
int StyleIndex(FontStyle s) {
    return static_cast<int>(s);
}

// Hangul and Han are in the Japanese face of the CJK collection too; index 0 is that face.
constexpr int kCjkIndex = 0;

TTF_Font* Open(const State& s, int file, int px) {
    bool cjk = s.files[file].size() > 4 && s.files[file].substr(s.files[file].size() - 4) == ".ttc";
    TTF_Font* f = TTF_OpenFontIndex(s.files[file].c_str(), px, cjk ? kCjkIndex : 0);
    if (f) TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    return f;
}

}  // namespace

bool Fonts::Init(std::string* error) {
    return Init(FontPaths{}, error);
}

bool Fonts::Init(const FontPaths& paths, std::string* error) {
    // Starting from empty lists keeps indices and open fonts of an earlier Init from mixing with
    // the new ones.
    Shutdown();
    State& s = S();
    // ttfStarted survives Shutdown, so a later Init does not start SDL_ttf a second time.
    if (!s.ttfStarted) {
        if (TTF_Init() != 0) {
            if (error) *error = std::string("cannot start SDL_ttf: ") + TTF_GetError();
            return false;
        }
        s.ttfStarted = true;
    }
    namespace fs = std::filesystem;
    // Only chooses a name. A file that is missing even after the fallback shows up when Open fails
    // on it below. The error_code overload keeps fs::exists from throwing.
    auto pick = [](const std::string& dir, const char* want, const char* fallback) {
        std::error_code ec;
        std::string p = dir + "/" + want;
        if (fallback && !fs::exists(p, ec)) p = dir + "/" + fallback;
        return p;
    };
    // Medium faces are optional: Regular stands in when a package does not ship one.
    // The emoji face is the same file in every style and may be missing.
    std::error_code ec;
    bool emoji = !paths.emojiFile.empty() && fs::exists(paths.emojiFile, ec);
    if (!emoji && !paths.emojiFile.empty())
        Log::Warn("[fonts] no emoji font at {}: emoji show as missing glyphs", paths.emojiFile);
    const std::string table[kStyles][kFaceCount] = {
        {pick(paths.quicksandDir, "Quicksand-Regular.ttf", nullptr),
         pick(paths.notoSansDir, "NotoSans-Regular.ttf", nullptr),
         pick(paths.notoCjkDir, "NotoSansCJK-Regular.ttc", nullptr), paths.emojiFile},
        {pick(paths.quicksandDir, "Quicksand-Medium.ttf", "Quicksand-Regular.ttf"),
         pick(paths.notoSansDir, "NotoSans-Medium.ttf", "NotoSans-Regular.ttf"),
         pick(paths.notoCjkDir, "NotoSansCJK-Medium.ttc", "NotoSansCJK-Regular.ttc"),
         paths.emojiFile},
        {pick(paths.quicksandDir, "Quicksand-Bold.ttf", nullptr),
         pick(paths.notoSansDir, "NotoSans-Bold.ttf", nullptr),
         pick(paths.notoCjkDir, "NotoSansCJK-Bold.ttc", nullptr), paths.emojiFile},
    };
    // Equal paths share one entry. With all files present, Symbola is entry 3 for every style; if
    // Quicksand-Medium is absent, fileOf[1][0] becomes 0, the entry Regular already made.
    for (int st = 0; st < kStyles; ++st) {
        for (int f = 0; f < kFaceCount; ++f) {
            const std::string& file = table[st][f];
            if (f == kEmojiFace && !emoji) {
                s.fileOf[st][f] = -1;
                continue;
            }
            int idx = -1;
            for (size_t i = 0; i < s.files.size(); ++i)
                if (s.files[i] == file) idx = static_cast<int>(i);
            if (idx < 0) {
                // Added before opening because Open takes an index; a failed emoji face is popped
                // again so that files and probes stay aligned.
                s.files.push_back(file);
                idx = static_cast<int>(s.files.size()) - 1;
                TTF_Font* probe = Open(s, idx, kProbeSize);
                if (!probe && f == kEmojiFace) {
                    Log::Warn("[fonts] cannot open the emoji font {}: {}", file, TTF_GetError());
                    s.files.pop_back();
                    s.fileOf[st][f] = -1;
                    // The remaining styles now take the -1 branch above, without another attempt
                    // or warning.
                    emoji = false;
                    continue;
                }
                if (!probe) {
                    if (error) *error = "cannot open font " + file + ": " + TTF_GetError();
                    // Closes the probes opened so far; the message is built first, while SDL_ttf's
                    // error is still that of the failed open.
                    Shutdown();
                    return false;
                }
                s.probes.push_back(probe);
            }
            s.fileOf[st][f] = idx;
        }
    }
    s.ready = true;
    return true;
}

bool Fonts::ready() {
    return S().ready;
}

bool Fonts::EnsureInit() {
    State& s = S();
    if (s.ready) return true;
    if (s.initTried) return false;
    s.initTried = true;
    std::string err;
    if (Init(&err)) return true;
    Log::Error("[fonts] {}", err);
    return false;
}

// Fonts handed out by Get are closed here, so callers must drop those pointers first. The face
// cache goes too, since another Init may use other files. fileOf keeps its old numbers, but the
// cleared ready flag stops the lookups from using them.
void Fonts::Shutdown() {
    State& s = S();
    for (auto& [k, f] : s.sized) TTF_CloseFont(f);
    for (TTF_Font* f : s.probes) TTF_CloseFont(f);
    s.sized.clear();
    s.probes.clear();
    s.files.clear();
    for (auto& c : s.faceCache) c.clear();
    s.ready = false;
}

int Fonts::FaceFor(uint32_t cp, FontStyle style, FontFamily family) {
    State& s = S();
    if (!s.ready) return -1;
    int st = StyleIndex(style);
    bool vn = family == FontFamily::Vietnamese;
    // Slots 0..2 belong to the main family and 3..5 to Vietnamese, so medium Vietnamese uses slot
    // 4. The families need separate answers because their search order differs.
    auto& cache = s.faceCache[st + (vn ? kStyles : 0)];
    if (auto it = cache.find(cp); it != cache.end()) return it->second;
    int found = -1;
    constexpr int kNotoSans = 1;
    // No check for -1 is needed: Init fails unless every face but the emoji one opens.
    if (vn && TTF_GlyphIsProvided32(s.probes[s.fileOf[st][kNotoSans]], cp)) found = kNotoSans;
    // Skipped when Noto Sans already matched; otherwise faces are tried from 0 to 3 and the first
    // hit ends the loop.
    for (int f = 0; f < kFaceCount && found < 0; ++f) {
        int file = s.fileOf[st][f];
        if (file >= 0 && TTF_GlyphIsProvided32(s.probes[file], cp)) found = f;
    }
    // Misses are stored as -1 too, so an unsupported character does not search all faces again.
    cache.emplace(cp, static_cast<int8_t>(found));
    return found;
}

TTF_Font* Fonts::Get(FontStyle style, int face, int px) {
    State& s = S();
    if (!s.ready || face < 0 || face >= kFaceCount) return nullptr;
    px = std::max(px, 1);
    int file = s.fileOf[StyleIndex(style)][face];
    if (file < 0) return nullptr;
    // Keyed by file rather than style, so styles that share a file share one open font, as all
    // three do for emoji at 24 px.
    auto key = std::make_pair(file, px);
    if (auto it = s.sized.find(key); it != s.sized.end()) return it->second;
    TTF_Font* f = Open(s, file, px);
    if (!f) {
        Log::Error("[fonts] cannot open {} at {} px: {}", s.files[file], px, TTF_GetError());
        return nullptr;
    }
    s.sized.emplace(key, f);
    return f;
}

std::string Fonts::FileOf(FontStyle style, int face) {
    State& s = S();
    if (!s.ready || face < 0 || face >= kFaceCount) return {};
    int file = s.fileOf[StyleIndex(style)][face];
    return file < 0 ? std::string() : s.files[file];
}

}  // namespace ds
