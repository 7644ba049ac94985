// What the drawing benchmarks share: a fixed screen and a preference store of their own, and the
// floor of a frame — the quads a view tree draws, collected once as SDL takes them (through the
// canvas's own transform, rotation and mirroring included) and sent straight to SDL after a clear.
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
#include "platform/ui/Canvas.h"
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
    SDL_Texture* tex;  // null: a flat rectangle of `mod`
    SDL_Rect src;
    SDL_FRect dst;
    double angle;  // clockwise degrees, as SDL takes them
    SDL_RendererFlip flip;
    SDL_Color mod;
    SDL_Rect clip;  // the masks' clip in target pixels; w < 0: none
};

// The quad or flat rectangle of `v`'s own image, if it draws one (its children are not looked
// at), placed through `worldToPixels` with `alpha` from the groups above and the masks' `clip`.
inline void CollectQuadOf(View* v, Renderer& r, const Affine& worldToPixels,
                          std::vector<RawQuad>& out, float alpha = 1,
                          SDL_Rect clip = {0, 0, -1, -1}) {
    auto* img = v->GetComponent<Image>();
    const Sprite* sp = img ? img->sprite() : nullptr;
    bool textured = sp && sp->texture && sp->size.x > 0 && sp->size.y > 0;
    Color col = img ? img->color() : Color{};
    col.a *= alpha;
    if (!img || !img->enabled() || !(textured || !sp) || col.a <= 0 || v->GetComponent<Mask>())
        return;
    Rect t = v->rect();
    if (textured) {
        float sx = t.w / sp->size.x, sy = t.h / sp->size.y;
        t = {t.x + sp->trim.x * sx, t.y + sp->trim.y * sy, sp->trim.w * sx, sp->trim.h * sy};
    }
    Affine m = worldToPixels * v->localToWorld();
    Vec2 o = m.Apply({t.x, t.y});
    Vec2 xv = m.Apply({t.xMax(), t.y}) - o, yv = m.Apply({t.x, t.yMax()}) - o;
    // Local y points up, pixels run down: an unmirrored picture has a negative cross product.
    bool mirrored = xv.x * yv.y - xv.y * yv.x > 0;
    if (mirrored) xv = xv * -1.0f;
    float w = xv.Length(), h = yv.Length();
    Vec2 c = m.Apply(t.center());
    SDL_Rect src{};
    if (textured)
        src = {static_cast<int>(sp->rectPx.x), static_cast<int>(sp->rectPx.y),
               static_cast<int>(sp->rectPx.w), static_cast<int>(sp->rectPx.h)};
    out.push_back({textured ? sp->texture->Get(r.sdl(), r.serial()) : nullptr,
                   src,
                   {c.x - w / 2, c.y - h / 2, w, h},
                   std::atan2(xv.y, xv.x) * 180.0 / 3.14159265358979,
                   mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE,
                   {col.R8(), col.G8(), col.B8(), col.A8()},
                   clip});
}

// The same for an overlay canvas whose world units are the pixels of a screen `screenH` tall.
inline void CollectQuadOf(View* v, Renderer& r, int screenH, std::vector<RawQuad>& out) {
    CollectQuadOf(v, r, Affine{1, 0, 0, -1, 0, static_cast<float>(screenH)}, out);
}

// The sprite quads and flat rectangles of the images under `v` in drawing order, placed as the
// canvas that maps world units to target pixels by `worldToPixels` draws them (turns, mirroring,
// canvas group alphas and the clip of the masks above included). A sliced image counts as one
// stretched quad and text is left out, so a floor drawn from them is if anything low.
inline void CollectQuads(View* v, Renderer& r, const Affine& worldToPixels,
                         std::vector<RawQuad>& out, float alpha = 1,
                         SDL_Rect clip = {0, 0, -1, -1}) {
    if (!v->activeSelf()) return;
    if (auto* group = v->GetComponent<CanvasGroup>()) alpha *= group->alpha();
    if (alpha <= 0) return;
    CollectQuadOf(v, r, worldToPixels, out, alpha, clip);
    if (v->GetComponent<Mask>()) {
        Affine m = worldToPixels * v->localToWorld();
        Rect t = v->rect();
        Vec2 a = m.Apply({t.x, t.y}), b = m.Apply({t.xMax(), t.yMax()});
        SDL_Rect box{static_cast<int>(std::floor(std::min(a.x, b.x))),
                     static_cast<int>(std::floor(std::min(a.y, b.y))), 0, 0};
        box.w = static_cast<int>(std::ceil(std::max(a.x, b.x))) - box.x;
        box.h = static_cast<int>(std::ceil(std::max(a.y, b.y))) - box.y;
        if (clip.w >= 0 && !SDL_IntersectRect(&box, &clip, &box)) return;
        clip = box;
    }
    for (size_t k = 0; k < v->childCount(); ++k)
        CollectQuads(v->child(k), r, worldToPixels, out, alpha, clip);
}

