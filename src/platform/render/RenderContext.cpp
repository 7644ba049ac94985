#include "platform/render/RenderContext.h"

#include <SDL.h>

#include <cmath>
#include <cstddef>

#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"

namespace ds {

static_assert(sizeof(RenderContext::Vertex) == sizeof(SDL_Vertex));
static_assert(offsetof(RenderContext::Vertex, r) == offsetof(SDL_Vertex, color));
static_assert(offsetof(RenderContext::Vertex, u) == offsetof(SDL_Vertex, tex_coord));

SDL_Renderer* RenderContext::sdl() const { return renderer_->sdl(); }

SDL_Texture* RenderContext::Resolve(Texture* t) const {
    return t ? t->Get(renderer_->sdl(), renderer_->serial()) : nullptr;
}

void RenderContext::Use(SDL_Texture* tex) {
    if (tex != batchTex_ && !verts_.empty()) Flush();
    batchTex_ = tex;
}

void RenderContext::Quad(SDL_Texture* tex, int texW, int texH, const Rect& dst, const Rect& srcPx,
                         Color color, bool flipX, bool snap) {
    if (!tex || texW <= 0 || texH <= 0 || dst.w == 0 || dst.h == 0) return;
    Color c = color;
    c.a *= alpha;
    if (c.a <= 0) return;
    Use(tex);
    float u0 = srcPx.x / texW, u1 = (srcPx.x + srcPx.w) / texW;
    float vt = srcPx.y / texH, vb = (srcPx.y + srcPx.h) / texH;
    if (flipX) std::swap(u0, u1);
    const Affine& m = localToPixels;
    Vec2 p[4] = {m.Apply({dst.x, dst.y}), m.Apply({dst.x, dst.yMax()}), m.Apply({dst.xMax(), dst.yMax()}),
                 m.Apply({dst.xMax(), dst.y})};
    if (snap && m.b == 0 && m.c == 0) {
        float x0 = std::min(p[0].x, p[2].x), x1 = std::max(p[0].x, p[2].x);
        float y0 = std::min(p[0].y, p[2].y), y1 = std::max(p[0].y, p[2].y);
        float w = x1 - x0, h = y1 - y0;
        if (std::fabs(w - srcPx.w) < 0.75f) w = srcPx.w;
        if (std::fabs(h - srcPx.h) < 0.75f) h = srcPx.h;
        x0 = std::round(x0);
        y0 = std::round(y0);
        bool mx = p[0].x > p[2].x, my = p[0].y > p[2].y;  // which corner is where after the flip
        float l = x0, r = x0 + w, t = y0, b = y0 + h;
        p[0] = {mx ? r : l, my ? b : t};
        p[2] = {mx ? l : r, my ? t : b};
        p[1] = {p[0].x, p[2].y};
        p[3] = {p[2].x, p[0].y};
    }
    const Vec2 uv[4] = {{u0, vb}, {u0, vt}, {u1, vt}, {u1, vb}};
    SDL_Color sc = {Color::To8(c.r), Color::To8(c.g), Color::To8(c.b), Color::To8(c.a)};
    int base = static_cast<int>(verts_.size());
    for (int i = 0; i < 4; ++i) verts_.push_back({p[i].x, p[i].y, sc.r, sc.g, sc.b, sc.a, uv[i].x, uv[i].y});
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    for (int i : idx) indices_.push_back(base + i);
}

void RenderContext::Fill(const Rect& dst, Color color) {
    const Vec2 pos[4] = {{dst.x, dst.y}, {dst.x, dst.yMax()}, {dst.xMax(), dst.yMax()}, {dst.xMax(), dst.y}};
    const Vec2 uv[4] = {};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    Triangles(nullptr, pos, uv, 4, idx, 6, color);
}

void RenderContext::Triangles(SDL_Texture* tex, const Vec2* pos, const Vec2* uv, int count,
                              const int* indices, int indexCount, Color color) {
    if (count <= 0 || indexCount <= 0) return;
    Color c = color;
    c.a *= alpha;
    if (c.a <= 0) return;
    Use(tex);
    uint8_t r = Color::To8(c.r), g = Color::To8(c.g), b = Color::To8(c.b), a = Color::To8(c.a);
    int base = static_cast<int>(verts_.size());
    for (int i = 0; i < count; ++i) {
        Vec2 p = localToPixels.Apply(pos[i]);
        verts_.push_back({p.x, p.y, r, g, b, a, uv[i].x, uv[i].y});
    }
    for (int i = 0; i < indexCount; ++i) indices_.push_back(base + indices[i]);
}

void RenderContext::Flush() {
    if (verts_.empty()) return;
    SDL_RenderGeometry(renderer_->sdl(), batchTex_, reinterpret_cast<const SDL_Vertex*>(verts_.data()),
                       static_cast<int>(verts_.size()), indices_.data(), static_cast<int>(indices_.size()));
    ++batches;
    vertices += static_cast<int>(verts_.size());
    verts_.clear();
    indices_.clear();
}

void RenderContext::ApplyClip() {
    Flush();
    if (clipped) {
        SDL_Rect r{clip.x, clip.y, clip.w, clip.h};
        SDL_RenderSetClipRect(renderer_->sdl(), &r);
    } else {
        SDL_RenderSetClipRect(renderer_->sdl(), nullptr);
    }
}

}  // namespace ds
