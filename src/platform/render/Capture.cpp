/*
 * Turns what the current renderer draws into RGBA pictures, either the whole frame or one view's
 * subtree. Unless the last frame can be read back directly, both paths use one helper that binds a
 * temporary target texture, runs a drawing callback, reads the pixels and restores the previous
 * target. Frames start on opaque black, views on full transparency. An absent renderer or a target
 * that cannot be made gives an empty picture.
 */
#include "platform/render/Capture.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/core/View.h"
#include "platform/log/Log.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextureStamps.h"

namespace ds {
namespace {

// Runs `draw` into a fresh w × h target texture cleared to `clear`, and reads it back.
template <class F>
ImageRGBA Offscreen(Renderer& r, int w, int h, SDL_Color clear, F draw) {
    SDL_Renderer* s = r.sdl();
    if (!SDL_RenderTargetSupported(s)) {
        Log::Error("[capture] this renderer cannot draw offscreen");
        return {};
    }
    SDL_Texture* target =
        SDL_CreateTexture(s, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!target) {
        Log::Error("[capture] cannot make a {}x{} target: {}", w, h, SDL_GetError());
        return {};
    }
    SDL_Texture* previous = SDL_GetRenderTarget(s);
    SDL_SetRenderTarget(s, target);
    SDL_SetTextureBlendMode(target, SDL_BLENDMODE_BLEND);
    SDL_RenderSetClipRect(s, nullptr);
    SDL_SetRenderDrawColor(s, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(s);
    draw();
    // Reads the bound target, so this has to come before the previous target is restored.
    ImageRGBA img = r.ReadPixels();
    SDL_SetRenderTarget(s, previous);
    TextureStamps::Forget(target);
    SDL_DestroyTexture(target);
    // An opaque clear stays opaque under blending, so only see-through clears leave colours
    // multiplied by alpha.
    if (clear.a < 255) Capture::Unpremultiply(img);
    return img;
}

}  // namespace

void Capture::Unpremultiply(ImageRGBA& img) {
    for (size_t i = 0; i + 3 < img.pixels.size(); i += 4) {
        unsigned a = img.pixels[i + 3];
        if (a == 255) continue;
        // Rounded division: colour 64 at alpha 128 gives (16320 + 64) / 128 = 128. The cap holds a
        // colour larger than its alpha at 255.
        for (int k = 0; k < 3; ++k)
            img.pixels[i + k] =
                a == 0
                    ? 0
                    : static_cast<uint8_t>(std::min(255u, (img.pixels[i + k] * 255u + a / 2) / a));
    }
}

ImageRGBA Capture::Screen() {
    Renderer* r = Renderer::Current();
    if (!r) return {};
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(r->sdl(), &info);
    bool software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    int lw = 0, lh = 0;
    SDL_RenderGetLogicalSize(r->sdl(), &lw, &lh);
    // A logical size scales and letterboxes the window, so its pixels are not the frame's.
    if (software && lw == 0 && !r->NeedsRedraw() && r->lastFrameWhole() &&
        !SDL_GetRenderTarget(r->sdl()))
        return r->ReadPixels();
    return Offscreen(*r, r->width(), r->height(), SDL_Color{0, 0, 0, 255}, [&] { r->DrawFrame(); });
}

ImageRGBA Capture::View(ds::View* view, int w, int h, Fit fit) {
    Renderer* r = Renderer::Current();
    if (!r || !view || w <= 0 || h <= 0) return {};
    Rect wr = view->WorldRect();
    if (wr.w <= 0 || wr.h <= 0) return {};
    float k = fit == Fit::Height ? h / wr.h : std::min(w / wr.w, h / wr.h);
    // A 200 × 100 rect in a 100 × 100 picture: Whole gives k = 0.5, ox = 0, oy = 25; Height gives
    // k = 1 and ox = -50, cutting 50 pixels from each side.
    float ox = (w - wr.w * k) / 2, oy = (h - wr.h * k) / 2;
    // World (y up) → picture pixels (y down), the rect fitted and centred.
    Affine w2p{k, 0, 0, -k, ox - wr.x * k, h - oy + wr.y * k};
    float ppu = k * std::fabs(view->root()->localScale().y);
    return Offscreen(*r, w, h, SDL_Color{0, 0, 0, 0}, [&] { r->DrawSubtree(view, w2p, ppu); });
}

}  // namespace ds
