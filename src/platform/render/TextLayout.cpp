#include "platform/render/TextLayout.h"

#include <SDL_ttf.h>

#include <algorithm>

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

// Scripts written without spaces between words: a line may break between any two of them.
bool BreaksAnywhere(uint32_t cp) {
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) ||
           (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFF00 && cp <= 0xFFEF) || cp >= 0x20000;
}

// Closing punctuation stays on the line of the character before it.
bool NoBreakBefore(uint32_t cp) {
    switch (cp) {
        case 0x3001:
        case 0x3002:
        case 0xFF0C:
        case 0xFF0E:
        case 0xFF01:
        case 0xFF1F:
        case 0x300D:
        case 0x300F:
        case 0xFF09:
        case 0x3011:
        case 0x30FC:
        case 0xFF1A:
        case 0xFF1B:
        case '!':
        case '?':
        case '.':
        case ',':
        case ')':
        case ':':
        case ';':
            return true;
        default:
            return IsCombiningMark(cp);
    }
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
        if (IsSpace(gs[i].cp)) return true;
        if (NoBreakBefore(gs[i + 1].cp)) return false;
        // A number keeps its counter or unit ("2体", "12个"): no break right after a digit.
        if (gs[i].cp >= '0' && gs[i].cp <= '9') return false;
        return BreaksAnywhere(gs[i].cp) || BreaksAnywhere(gs[i + 1].cp);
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
