/*
 * Turns laid-out text into white textures and caches them by their parameters. Get looks a block
 * up and on a miss calls Render, which has TextLayout place the runs, merges their glyph bitmaps
 * into one surface in memory and uploads that once. Get stamps the block with the current frame
 * number; EndFrame advances that number and evicts by the stamps. bytes_ is added to on insert and
 * reduced on eviction by the same width and height, so a cached block's size must not change.
 */
#include "platform/render/TextRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "platform/log/Log.h"
#include "platform/render/Fonts.h"
#include "platform/render/TextLayout.h"
#include "platform/render/TextureStamps.h"

namespace ds {

size_t TextRenderer::Hash::operator()(const KeyView& k) const {
    size_t h = std::hash<std::string_view>{}(k.text);
    // Multiplying before each xor makes the order count, so swapping px and wrap gives a different
    // hash.
    for (int v : {k.style, k.px, k.wrap, k.align}) h = h * 1000003u ^ static_cast<size_t>(v);
    return h;
}

TextRenderer::~TextRenderer() {
    Clear();
}

void TextRenderer::Clear() {
    for (auto& [k, b] : cache_)
        if (b.texture) {
            // Forget runs while the pointer still names this texture; after the destroy SDL may
            // reuse the address.
            TextureStamps::Forget(b.texture);
            SDL_DestroyTexture(b.texture);
        }
    cache_.clear();
    bytes_ = 0;
}

const TextRenderer::Block& TextRenderer::Get(std::string_view text, FontStyle style, int px,
                                             int wrapPx, int hAlign, FontFamily family) {
    // The family rides in the style slot of the key (styles are 0..2).
    KeyView kv{text, static_cast<int>(style) + 3 * static_cast<int>(family), px, wrapPx, hAlign};
    auto it = cache_.find(kv);
    if (it == cache_.end()) {
        Block b = Render(text, style, px, wrapPx, hAlign, family);
        // Four bytes per pixel: a 200x50 block counts 40,000. A block without a texture has zero
        // size and counts nothing, but is cached all the same, so it is not rendered again on each
        // request.
        bytes_ += static_cast<size_t>(b.width) * b.height * 4;
        it = cache_.emplace(Key{std::string(text), kv.style, px, wrapPx, hAlign}, b).first;
    }
    it->second.lastUsed = frame_;
    return it->second;
}

// Call once per frame, after drawing: an eviction invalidates references that Get returned for the
// dropped blocks.
void TextRenderer::EndFrame() {
    ++frame_;
    if (bytes_ <= budgetBytes) return;
    // Oldest first, never what the frame just drew.
    std::vector<std::pair<uint64_t, const Key*>> old;
    // frame_ has already moved on: after frame 7 it is 8, so a block stamped 7 stays (8 < 8 is
    // false) and one stamped 6 may go.
    for (auto& [k, b] : cache_)
        if (b.lastUsed + 1 < frame_) old.emplace_back(b.lastUsed, &k);
    std::sort(old.begin(), old.end(), [](auto& a, auto& b) { return a.first < b.first; });
    for (auto& [used, key] : old) {
        // Stops at three quarters of the budget (24 of 32 MiB), so that the next new block does
        // not trigger another sweep at once.
        if (bytes_ <= budgetBytes * 3 / 4) break;
        // The key pointer is still good here, because erasing other entries leaves an
        // unordered_map's nodes in place.
        auto it = cache_.find(*key);
        bytes_ -= static_cast<size_t>(it->second.width) * it->second.height * 4;
        if (it->second.texture) {
            TextureStamps::Forget(it->second.texture);
            SDL_DestroyTexture(it->second.texture);
        }
        cache_.erase(it);
    }
}

bool TextRenderer::Describe(const SDL_Texture* texture, std::string* text, FontStyle* style,
                            int* px, int* wrapPx, int* hAlign) const {
    for (const auto& [k, b] : cache_) {
        if (!texture || b.texture != texture) continue;
        *text = k.text;
        *style = static_cast<FontStyle>(k.style);
        *px = k.px;
        *wrapPx = k.wrap;
        *hAlign = k.align;
        return true;
    }
    return false;
}

TextRenderer::Block TextRenderer::Render(std::string_view text, FontStyle style, int px, int wrapPx,
                                         int hAlign, FontFamily family) {
    Block b;
    TextLayout lay = TextLayout::Make(text, style, px, wrapPx, family);
    b.lines = static_cast<int>(lay.lines.size());
    b.missingGlyphs = lay.missingGlyphs;
    // Nothing to draw: the texture stays null and the size zero, but the line and missing glyph
    // counts are kept.
    if (lay.width <= 0 || lay.height <= 0) return b;
    SDL_Surface* dst =
        SDL_CreateRGBSurfaceWithFormat(0, lay.width, lay.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!dst) {
        Log::Error("[text] cannot make a {}x{} surface: {}", lay.width, lay.height, SDL_GetError());
        return b;
    }
    // White with zero alpha, so filtering at the glyph edges never pulls in black.
    SDL_FillRect(dst, nullptr, 0x00FFFFFFu);
    int top = 0;
    for (const TextLayout::Line& line : lay.lines) {
        // A 60 pixel line in a 100 pixel block starts at 20 when centred and at 40 when
        // right-aligned.
        int lx = hAlign == 1   ? (lay.width - line.width) / 2
                 : hAlign == 2 ? lay.width - line.width
                               : 0;
        for (size_t r = line.firstRun; r < line.firstRun + line.runCount; ++r) {
            const TextLayout::Run& run = lay.runs[r];
            TTF_Font* f = Fonts::Get(style, run.face, px);
            if (!f || run.utf8.empty()) continue;
            SDL_Surface* glyphs =
                TTF_RenderUTF8_Blended(f, run.utf8.c_str(), SDL_Color{255, 255, 255, 255});
            if (!glyphs) continue;
            SDL_Surface* src = glyphs;
            if (glyphs->format->format != SDL_PIXELFORMAT_ARGB8888)
                src = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ARGB8888, 0);
            if (src) {
                // Puts all fonts of a line on one baseline: with a line ascent of 20, a font whose
                // ascent is 16 starts 4 pixels lower.
                int ox = lx + run.x, oy = top + line.ascent - TTF_FontAscent(f);
                for (int y = 0; y < src->h; ++y) {
                    int dy = oy + y;
                    if (dy < 0 || dy >= dst->h) continue;
                    auto* s = reinterpret_cast<const uint32_t*>(
                        static_cast<const uint8_t*>(src->pixels) + y * src->pitch);
                    auto* d = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(dst->pixels) +
                                                          dy * dst->pitch);
                    for (int x = 0; x < src->w; ++x) {
                        int dx = ox + x;
                        if (dx < 0 || dx >= dst->w) continue;
                        uint32_t a = s[x] >> 24, da = d[dx] >> 24;
                        // Keeps the stronger alpha where runs overlap, so a glyph's transparent
                        // margin cannot erase its neighbour: 0x40 over 0x80 leaves 0x80.
                        if (a > da) d[dx] = (a << 24) | 0x00FFFFFFu;
                    }
                }
            }
            if (src != glyphs) SDL_FreeSurface(src);
            SDL_FreeSurface(glyphs);
        }
        top += line.height;
    }
    b.texture = SDL_CreateTextureFromSurface(sdl_, dst);
    SDL_FreeSurface(dst);
    if (!b.texture) {
        Log::Error("[text] cannot upload a text texture: {}", SDL_GetError());
        return b;
    }
    SDL_SetTextureBlendMode(b.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(b.texture, SDL_ScaleModeLinear);
    TextureStamps::Touch(b.texture);
    b.width = lay.width;
    b.height = lay.height;
    return b;
}

}  // namespace ds
