#include "platform/render/RenderContext.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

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

uint64_t MixBytes(uint64_t h, const void* data, size_t n) {
    const auto* p = static_cast<const uint8_t*>(data);
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t w;
        std::memcpy(&w, p + i, 8);
        h = HashMix(h, w);
    }
    for (; i < n; ++i) h = HashMix(h, p[i]);
    return h;
}

PixelRect Covering(float x0, float y0, float x1, float y1, int margin) {
    int ix0 = static_cast<int>(std::floor(x0)) - margin,
        iy0 = static_cast<int>(std::floor(y0)) - margin;
    int ix1 = static_cast<int>(std::ceil(x1)) + margin,
        iy1 = static_cast<int>(std::ceil(y1)) + margin;
    return {ix0, iy0, std::max(0, ix1 - ix0), std::max(0, iy1 - iy0)};
}

// The draw log's entry of a copy or fill.
void LogCommand(const RenderContext& ctx, const RenderContext::Command& cmd) {
    RenderContext::DrawCall& call = ctx.log->emplace_back();
    call.texture = cmd.texture;
    call.src = cmd.src;
    call.x = cmd.x;
    call.y = cmd.y;
    call.w = cmd.w;
    call.h = cmd.h;
    call.r = cmd.r;
    call.g = cmd.g;
    call.b = cmd.b;
    call.a = cmd.a;
    call.degrees = cmd.degrees;
    call.flipH = cmd.flipH;
    call.flipV = cmd.flipV;
    call.clipped = ctx.clipped;
    call.clip = ctx.clip;
}

// A command of `kind` covering `d` in colour `c`.
RenderContext::Command Placed(RenderContext::Command::Kind kind, const SDL_FRect& d, Color c) {
    RenderContext::Command cmd;
    cmd.kind = kind;
    cmd.x = d.x;
    cmd.y = d.y;
    cmd.w = d.w;
    cmd.h = d.h;
    cmd.r = Color::To8(c.r);
    cmd.g = Color::To8(c.g);
    cmd.b = Color::To8(c.b);
    cmd.a = Color::To8(c.a);
    return cmd;
}

// One tinted copy of texture pixels `srcPx` into `d`, turned `degrees` clockwise about its centre;
// false when either rectangle is empty.
bool Blit(const RenderContext& ctx, RenderContext::Command& cmd, SDL_Texture* tex,
          const Rect& srcPx, const SDL_FRect& d, Color c, bool flipH, bool flipV, double degrees) {
    int sx0 = static_cast<int>(std::lround(srcPx.x)), sy0 = static_cast<int>(std::lround(srcPx.y));
    SDL_Rect s{sx0, sy0, static_cast<int>(std::lround(srcPx.xMax())) - sx0,
               static_cast<int>(std::lround(srcPx.yMax())) - sy0};
    if (s.w <= 0 || s.h <= 0 || d.w <= 0 || d.h <= 0) return false;
    cmd = Placed(RenderContext::Command::Kind::Copy, d, c);
    cmd.texture = tex;
    cmd.src = {s.x, s.y, s.w, s.h};
    cmd.degrees = degrees;
    cmd.flipH = flipH;
    cmd.flipV = flipV;
    if (ctx.log) LogCommand(ctx, cmd);
    return true;
}
}  // namespace

