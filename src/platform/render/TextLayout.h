// Breaks a string into lines and font runs at a pixel size: picks a face per code point (the
// first that has the glyph), wraps at a width (at spaces, Korean too; Chinese and Japanese
// between characters, but never inside a run of katakana or of Latin letters and digits, and
// never before closing punctuation or small kana) and measures every run with the shaped width
// SDL_ttf will draw. Pure measuring: no textures.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Text.h"

namespace ds {

class TextLayout {
  public:
    struct Run {
        int face;          // Fonts face index
        std::string utf8;  // the run's characters, ready for TTF_RenderUTF8_Blended
        int x;             // pixels from the line's left edge
        int width;
    };
    struct Line {
        size_t firstRun = 0, runCount = 0;
        int width = 0;   // pixels
        int height = 0;  // line advance in pixels
        int ascent = 0;  // baseline from the line's top
    };

    // Lays out `text` with `style` at `px` pixels per em; wrapPx > 0 wraps at that width.
    // Needs Fonts (it calls Fonts::EnsureInit); without fonts the layout is empty. `family`
    // picks the face that leads the fallback chain.
    static TextLayout Make(std::string_view text, FontStyle style, int px, int wrapPx,
                           FontFamily family = FontFamily::Main);

    FontStyle style = FontStyle::Regular;
    int px = 0;
    int width = 0, height = 0;  // pixels of the whole block
    std::vector<Run> runs;
    std::vector<Line> lines;
    // Code points no face could draw (shown as U+FFFD or '?').
    int missingGlyphs = 0;
    // Lines that had to be cut inside a word (a word wider than the wrap width), not between
    // words or between CJK characters.
    int brokenWords = 0;
};

}  // namespace ds
