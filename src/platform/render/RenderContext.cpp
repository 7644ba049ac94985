#include "platform/render/RenderContext.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"

namespace ds {

static_assert(sizeof(RenderContext::Vertex) == sizeof(SDL_Vertex));
static_assert(offsetof(RenderContext::Vertex, r) == offsetof(SDL_Vertex, color));
static_assert(offsetof(RenderContext::Vertex, u) == offsetof(SDL_Vertex, tex_coord));

SDL_Renderer* RenderContext::sdl() const {
    return renderer_->sdl();
}

SDL_Texture* RenderContext::Resolve(Texture* t) const {
    return t ? t->Get(renderer_->sdl(), renderer_->serial()) : nullptr;
}

void RenderContext::Use(SDL_Texture* tex) {
    if (tex != batchTex_ && !verts_.empty()) Flush();
    batchTex_ = tex;
}

namespace {
// Pixels² below which a rotated textured quad is skipped on the software renderer.
constexpr float kMinGeometryArea = 16.0f;

// A new entry of the context's draw log: destination, colour and clip.
RenderContext::DrawCall& LogCall(const RenderContext& ctx, const SDL_FRect& d, Color c) {
    RenderContext::DrawCall& call = ctx.log->emplace_back();
    call.x = d.x;
    call.y = d.y;
    call.w = d.w;
    call.h = d.h;
    call.r = Color::To8(c.r);
    call.g = Color::To8(c.g);
    call.b = Color::To8(c.b);
    call.a = Color::To8(c.a);
    call.clipped = ctx.clipped;
    call.clip = ctx.clip;
    return call;
}

// One tinted copy of texture pixels `srcPx` into `d`, turned `degrees` clockwise about its centre;
// false when either rectangle is empty.
bool Blit(SDL_Renderer* r, SDL_Texture* tex, const Rect& srcPx, const SDL_FRect& d, Color c,
          bool flipH, bool flipV, double degrees, const RenderContext& ctx) {
    int sx0 = static_cast<int>(std::lround(srcPx.x)), sy0 = static_cast<int>(std::lround(srcPx.y));
    SDL_Rect s{sx0, sy0, static_cast<int>(std::lround(srcPx.xMax())) - sx0,
               static_cast<int>(std::lround(srcPx.yMax())) - sy0};
    if (s.w <= 0 || s.h <= 0 || d.w <= 0 || d.h <= 0) return false;
    SDL_SetTextureColorMod(tex, Color::To8(c.r), Color::To8(c.g), Color::To8(c.b));
    SDL_SetTextureAlphaMod(tex, Color::To8(c.a));
    if (ctx.log) {
        RenderContext::DrawCall& call = LogCall(ctx, d, c);
        call.texture = tex;
        call.src = {s.x, s.y, s.w, s.h};
        call.degrees = degrees;
        call.flipH = flipH;
        call.flipV = flipV;
    }
    if (!flipH && !flipV && degrees == 0) {
        SDL_RenderCopyF(r, tex, &s, &d);
    } else {
        int flags = (flipH ? SDL_FLIP_HORIZONTAL : 0) | (flipV ? SDL_FLIP_VERTICAL : 0);
        SDL_RenderCopyExF(r, tex, &s, &d, degrees, nullptr, static_cast<SDL_RendererFlip>(flags));
    }
    return true;
}
}  // namespace

void RenderContext::Quad(SDL_Texture* tex, int texW, int texH, const Rect& dst, const Rect& srcPx,
                         Color color, bool flipX, bool snap) {
    if (!tex || texW <= 0 || texH <= 0 || dst.w == 0 || dst.h == 0) return;
    Color c = color;
    c.a *= alpha;
    if (c.a <= 0) return;
    const Affine& m = localToPixels;
    if (useRectCopies && m.b == 0 && m.c == 0) {
        CopyRect(tex, dst, srcPx, c, flipX, snap);
        return;
    }
    if (useRectCopies) {
        // SDL's software triangle filler reads past the texture for some rotated quads (a
        // spinning badge crashed it); a rotated rectangle goes through its rotating blitter.
        float lx = std::hypot(m.a, m.b), ly = std::hypot(m.c, m.d);
        if (lx * ly * std::fabs(dst.w * dst.h) < kMinGeometryArea) return;
        if (std::fabs(m.a * m.c + m.b * m.d) <= 1e-3f * lx * ly) {
            CopyRectRotated(tex, dst, srcPx, c, flipX);
            return;
        }
    }
    Use(tex);
    // Within the texture: SDL refuses a whole batch for one coordinate past 1 (a piece of a
    // clipped tile ends a rounding error beyond its picture), and nothing of it is drawn.
    auto unit = [](float v) { return std::clamp(v, 0.0f, 1.0f); };
    float u0 = unit(srcPx.x / texW), u1 = unit((srcPx.x + srcPx.w) / texW);
    float vt = unit(srcPx.y / texH), vb = unit((srcPx.y + srcPx.h) / texH);
    if (flipX) std::swap(u0, u1);
    Vec2 p[4] = {m.Apply({dst.x, dst.y}), m.Apply({dst.x, dst.yMax()}),
                 m.Apply({dst.xMax(), dst.yMax()}), m.Apply({dst.xMax(), dst.y})};
    if (m.b == 0 && m.c == 0) {
        // Corners meant to sit on whole pixels (snapped pieces of a sliced or tiled picture) come
        // back from the transform a rounding error off; SDL's software renderer cuts such a
        // rectangle's position and size down on their own, which would open a pixel between
        // pieces. Put them back on the pixel.
        for (Vec2& q : p) {
            float rx = std::round(q.x), ry = std::round(q.y);
            if (std::fabs(q.x - rx) < 1e-3f) q.x = rx;
            if (std::fabs(q.y - ry) < 1e-3f) q.y = ry;
        }
    }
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
    for (int i = 0; i < 4; ++i)
        verts_.push_back({p[i].x, p[i].y, sc.r, sc.g, sc.b, sc.a, uv[i].x, uv[i].y});
    if (m.b == 0 && m.c == 0) {
        const int idx[6] = {0, 1, 2, 0, 2, 3};
        for (int i : idx) indices_.push_back(base + i);
        return;
    }
    // A rotated quad goes as four triangles around its centre. SDL's software renderer (2.26)
    // turns two triangles that form a rotated rectangle into a rotated copy, which reads outside
    // the source at some angles and crashes; a fan is drawn triangle by triangle.
    verts_.push_back({(p[0].x + p[2].x) * 0.5f, (p[0].y + p[2].y) * 0.5f, sc.r, sc.g, sc.b, sc.a,
                      (u0 + u1) * 0.5f, (vt + vb) * 0.5f});
    const int fan[12] = {4, 0, 1, 4, 1, 2, 4, 2, 3, 4, 3, 0};
    for (int i : fan) indices_.push_back(base + i);
}

void RenderContext::CopyRect(SDL_Texture* tex, const Rect& dst, const Rect& srcPx, Color c,
                             bool flipX, bool snap) {
    Flush();  // earlier geometry stays underneath
    const Affine& m = localToPixels;
    float x0 = m.a * dst.x + m.tx, x1 = m.a * dst.xMax() + m.tx;
    float yTop = m.d * dst.yMax() + m.ty, yBottom = m.d * dst.y + m.ty;
    bool flipH = flipX != (x1 < x0), flipV = yBottom < yTop;
    SDL_FRect d{std::min(x0, x1), std::min(yTop, yBottom), std::fabs(x1 - x0),
                std::fabs(yBottom - yTop)};
    if (snap) {
        if (std::fabs(d.w - srcPx.w) < 0.75f) d.w = srcPx.w;
        if (std::fabs(d.h - srcPx.h) < 0.75f) d.h = srcPx.h;
        d.x = std::round(d.x);
        d.y = std::round(d.y);
    } else {
        // Each edge on its nearest whole pixel: SDL's copy cuts the position and the size down
        // on their own, so two pieces sharing an edge (tiles, the slices of a scaled panel)
        // could leave a pixel between them.
        float l = std::round(d.x), t = std::round(d.y);
        float r = std::round(d.x + d.w), b = std::round(d.y + d.h);
        d = {l, t, r - l, b - t};
    }
    if (Blit(renderer_->sdl(), tex, srcPx, d, c, flipH, flipV, 0, *this)) ++copies;
}

void RenderContext::CopyRectRotated(SDL_Texture* tex, const Rect& dst, const Rect& srcPx, Color c,
                                    bool flipX) {
    Flush();
    const Affine& m = localToPixels;
    float lx = std::hypot(m.a, m.b), ly = std::hypot(m.c, m.d);
    float angle = std::atan2(m.b, m.a);
    // The local up axis without the rotation: pointing down the screen means mirrored.
    float upY = -m.c * std::sin(angle) + m.d * std::cos(angle);
    bool flipV = upY > 0;
    bool flipH = flipX != (dst.w < 0);
    float w = lx * std::fabs(dst.w), h = ly * std::fabs(dst.h);
    Vec2 centre = m.Apply({dst.x + dst.w * 0.5f, dst.y + dst.h * 0.5f});
    SDL_FRect d{centre.x - w * 0.5f, centre.y - h * 0.5f, w, h};
    if (Blit(renderer_->sdl(), tex, srcPx, d, c, flipH, flipV, angle * 180.0 / 3.14159265358979,
             *this)) {
        ++copies;
    }
}

void RenderContext::Fill(const Rect& dst, Color color) {
    const Affine& m = localToPixels;
    if (useRectCopies && m.b == 0 && m.c == 0) {
        Color c = color;
        c.a *= alpha;
        if (c.a <= 0) return;
        Flush();
        // Edges on whole pixels: flat rects that meet (a dim around a hole, bands) leave no
        // seam between them.
        float x0 = std::round(m.a * dst.x + m.tx), x1 = std::round(m.a * dst.xMax() + m.tx);
        float y0 = std::round(m.d * dst.yMax() + m.ty), y1 = std::round(m.d * dst.y + m.ty);
        SDL_FRect d{std::min(x0, x1), std::min(y0, y1), std::fabs(x1 - x0), std::fabs(y1 - y0)};
        if (d.w <= 0 || d.h <= 0) return;
        // An opaque fill replaces what is under it: the same pixels without a blend per pixel.
        uint8_t a8 = Color::To8(c.a);
        SDL_SetRenderDrawBlendMode(renderer_->sdl(),
                                   a8 == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_->sdl(), Color::To8(c.r), Color::To8(c.g), Color::To8(c.b),
                               a8);
        SDL_RenderFillRectF(renderer_->sdl(), &d);
        if (log) LogCall(*this, d, c);
        ++copies;
        return;
    }
    const Vec2 pos[4] = {
        {dst.x, dst.y}, {dst.x, dst.yMax()}, {dst.xMax(), dst.yMax()}, {dst.xMax(), dst.y}};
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
    SDL_RenderGeometry(
        renderer_->sdl(), batchTex_, reinterpret_cast<const SDL_Vertex*>(verts_.data()),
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