void RenderContext::Quad(SDL_Texture* tex, int texW, int texH, const Rect& dst, const Rect& srcPx,
                         Color color, bool flipX, bool snap) {
    if (!tex || texW <= 0 || texH <= 0 || dst.w == 0 || dst.h == 0) return;
    Color c = color;
    c.a *= alpha;
    if (c.a <= 0) return;
    if (Texture::IsPremultiplied(tex)) c = {c.r * c.a, c.g * c.a, c.b * c.a, c.a};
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
    Command cmd;
    if (Blit(*this, cmd, tex, srcPx, d, c, flipH, flipV, 0)) {
        Emit(cmd);
        ++copies;
    }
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
    Command cmd;
    if (Blit(*this, cmd, tex, srcPx, d, c, flipH, flipV, angle * 180.0 / 3.14159265358979)) {
        Emit(cmd);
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
        Command cmd = Placed(Command::Kind::Fill, d, c);
        Emit(cmd);
        if (log) LogCommand(*this, cmd);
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
    if (Texture::IsPremultiplied(tex)) c = {c.r * c.a, c.g * c.a, c.b * c.a, c.a};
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
    Command cmd;
    cmd.kind = Command::Kind::Geometry;
    cmd.texture = batchTex_;
    cmd.vertexCount = static_cast<int>(verts_.size());
    cmd.indexCount = static_cast<int>(indices_.size());
    Emit(cmd);
    ++batches;
    vertices += static_cast<int>(verts_.size());
    verts_.clear();
    indices_.clear();
}

void RenderContext::Emit(Command& cmd) {
    if (!recording) {
        Send(cmd, verts_.data(), indices_.data());
        return;
    }
    // The clip SDL would have now: the one of the last ApplyClip (a batch collected before a
    // mask is flushed after the mask set its clip, but belongs under the clip before).
    cmd.clipped = appliedClipped_;
    if (appliedClipped_) cmd.clip = appliedClip_;
    uint64_t h = 1469598103934665603ull;
    h = HashMix(h, static_cast<uint64_t>(cmd.kind) | (cmd.flipH ? 4u : 0u) | (cmd.flipV ? 8u : 0u));
    h = HashMix(h, reinterpret_cast<uintptr_t>(cmd.texture));
    h = HashMix(h, static_cast<uint64_t>(cmd.r) << 24 | static_cast<uint64_t>(cmd.g) << 16 |
                       static_cast<uint64_t>(cmd.b) << 8 | cmd.a);
    if (cmd.clipped) h = MixBytes(h, &cmd.clip, sizeof cmd.clip);
    if (cmd.kind == Command::Kind::Geometry) {
        cmd.firstVertex = static_cast<int>(recording->vertices.size());
        cmd.firstIndex = static_cast<int>(recording->indices.size());
        recording->vertices.insert(recording->vertices.end(), verts_.begin(), verts_.end());
        recording->indices.insert(recording->indices.end(), indices_.begin(), indices_.end());
        float x0 = verts_[0].x, x1 = x0, y0 = verts_[0].y, y1 = y0;
        for (const Vertex& v : verts_) {
            x0 = std::min(x0, v.x), x1 = std::max(x1, v.x);
            y0 = std::min(y0, v.y), y1 = std::max(y1, v.y);
        }
        cmd.bounds = Covering(x0, y0, x1, y1, 1);
        h = MixBytes(h, verts_.data(), verts_.size() * sizeof(Vertex));
        h = MixBytes(h, indices_.data(), indices_.size() * sizeof(int));
    } else {
        h = MixBytes(h, &cmd.src, sizeof cmd.src);
        h = HashMix(h, FloatBits(cmd.x) << 32 | FloatBits(cmd.y));
        h = HashMix(h, FloatBits(cmd.w) << 32 | FloatBits(cmd.h));
        if (cmd.degrees != 0) {
            double rad = cmd.degrees * 3.14159265358979 / 180.0;
            float c = static_cast<float>(std::fabs(std::cos(rad))),
                  sn = static_cast<float>(std::fabs(std::sin(rad)));
            float hx = (cmd.w * c + cmd.h * sn) / 2, hy = (cmd.w * sn + cmd.h * c) / 2;
            float cx = cmd.x + cmd.w / 2, cy = cmd.y + cmd.h / 2;
            cmd.bounds = Covering(cx - hx, cy - hy, cx + hx, cy + hy, 1);
            uint64_t deg;
            std::memcpy(&deg, &cmd.degrees, sizeof deg);
            h = HashMix(h, deg);
        } else {
            cmd.bounds = Covering(cmd.x, cmd.y, cmd.x + cmd.w, cmd.y + cmd.h, 0);
        }
    }
    if (cmd.clipped) cmd.bounds = Intersect(cmd.bounds, cmd.clip);
    cmd.hash = h;
    recording->commands.push_back(cmd);
}

void RenderContext::Send(const Command& cmd, const Vertex* verts, const int* indices) {
    SDL_Renderer* r = renderer_->sdl();
    switch (cmd.kind) {
        case Command::Kind::Copy: {
            SDL_SetTextureColorMod(cmd.texture, cmd.r, cmd.g, cmd.b);
            SDL_SetTextureAlphaMod(cmd.texture, cmd.a);
            SDL_Rect s{cmd.src.x, cmd.src.y, cmd.src.w, cmd.src.h};
            SDL_FRect d{cmd.x, cmd.y, cmd.w, cmd.h};
            if (!cmd.flipH && !cmd.flipV && cmd.degrees == 0) {
                SDL_RenderCopyF(r, cmd.texture, &s, &d);
            } else {
                int flags =
                    (cmd.flipH ? SDL_FLIP_HORIZONTAL : 0) | (cmd.flipV ? SDL_FLIP_VERTICAL : 0);
                SDL_RenderCopyExF(r, cmd.texture, &s, &d, cmd.degrees, nullptr,
                                  static_cast<SDL_RendererFlip>(flags));
            }
            break;
        }
        case Command::Kind::Fill: {
            // An opaque fill replaces what is under it: the same pixels without a blend per pixel.
            SDL_SetRenderDrawBlendMode(r, cmd.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(r, cmd.r, cmd.g, cmd.b, cmd.a);
            SDL_FRect d{cmd.x, cmd.y, cmd.w, cmd.h};
            SDL_RenderFillRectF(r, &d);
            break;
        }
        case Command::Kind::Geometry:
            SDL_RenderGeometry(r, cmd.texture, reinterpret_cast<const SDL_Vertex*>(verts),
                               cmd.vertexCount, indices, cmd.indexCount);
            break;
    }
}

void RenderContext::Execute(const DrawList& list, const PixelRect* only) {
    SDL_Renderer* r = renderer_->sdl();
    // The clip SDL has now: 0 none, 1 `set`.
    bool haveClip = false;
    bool clipOn = false;
    PixelRect set;
    for (const Command& cmd : list.commands) {
        bool on = cmd.clipped || only;
        PixelRect want;
        if (only) {
            want = Intersect(cmd.bounds, *only);
            if (want.w <= 0 || want.h <= 0) continue;
            want = cmd.clipped ? Intersect(cmd.clip, *only) : *only;
        } else if (cmd.clipped) {
            want = cmd.clip;
        }
        if (!haveClip || on != clipOn ||
            (on && (want.x != set.x || want.y != set.y || want.w != set.w || want.h != set.h))) {
            if (on) {
                SDL_Rect rc{want.x, want.y, want.w, want.h};
                SDL_RenderSetClipRect(r, &rc);
            } else {
                SDL_RenderSetClipRect(r, nullptr);
            }
            haveClip = true;
            clipOn = on;
            set = want;
        }
        Send(cmd, list.vertices.data() + cmd.firstVertex, list.indices.data() + cmd.firstIndex);
    }
    SDL_RenderSetClipRect(r, nullptr);
}

void RenderContext::ApplyClip() {
    Flush();
    appliedClipped_ = clipped;
    appliedClip_ = clip;
    if (recording) return;  // each recorded command keeps the clip it was drawn under
    if (clipped) {
        SDL_Rect r{clip.x, clip.y, clip.w, clip.h};
        SDL_RenderSetClipRect(renderer_->sdl(), &r);
    } else {
        SDL_RenderSetClipRect(renderer_->sdl(), nullptr);
    }
}

}  // namespace ds
