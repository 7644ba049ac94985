// What the drawing benchmarks share: a fixed screen and a preference store of their own, and the
// floor of a frame — the quads a view tree draws, collected once as SDL takes them (rotation and
// mirroring included) and sent straight to SDL after a clear.
#pragma once
#include <SDL.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/View.h"
#include "platform/device/Device.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/ui/Image.h"

namespace ds::bench {

// A fixed `w` × `h` screen without insets.
inline void SetScreen(int w, int h) {
    DeviceProfile p;
    p.name = "bench";
    p.width = w;
    p.height = h;
    p.safeArea = {0, 0, static_cast<float>(w), static_cast<float>(h)};
    p.fixedSize = true;
    Screen::SetProfile(p);
}

// A preference store in a fresh temp folder for this process; returns the folder (remove it).
inline std::filesystem::path UseTempPrefs(const std::string& tag) {
    auto dir = std::filesystem::temp_directory_path() /
               ("ds-bench-" + tag + "-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    PrefsStore::SetDefault(std::make_unique<PrefsStore>(dir / "prefs.sqlite"));
    return dir;
}

// Drops the store UseTempPrefs made and its folder.
inline void DropTempPrefs(const std::filesystem::path& dir) {
    PrefsStore::ResetDefault();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

struct RawQuad {
    SDL_Texture* tex;
    SDL_Rect src;
    SDL_FRect dst;
    double angle;  // clockwise degrees, as SDL takes them
    SDL_RendererFlip flip;
    SDL_Color mod;
};

// The quad of `v`'s own sprite, if it draws one (its children are not looked at).
inline void CollectQuadOf(View* v, Renderer& r, int screenH, std::vector<RawQuad>& out) {
    auto* img = v->GetComponent<Image>();
    if (img && img->enabled() && img->sprite() && img->sprite()->texture) {
        const Sprite& sp = *img->sprite();
        Rect box = v->rect();
        float sx = box.w / sp.size.x, sy = box.h / sp.size.y;
        Rect t{box.x + sp.trim.x * sx, box.y + sp.trim.y * sy, sp.trim.w * sx, sp.trim.h * sy};
        Affine m = v->localToWorld();
        Vec2 bl = m.Apply({t.x, t.y}), tl = m.Apply({t.x, t.y + t.h}),
             tr = m.Apply({t.x + t.w, t.y + t.h});
        Vec2 xv = tr - tl, yv = tl - bl, c = (bl + tr) * 0.5f;
        float w = xv.Length(), h = yv.Length();
        bool mirrored = xv.x * yv.y - xv.y * yv.x < 0;
        double ccw = std::atan2(yv.y, yv.x) * 180.0 / 3.14159265358979 - 90.0;
        Color col = img->color();
        out.push_back({sp.texture->Get(r.sdl(), r.serial()),
                       {static_cast<int>(sp.rectPx.x), static_cast<int>(sp.rectPx.y),
                        static_cast<int>(sp.rectPx.w), static_cast<int>(sp.rectPx.h)},
                       {c.x - w / 2, screenH - c.y - h / 2, w, h},
                       -ccw,
                       mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE,
                       {col.R8(), col.G8(), col.B8(), col.A8()}});
    }
}

// The sprite quads under `v` in drawing order, on a screen `screenH` pixels tall.
inline void CollectQuads(View* v, Renderer& r, int screenH, std::vector<RawQuad>& out) {
    if (!v->activeSelf()) return;
    CollectQuadOf(v, r, screenH, out);
    for (size_t k = 0; k < v->childCount(); ++k) CollectQuads(v->child(k), r, screenH, out);
}

// One quad with its tint (a plain copy when neither turned nor mirrored).
inline void DrawQuad(SDL_Renderer* r, const RawQuad& q) {
    SDL_SetTextureColorMod(q.tex, q.mod.r, q.mod.g, q.mod.b);
    SDL_SetTextureAlphaMod(q.tex, q.mod.a);
    if (std::fabs(q.angle) < 1e-3 && q.flip == SDL_FLIP_NONE)
        SDL_RenderCopyF(r, q.tex, &q.src, &q.dst);
    else
        SDL_RenderCopyExF(r, q.tex, &q.src, &q.dst, q.angle, nullptr, q.flip);
}

// Clears to the game's cream and draws the quads (plain copies when neither turned nor mirrored).
inline void DrawQuads(SDL_Renderer* r, const std::vector<RawQuad>& quads) {
    SDL_SetRenderDrawColor(r, 255, 246, 236, 255);
    SDL_RenderClear(r);
    for (const RawQuad& q : quads) DrawQuad(r, q);
    SDL_RenderFlush(r);
}

}  // namespace ds::bench