// The same for `v` under its root canvas, through the transform the renderer uses for it.
inline void CollectQuads(View* v, Renderer& r, std::vector<RawQuad>& out) {
    const View* top = v;
    while (top->parent()) top = top->parent();
    const Canvas* canvas = top->GetComponent<Canvas>();
    Affine w2p =
        canvas ? r.CanvasToPixels(*canvas) : Affine{1, 0, 0, -1, 0, static_cast<float>(r.height())};
    CollectQuads(v, r, w2p, out);
}

// One quad with its tint (a plain copy when neither turned nor mirrored), or a flat rectangle
// filled (blended only when not opaque).
inline void DrawQuad(SDL_Renderer* r, const RawQuad& q) {
    if (!q.tex) {
        SDL_SetRenderDrawBlendMode(r, q.mod.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(r, q.mod.r, q.mod.g, q.mod.b, q.mod.a);
        SDL_RenderFillRectF(r, &q.dst);
        return;
    }
    SDL_SetTextureColorMod(q.tex, q.mod.r, q.mod.g, q.mod.b);
    SDL_SetTextureAlphaMod(q.tex, q.mod.a);
    if (std::fabs(q.angle) < 1e-3 && q.flip == SDL_FLIP_NONE)
        SDL_RenderCopyF(r, q.tex, &q.src, &q.dst);
    else
        SDL_RenderCopyExF(r, q.tex, &q.src, &q.dst, q.angle, nullptr, q.flip);
}

// Clears to the game's cream and draws the quads the way a plain SDL program would: inside their
// masks' clip, skipping what lies wholly off the screen or outside that clip.
inline void DrawQuads(SDL_Renderer* r, const std::vector<RawQuad>& quads) {
    SDL_RenderSetClipRect(r, nullptr);
    SDL_SetRenderDrawColor(r, 255, 246, 236, 255);
    SDL_RenderClear(r);
    int sw = 0, sh = 0;
    SDL_GetRendererOutputSize(r, &sw, &sh);
    const SDL_Rect screen{0, 0, sw, sh};
    SDL_Rect current{0, 0, -1, -1};
    for (const RawQuad& q : quads) {
        SDL_Rect area = q.clip.w >= 0 ? q.clip : screen;
        // The quad's bounds, turned copies included.
        double rad = q.angle * 3.14159265358979 / 180.0;
        double cs = std::fabs(std::cos(rad)), sn = std::fabs(std::sin(rad));
        double bw = q.dst.w * cs + q.dst.h * sn, bh = q.dst.w * sn + q.dst.h * cs;
        double cx = q.dst.x + q.dst.w / 2.0, cy = q.dst.y + q.dst.h / 2.0;
        SDL_Rect bounds{static_cast<int>(std::floor(cx - bw / 2)),
                        static_cast<int>(std::floor(cy - bh / 2)),
                        static_cast<int>(std::ceil(bw)) + 1, static_cast<int>(std::ceil(bh)) + 1};
        SDL_Rect seen;
        if (!SDL_IntersectRect(&bounds, &area, &seen) || !SDL_IntersectRect(&seen, &screen, &seen))
            continue;
        if (q.clip.x != current.x || q.clip.y != current.y || q.clip.w != current.w ||
            q.clip.h != current.h) {
            SDL_RenderSetClipRect(r, q.clip.w >= 0 ? &q.clip : nullptr);
            current = q.clip;
        }
        DrawQuad(r, q);
    }
    SDL_RenderSetClipRect(r, nullptr);
    SDL_RenderFlush(r);
}

}  // namespace ds::bench
