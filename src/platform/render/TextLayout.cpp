#include "platform/render/TextLayout.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <iterator>

#include "platform/render/Fonts.h"
#include "platform/render/Utf8.h"

namespace ds {
namespace {

struct Glyph {
    uint32_t cp;
    int face;  // -1 for a line break
    int advance;
};

bool IsCombiningMark(uint32_t cp) {
    return (cp >= 0x0300 && cp <= 0x036F) || (cp >= 0x1AB0 && cp <= 0x1AFF) ||
           (cp >= 0x1DC0 && cp <= 0x1DFF) || (cp >= 0x20D0 && cp <= 0x20FF) ||
           (cp >= 0xFE20 && cp <= 0xFE2F);
}

bool IsSpace(uint32_t cp) {
    return cp == ' ' || cp == 0x3000 || cp == 0xA0;
}

// Hangul syllables and jamo. Korean puts spaces between its words and its readers expect a
// line to break there, so Hangul keeps together like Latin letters do.
bool IsHangul(uint32_t cp) {
    return (cp >= 0x1100 && cp <= 0x11FF) || (cp >= 0x3130 && cp <= 0x318F) ||
           (cp >= 0xA960 && cp <= 0xA97F) || (cp >= 0xAC00 && cp <= 0xD7FF) ||
           (cp >= 0xFFA0 && cp <= 0xFFDC);
}

// Scripts written without spaces between words (Chinese, Japanese): a line may break between
// any two of their characters.
bool BreaksAnywhere(uint32_t cp) {
    if (IsHangul(cp)) return false;
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
           (cp >= 0xFF00 && cp <= 0xFFEF) || cp >= 0x20000;
}

// Katakana spell loan words ("トップス", "ワンピース"): a run of them is one word.
bool IsKatakana(uint32_t cp) {
    return (cp >= 0x30A1 && cp <= 0x30FA) || (cp >= 0x30FC && cp <= 0x30FF) ||
           (cp >= 0x31F0 && cp <= 0x31FF) || (cp >= 0xFF66 && cp <= 0xFF9F);
}

// Latin letters and digits, full-width ones included: a run of them is one word too.
bool IsLatinWord(uint32_t cp) {
    return (cp >= '0' && cp <= '9') || (cp >= 'A' && cp <= 'Z') || (cp >= 'a' && cp <= 'z') ||
           (cp >= 0xC0 && cp <= 0x24F && cp != 0xD7 && cp != 0xF7) ||
           (cp >= 0x1E00 && cp <= 0x1EFF) || (cp >= 0xFF10 && cp <= 0xFF19) ||
           (cp >= 0xFF21 && cp <= 0xFF3A) || (cp >= 0xFF41 && cp <= 0xFF5A);
}

// Closing punctuation, small kana, the long-vowel mark and iteration marks stay on the line of
// the character before them: a line never starts with them.
constexpr uint32_t kNoLineStart[] = {
    '!',    '%',    ')',    ',',    '.',    ':',    ';',    '?',
    ']',    '}',    0x2025, 0x2026,                                  // ‥ …
    0x3001, 0x3002, 0x3005, 0x3009, 0x300B, 0x300D, 0x300F, 0x3011,  // 、。々〉》」』】
    0x3015, 0x3017, 0x3019, 0x301B, 0x301E, 0x301F, 0x303B,          // 〕〗〙〛〞〟〻
    0x3041, 0x3043, 0x3045, 0x3047, 0x3049, 0x3063, 0x3083, 0x3085,  // ぁぃぅぇぉっゃゅ
    0x3087, 0x308E, 0x3095, 0x3096, 0x309B, 0x309C, 0x309D, 0x309E,  // ょゎゕゖ゛゜ゝゞ
    0x30A1, 0x30A3, 0x30A5, 0x30A7, 0x30A9, 0x30C3, 0x30E3, 0x30E5,  // ァィゥェォッャュ
    0x30E7, 0x30EE, 0x30F5, 0x30F6, 0x30FB, 0x30FC, 0x30FD, 0x30FE,  // ョヮヵヶ・ーヽヾ
    0xFF01, 0xFF09, 0xFF0C, 0xFF0E, 0xFF1A, 0xFF1B, 0xFF1F, 0xFF3D,  // ！），．：；？］
    0xFF5D, 0xFF61, 0xFF63, 0xFF64, 0xFF70,                          // ｝｡｣､ｰ
};
// Opening brackets stay on the line of the character after them: a line never ends with them.
constexpr uint32_t kNoLineEnd[] = {
    '(',    '[',    '{',    0x3008, 0x300A, 0x300C, 0x300E, 0x3010,          // 〈《「『【
    0x3014, 0x3016, 0x3018, 0x301A, 0x301D, 0xFF08, 0xFF3B, 0xFF5B, 0xFF62,  // 〔〖〘〚〝（［｛｢
};

template <size_t N>
bool OneOf(const uint32_t (&set)[N], uint32_t cp) {
    return std::find(std::begin(set), std::end(set), cp) != std::end(set);
}

bool NoBreakBefore(uint32_t cp) {
    return OneOf(kNoLineStart, cp) || IsCombiningMark(cp) || (cp >= 0x31F0 && cp <= 0x31FF);
}

bool NoBreakAfter(uint32_t cp) {
    return OneOf(kNoLineEnd, cp);
}

bool Skipped(uint32_t cp) {
    return (cp < 0x20 && cp != '\n') || (cp >= 0x7F && cp < 0xA0) || cp == 0x200B || cp == 0x200C ||
           cp == 0x200D || cp == 0xFEFF;
}

}  // namespace

TextLayout TextLayout::Make(std::string_view text, FontStyle style, int px, int wrapPx,
                            FontFamily family) {
    TextLayout out;
    out.style = style;
    out.px = px;
    if (px <= 0 || !Fonts::EnsureInit()) return out;

    std::vector<uint32_t> cps;
    cps.reserve(text.size());
    Utf8::Decode(text, cps);
    std::vector<Glyph> gs;
    gs.reserve(cps.size());
    for (uint32_t cp : cps) {
        if (cp == '\t') cp = ' ';
        if (cp == '\n') {
            gs.push_back({cp, -1, 0});
            continue;
        }
        if (Skipped(cp)) continue;
        int face = -1;
        // A combining mark stays in its base letter's face when that face can draw it.
        if (IsCombiningMark(cp) && !gs.empty() && gs.back().face >= 0) {
            TTF_Font* prev = Fonts::Get(style, gs.back().face, px);
            if (prev && TTF_GlyphIsProvided32(prev, cp)) face = gs.back().face;
        }
        if (face < 0) face = Fonts::FaceFor(cp, style, family);
        if (face < 0) {
            ++out.missingGlyphs;
            cp = Utf8::kReplacement;
            face = Fonts::FaceFor(cp, style, family);
            if (face < 0) cp = '?', face = 0;
        }
        TTF_Font* f = Fonts::Get(style, face, px);
        int adv = 0;
        if (f) TTF_GlyphMetrics32(f, cp, nullptr, nullptr, nullptr, nullptr, &adv);
        if (f && !gs.empty() && gs.back().face == face)
            adv += TTF_GetFontKerningSizeGlyphs32(f, gs.back().cp, cp);
        gs.push_back({cp, face, adv});
    }

    // ---- line breaks: [begin, end) spans of glyphs -------------------------------------------
    std::vector<std::pair<size_t, size_t>> spans;
    const size_t n = gs.size();
    auto emit = [&](size_t b, size_t e) {
        while (e > b && IsSpace(gs[e - 1].cp)) --e;
        spans.emplace_back(b, e);
    };
    auto breakAfter = [&](size_t i) {  // may the next line start at i + 1?
        if (i + 1 >= n || gs[i + 1].face < 0) return false;
        // French sets a space before "!", "?", ":" and ";" ("Super !"): the mark keeps to its word.
        if (IsSpace(gs[i].cp)) return !NoBreakBefore(gs[i + 1].cp);
        const uint32_t a = gs[i].cp, b = gs[i + 1].cp;
        if (NoBreakBefore(b) || NoBreakAfter(a)) return false;
        // A number keeps its counter or unit ("2体", "12个"): no break right after a digit.
        if ((a >= '0' && a <= '9') || (a >= 0xFF10 && a <= 0xFF19)) return false;
        if ((IsKatakana(a) && IsKatakana(b)) || (IsLatinWord(a) && IsLatinWord(b))) return false;
        return BreaksAnywhere(a) || BreaksAnywhere(b);
    };
    size_t lineStart = 0, breakAt = 0;  // breakAt: where the next line would start (0 = none yet)
    int x = 0;
    for (size_t i = 0; i < n; ++i) {
        const Glyph& g = gs[i];
        if (g.face < 0) {
            emit(lineStart, i);
            lineStart = i + 1;
            x = 0;
            breakAt = 0;
            continue;
        }
        if (wrapPx > 0 && x + g.advance > wrapPx && i > lineStart && !IsSpace(g.cp)) {
            size_t next = breakAt > lineStart ? breakAt : i;
            if (breakAt <= lineStart) ++out.brokenWords;
            emit(lineStart, next);
            lineStart = next;
            while (lineStart < i && IsSpace(gs[lineStart].cp)) ++lineStart;
            x = 0;
            breakAt = 0;
            for (size_t k = lineStart; k < i; ++k) {
                x += gs[k].advance;
                if (breakAfter(k)) breakAt = k + 1;
            }
        }
        x += g.advance;
        if (breakAfter(i)) breakAt = i + 1;
    }
    emit(lineStart, n);

    // ---- runs and metrics ------------------------------------------------------------------
    TTF_Font* primary = Fonts::Get(style, 0, px);
    int y = 0;
    for (auto [b, e] : spans) {
        Line line;
        line.firstRun = out.runs.size();
        int ascent = primary ? TTF_FontAscent(primary) : px;
        int descent = primary ? -TTF_FontDescent(primary) : 0;
        int skip = primary ? TTF_FontLineSkip(primary) : px;
        for (size_t i = b; i < e;) {
            size_t j = i;
            Run run{gs[i].face, {}, line.width, 0};
            while (j < e && gs[j].face == run.face) Utf8::Append(run.utf8, gs[j++].cp);
            TTF_Font* f = Fonts::Get(style, run.face, px);
            int w = 0, h = 0;
            if (f && TTF_SizeUTF8(f, run.utf8.c_str(), &w, &h) == 0) {
                run.width = w;
                ascent = std::max(ascent, TTF_FontAscent(f));
                descent = std::max(descent, -TTF_FontDescent(f));
                skip = std::max(skip, TTF_FontLineSkip(f));
            }
            line.width += run.width;
            out.runs.push_back(std::move(run));
            i = j;
        }
        line.runCount = out.runs.size() - line.firstRun;
        line.ascent = ascent;
        line.height = std::max(skip, ascent + descent);
        out.width = std::max(out.width, line.width);
        y += line.height;
        out.lines.push_back(line);
    }
    out.height = y;
    return out;
}

}  // namespace ds
