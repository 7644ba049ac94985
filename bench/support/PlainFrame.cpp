/*
 * Turns a log of draw calls into a list that can be replayed with bare SDL calls. Capture reduces
 * the log to numbered sources plus calls that refer to them by index, Load builds one texture per
 * source in the same order, and Draw looks each texture up by that index. So the order is Capture,
 * Load, then Draw, and a new Capture needs a new Load before the next Draw.
 */
#include "support/PlainFrame.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <map>
#include <memory>

#include "platform/render/Fonts.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"

namespace ds::bench {

bool PlainFrame::Capture(const std::vector<RenderContext::DrawCall>& log, Renderer& renderer,
                         std::string* error) {
    sources_.clear();
    calls_.clear();
    // The pages already on this renderer, by their SDL texture.
    std::map<const SDL_Texture*, std::string> pages;
    for (const std::string& name : Sprites::Names("")) {
        const Sprite* s = Sprites::Get(name);
        // Empty slots and pages not yet uploaded are passed over before Get is asked for a
        // texture. Sprites sharing a page write the same entry again.
        if (!s || !s->texture || !s->texture->uploaded() || s->texture->path().empty()) continue;
        pages[s->texture->Get(renderer.sdl(), renderer.serial())] = s->texture->path();
    }
    // Gives each distinct texture one source: draws of A, B, A become sources 0, 1, 0.
    std::map<const SDL_Texture*, int> index;
    for (const RenderContext::DrawCall& d : log) {
        Call c{-1, d};
        if (d.texture) {
            auto known = index.find(d.texture);
            if (known != index.end()) {
                c.source = known->second;
            } else {
                Source src;
                int align = 0;
                auto page = pages.find(d.texture);
                if (page != pages.end()) {
                    src.page = page->second;
                } else if (!renderer.text().Describe(d.texture, &src.text, &src.style, &src.px,
                                                     &src.wrapPx, &align)) {
                    if (error) *error = "a drawn texture is neither an atlas page nor a label";
                    return false;
                } else {
                    src.fontFile = Fonts::FileOf(src.style, 0);
                }
                // Taken before the push, so the size is the position the new source will get.
                c.source = static_cast<int>(sources_.size());
                index[d.texture] = c.source;
                sources_.push_back(std::move(src));
            }
        }
        calls_.push_back(c);
    }
    return true;
}

// On failure the textures made so far stay in textures_ until Unload, which the next Load runs
// first.
bool PlainFrame::Load(SDL_Renderer* r, std::string* error) {
    Unload();
    auto fail = [&](const std::string& m) {
        if (error) *error = m;
        return false;
    };
    std::map<std::pair<std::string, int>, TTF_Font*> fonts;  // (file, px)
    for (const Source& s : sources_) {
        SDL_Surface* surf = nullptr;
        if (!s.page.empty()) {
            surf = IMG_Load(s.page.c_str());
        } else {
            // A reference into the map, so a font opened here is reused by later labels of the
            // same file and size.
            TTF_Font*& f = fonts[{s.fontFile, s.px}];
            if (!f) f = TTF_OpenFont(s.fontFile.c_str(), s.px);
            if (!f) return fail(std::string("font: ") + TTF_GetError());
            // White, because Draw multiplies by the call's colour: 255 keeps the tint exact.
            SDL_Color white{255, 255, 255, 255};
            surf = s.wrapPx > 0 ? TTF_RenderUTF8_Blended_Wrapped(f, s.text.c_str(), white,
                                                                 static_cast<Uint32>(s.wrapPx))
                                : TTF_RenderUTF8_Blended(f, s.text.c_str(), white);
        }
        if (!surf) return fail(std::string("picture: ") + SDL_GetError());
        SDL_Texture* t = SDL_CreateTextureFromSurface(r, surf);
        SDL_FreeSurface(surf);
        if (!t) return fail(std::string("texture: ") + SDL_GetError());
        // A picture without an alpha channel would otherwise get no blending, and its alpha tint
        // would not show.
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        textures_.push_back(t);
    }
    for (auto& [key, f] : fonts) TTF_CloseFont(f);
    return true;
}

void PlainFrame::Draw(SDL_Renderer* r, uint8_t clearR, uint8_t clearG, uint8_t clearB) const {
    // Matches the starting value of clipped below, whatever clip an earlier replay left set.
    SDL_RenderSetClipRect(r, nullptr);
    SDL_SetRenderDrawColor(r, clearR, clearG, clearB, 255);
    SDL_RenderClear(r);
    bool clipped = false;
    for (const Call& c : calls_) {
        const RenderContext::DrawCall& d = c.draw;
        // Clipped calls set their rectangle each time; an unclipped one only lifts the clip left
        // by the call before.
        if (d.clipped != clipped || d.clipped) {
            SDL_Rect clip{d.clip.x, d.clip.y, d.clip.w, d.clip.h};
            SDL_RenderSetClipRect(r, d.clipped ? &clip : nullptr);
            clipped = d.clipped;
        }
        SDL_FRect dst{d.x, d.y, d.w, d.h};
        if (c.source < 0) {
            SDL_SetRenderDrawBlendMode(r, d.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(r, d.r, d.g, d.b, d.a);
            SDL_RenderFillRectF(r, &dst);
            continue;
        }
        SDL_Texture* t = textures_[static_cast<size_t>(c.source)];
        // Tints stay on the texture, which several calls may share, so each call sets its own.
        SDL_SetTextureColorMod(t, d.r, d.g, d.b);
        SDL_SetTextureAlphaMod(t, d.a);
        // A label's own texture: all of it (its size may differ a little from ours).
        bool label = sources_[static_cast<size_t>(c.source)].page.empty();
        SDL_Rect src{d.src.x, d.src.y, d.src.w, d.src.h};
        const SDL_Rect* s = label ? nullptr : &src;
        if (d.degrees == 0 && !d.flipH && !d.flipV) {
            SDL_RenderCopyF(r, t, s, &dst);
        } else {
            int flags = (d.flipH ? SDL_FLIP_HORIZONTAL : 0) | (d.flipV ? SDL_FLIP_VERTICAL : 0);
            SDL_RenderCopyExF(r, t, s, &dst, d.degrees, nullptr,
                              static_cast<SDL_RendererFlip>(flags));
        }
    }
    // SDL may queue draws; flushing submits them before Draw returns. Presenting is left to the
    // caller.
    SDL_RenderFlush(r);
}

// Must run while the renderer given to Load exists, as SDL destroys a renderer's textures with it.
// Clearing the list makes a second call do nothing.
void PlainFrame::Unload() {
    for (SDL_Texture* t : textures_) SDL_DestroyTexture(t);
    textures_.clear();
}

size_t PlainFrame::pages() const {
    size_t n = 0;
    for (const Source& s : sources_) n += s.page.empty() ? 0 : 1;
    return n;
}

size_t PlainFrame::labels() const {
    return sources_.size() - pages();
}

}  // namespace ds::bench
