// The game's typefaces through SDL2_ttf: Quicksand for Latin, then Noto Sans (Vietnamese, Cyrillic,
// Greek), Noto Sans CJK (kana, Han, Hangul) and Symbola (emoji and symbols) as fallbacks. Each
// code point is drawn with the first face that has a glyph for it. Faces are opened once per pixel
// size and kept. Text is drawn as a tinted mask, so emoji come out monochrome in the text's colour
// (a colour emoji font would need its own colour path through the text renderer).
#pragma once
#include <cstdint>
#include <string>

#include "platform/ui/Text.h"

typedef struct _TTF_Font TTF_Font;

namespace ds {

// Where the font files are; the defaults are the Debian packages' folders.
struct FontPaths {
    std::string quicksandDir = "/usr/share/fonts/truetype/quicksand";
    std::string notoSansDir = "/usr/share/fonts/truetype/noto";
    std::string notoCjkDir = "/usr/share/fonts/opentype/noto";
    // Optional: without it emoji show as missing glyphs, with one console line.
    std::string emojiFile = "/usr/share/fonts/truetype/ancient-scripts/Symbola_hint.ttf";
};

class Fonts {
  public:
    // 0 Quicksand, 1 Noto Sans, 2 Noto Sans CJK, 3 Symbola (emoji; one style for all three)
    static constexpr int kFaceCount = 4;
    static constexpr int kEmojiFace = 3;

    // Starts SDL_ttf and opens every face once. Returns false with one line naming the first
    // missing or unreadable font file (the app exits with it). Safe to call again.
    static bool Init(std::string* error);
    static bool Init(const FontPaths& paths, std::string* error);
    // Init with the default paths unless already done; a failure is logged once, not retried.
    static bool EnsureInit();
    // True after a successful Init.
    static bool ready();
    // Closes every face (before SDL_ttf shuts down); Init may be called again after.
    static void Shutdown();

    // Index of the first face with a glyph for `cp` in `style`, or -1 when none has it.
    // Cached per code point after the first query.
    // With FontFamily::Vietnamese, Noto Sans is asked before Quicksand.
    static int FaceFor(uint32_t cp, FontStyle style, FontFamily family = FontFamily::Main);
    // True when some face can draw `cp` (no tofu).
    static bool HasGlyph(uint32_t cp, FontStyle style = FontStyle::Regular) {
        return FaceFor(cp, style) >= 0;
    }
    // Face `face` of `style` at `px` pixels per em, opened on first use; null before Init.
    static TTF_Font* Get(FontStyle style, int face, int px);
    // The file behind a face (for messages and tests).
    static std::string FileOf(FontStyle style, int face);
};

}  // namespace ds
