#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/render/RenderContext.h"
#include "platform/render/Texture.h"

namespace ds {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr int kMaxTiles = 4096;  // a tiny tile on a huge rect must not stall the frame

// The texture side of a draw: which SDL texture, its size, and the picture's pixels in it.
struct Source {
    SDL_Texture* tex = nullptr;  // null: flat colour
    int w = 1, h = 1;
    Rect px;
};

void Emit(RenderContext& ctx, const Source& s, const Rect& dst, const Rect& src, Color c,
          bool flip) {
    if (dst.w <= 0 || dst.h <= 0) return;
    if (s.tex)
        ctx.Quad(s.tex, s.w, s.h, dst, src, c, flip);
    else
        ctx.Fill(dst, c);
}

// `dst` showing `src`, cut down to the part inside `bounds`; src follows the cut (flip-aware:
// a flipped quad shows the right edge of src at its left edge).
void EmitClipped(RenderContext& ctx, const Source& s, const Rect& dst, const Rect& src,
                 const Rect& bounds, Color c, bool flip) {
    float x0 = std::max(dst.x, bounds.x), x1 = std::min(dst.xMax(), bounds.xMax());
    float y0 = std::max(dst.y, bounds.y), y1 = std::min(dst.yMax(), bounds.yMax());
    if (x1 <= x0 || y1 <= y0 || dst.w <= 0 || dst.h <= 0) return;
    float fx0 = (x0 - dst.x) / dst.w, fx1 = (x1 - dst.x) / dst.w;
    if (flip) std::swap(fx0, fx1), fx0 = 1 - fx0, fx1 = 1 - fx1;
    float fyTop = (dst.yMax() - y1) / dst.h, fyBot = (dst.yMax() - y0) / dst.h;  // src is y down
    Rect sub{src.x + fx0 * src.w, src.y + fyTop * src.h, (fx1 - fx0) * src.w,
             (fyBot - fyTop) * src.h};
    Emit(ctx, s, {x0, y0, x1 - x0, y1 - y0}, sub, c, flip);
}

// Moves local x and y to the nearest whole target pixel when the drawing is axis-aligned, so
// pieces that share an edge meet on it: a shared edge inside a pixel leaves a seam (a rect copy
// rounds each piece on its own; triangles blend the edge pixel twice).
struct PixelSnap {
    const Affine& m;
    bool on;
    explicit PixelSnap(const Affine& a) : m(a), on(a.b == 0 && a.c == 0 && a.a != 0 && a.d != 0) {}
    float X(float x) const { return on ? (std::round(m.a * x + m.tx) - m.tx) / m.a : x; }
    float Y(float y) const { return on ? (std::round(m.d * y + m.ty) - m.ty) / m.d : y; }
};

// Mirrors `r` horizontally inside `box`.
Rect Mirror(const Rect& r, const Rect& box) {
    return {box.x + box.xMax() - r.xMax(), r.y, r.w, r.h};
}

// Where the trimmed pixels go when the whole sprite fills `box`.
Rect TrimIn(const Sprite& sp, const Rect& box, bool flip) {
    float sx = sp.size.x > 0 ? box.w / sp.size.x : 1, sy = sp.size.y > 0 ? box.h / sp.size.y : 1;
    Rect r{box.x + sp.trim.x * sx, box.y + sp.trim.y * sy, sp.trim.w * sx, sp.trim.h * sy};
    return flip ? Mirror(r, box) : r;
}

// Point where the ray from the centre of `box` at angle `a` leaves the box.
Vec2 OnBoxEdge(const Rect& box, float a) {
    Vec2 c = box.center();
    float dx = std::cos(a), dy = std::sin(a), hw = box.w / 2, hh = box.h / 2;
    float t = 1e30f;
    if (std::fabs(dx) > 1e-6f) t = std::min(t, hw / std::fabs(dx));
    if (std::fabs(dy) > 1e-6f) t = std::min(t, hh / std::fabs(dy));
    return {c.x + dx * t, c.y + dy * t};
}

// Clips a convex polygon (in place) to an axis-aligned rect; returns the new vertex count.
int ClipToRect(Vec2* poly, int n, const Rect& r) {
    Vec2 tmp[16];
    auto pass = [&](auto inside, auto cross) {
        int m = 0;
        for (int i = 0; i < n && m < 14; ++i) {
            Vec2 a = poly[i], b = poly[(i + 1) % n];
            bool ia = inside(a), ib = inside(b);
            if (ia) tmp[m++] = a;
            if (ia != ib) tmp[m++] = cross(a, b);
        }
        std::copy(tmp, tmp + m, poly);
        n = m;
    };
    auto atX = [](Vec2 a, Vec2 b, float x) {
        float t = (x - a.x) / (b.x - a.x);
        return Vec2{x, a.y + (b.y - a.y) * t};
    };
    auto atY = [](Vec2 a, Vec2 b, float y) {
        float t = (y - a.y) / (b.y - a.y);
        return Vec2{a.x + (b.x - a.x) * t, y};
    };
    pass([&](Vec2 p) { return p.x >= r.x; }, [&](Vec2 a, Vec2 b) { return atX(a, b, r.x); });
    pass([&](Vec2 p) { return p.x <= r.xMax(); },
         [&](Vec2 a, Vec2 b) { return atX(a, b, r.xMax()); });
    pass([&](Vec2 p) { return p.y >= r.y; }, [&](Vec2 a, Vec2 b) { return atY(a, b, r.y); });
    pass([&](Vec2 p) { return p.y <= r.yMax(); },
         [&](Vec2 a, Vec2 b) { return atY(a, b, r.yMax()); });
    return n;
}

void DrawSliced(RenderContext& ctx, const Image& img, const Source& src, const Rect& box) {
    const Sprite* sp = img.sprite();
    const bool flip = img.flipX();
    const Color tint = img.color();
    if (!sp || !sp->hasBorder() || !src.tex) {
        Emit(ctx, src, sp ? TrimIn(*sp, box, flip) : box, src.px, tint, flip);
        return;
    }
    // Texture pixels per canvas unit (sliced sprites are never trimmed).
    float ppx = sp->size.x > 0 ? src.px.w / sp->size.x : 1,
          ppy = sp->size.y > 0 ? src.px.h / sp->size.y : 1;
    float l = sp->border[0], b = sp->border[1], rr = sp->border[2], t = sp->border[3];
    // A rect smaller than its borders shrinks them proportionally instead of overlapping.
    float kx = l + rr > box.w && l + rr > 0 ? box.w / (l + rr) : 1;
    float ky = b + t > box.h && b + t > 0 ? box.h / (b + t) : 1;
    float xs[4] = {box.x, box.x + l * kx, box.xMax() - rr * kx, box.xMax()};
    float ys[4] = {box.y, box.y + b * ky, box.yMax() - t * ky, box.yMax()};
    // The pieces meet on whole target pixels.
    const PixelSnap snap(ctx.localToPixels);
    for (float& x : xs) x = snap.X(x);
    for (float& y : ys) y = snap.Y(y);
    const Rect snapped{xs[0], ys[0], xs[3] - xs[0], ys[3] - ys[0]};
    const Rect& p = src.px;
    const float us[4] = {p.x, p.x + l * ppx, p.xMax() - rr * ppx, p.xMax()};
    const float vs[4] = {p.yMax(), p.yMax() - b * ppy, p.y + t * ppy, p.y};  // row k bottom → top
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            Rect dst{xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]};
            Rect s{us[col], vs[row + 1], us[col + 1] - us[col], vs[row] - vs[row + 1]};
            if (dst.w <= 0 || dst.h <= 0 || s.w <= 0 || s.h <= 0) continue;
            Emit(ctx, src, flip ? Mirror(dst, snapped) : dst, s, tint, flip);
        }
    }
}

void DrawTiled(RenderContext& ctx, const Image& img, const Source& src, const Rect& box) {
    const Sprite* sp = img.sprite();
    const bool flip = img.flipX();
    const Color tint = img.color();
    if (!sp || sp->size.x <= 0 || sp->size.y <= 0) {
        Emit(ctx, src, box, src.px, tint, flip);
        return;
    }
    float multiplier = img.pixelsPerUnitMultiplier() > 0 ? img.pixelsPerUnitMultiplier() : 1;
    Vec2 tile = sp->size * (1 / multiplier);
    int nx = static_cast<int>(std::ceil(box.w / tile.x)),
        ny = static_cast<int>(std::ceil(box.h / tile.y));
    if (static_cast<long long>(nx) * ny > kMaxTiles) {
        float k = std::sqrt(static_cast<float>(nx) * ny / kMaxTiles);
        tile = tile * k;
        nx = static_cast<int>(std::ceil(box.w / tile.x));
        ny = static_cast<int>(std::ceil(box.h / tile.y));
    }
    // Tiles meet on whole target pixels, like the pieces of a sliced picture: no seams between
    // them on a scaled picture (a gallery cell, the preview).
    const PixelSnap snap(ctx.localToPixels);
    float bx0 = snap.X(box.x), bx1 = snap.X(box.xMax());
    float by0 = snap.Y(box.y), by1 = snap.Y(box.yMax());
    const Rect bounds{std::min(bx0, bx1), std::min(by0, by1), std::fabs(bx1 - bx0),
                      std::fabs(by1 - by0)};
    for (int iy = 0; iy < ny; ++iy) {
        float y0 = snap.Y(box.y + iy * tile.y), y1 = snap.Y(box.y + (iy + 1) * tile.y);
        for (int ix = 0; ix < nx; ++ix) {
            float x0 = snap.X(box.x + ix * tile.x), x1 = snap.X(box.x + (ix + 1) * tile.x);
            Rect cell{x0, y0, x1 - x0, y1 - y0};
            EmitClipped(ctx, src, TrimIn(*sp, cell, flip), src.px, bounds, tint, flip);
        }
    }
}

void DrawRadial(RenderContext& ctx, const Image& img, const Source& src, const Rect& box,
                const Rect& pic) {
    const bool flip = img.flipX(), clockwise = img.fillClockwise();
    const float amount = img.fillAmount();
    const int origin = img.fillOrigin();
    const Color tint = img.color();
    if (amount >= 1) {
        Emit(ctx, src, pic, src.px, tint, flip);
        return;
    }
    // Origins as the fill origin of a radial fill: 0 bottom, 1 right, 2 top, 3 left.
    static const float kStart[4] = {-kPi / 2, 0, kPi / 2, kPi};
    float start = kStart[std::clamp(origin, 0, 3)];
    float sweep = amount * 2 * kPi * (clockwise ? -1.0f : 1.0f);
    // The sweep's edge points: its two ends and every box corner it passes.
    float angles[8];
    int na = 0;
    angles[na++] = start;
    Vec2 c = box.center();
    float cornerA[4] = {
        std::atan2(box.yMax() - c.y, box.xMax() - c.x), std::atan2(box.yMax() - c.y, box.x - c.x),
        std::atan2(box.y - c.y, box.x - c.x), std::atan2(box.y - c.y, box.xMax() - c.x)};
    float offs[4];
    int no = 0;
    for (float ca : cornerA) {
        // Signed distance along the sweep direction from start to this corner, in (0, |sweep|).
        float d = clockwise ? start - ca : ca - start;
        d = std::fmod(d, 2 * kPi);
        if (d < 0) d += 2 * kPi;
        if (d > 1e-5f && d < std::fabs(sweep) - 1e-5f) offs[no++] = d;
    }
    for (int i = 1; i < no; ++i)  // at most four: insertion sort
        for (int j = i; j > 0 && offs[j - 1] > offs[j]; --j) std::swap(offs[j - 1], offs[j]);
    for (int i = 0; i < no; ++i) angles[na++] = start + (clockwise ? -offs[i] : offs[i]);
    angles[na++] = start + sweep;

    // Map local points to texture uv through the picture's quad.
    float u0 = src.px.x / src.w, u1 = src.px.xMax() / src.w;
    float vt = src.px.y / src.h, vb = src.px.yMax() / src.h;
    if (flip) std::swap(u0, u1);
    auto uvOf = [&](Vec2 p) {
        float fx = pic.w > 0 ? (p.x - pic.x) / pic.w : 0,
              fy = pic.h > 0 ? (pic.yMax() - p.y) / pic.h : 0;
        return Vec2{u0 + (u1 - u0) * fx, vt + (vb - vt) * fy};
    };
    for (int i = 0; i + 1 < na; ++i) {
        Vec2 poly[16] = {c, OnBoxEdge(box, angles[i]), OnBoxEdge(box, angles[i + 1])};
        int n = ClipToRect(poly, 3, pic);
        if (n < 3) continue;
        Vec2 uv[16];
        int idx[42];
        int m = 0;
        for (int k = 0; k < n; ++k) uv[k] = uvOf(poly[k]);
        for (int k = 1; k + 1 < n; ++k) idx[m++] = 0, idx[m++] = k, idx[m++] = k + 1;
        ctx.Triangles(src.tex, poly, uv, n, idx, m, tint);
    }
}

}  // namespace

// ---- setters ------------------------------------------------------------------------------------

void Image::SetSprite(const Sprite* s) {
    if (s == sprite_ && (!owned_ || owned_.get() == s)) return;
    if (!owned_ || owned_.get() != s) owned_.reset();
    sprite_ = s;
    Changed();
}

void Image::SetSprite(const std::string& name) {
    SetSprite(Sprites::Get(name));
}

void Image::SetSprite(std::shared_ptr<Sprite> s) {
    if (s.get() == sprite_ && s == owned_) return;
    owned_ = std::move(s);
    sprite_ = owned_.get();
    Changed();
}

#define DS_IMAGE_SETTER(Name, field, Type) \
    void Image::Name(Type v) {             \
        if (field == v) return;            \
        field = v;                         \
        Changed();                         \
    }
DS_IMAGE_SETTER(SetType, type_, Type)
DS_IMAGE_SETTER(SetFillMethod, fillMethod_, FillMethod)
DS_IMAGE_SETTER(SetFillOrigin, fillOrigin_, int)
DS_IMAGE_SETTER(SetFillClockwise, fillClockwise_, bool)
DS_IMAGE_SETTER(SetPreserveAspect, preserveAspect_, bool)
DS_IMAGE_SETTER(SetFlipX, flipX_, bool)
#undef DS_IMAGE_SETTER

void Image::SetFillAmount(float f) {
    f = std::clamp(f, 0.0f, 1.0f);
    if (f == fillAmount_) return;
    fillAmount_ = f;
    Changed();
}

bool Image::HitTest(Vec2 worldPoint) const {
    if (!Graphic::HitTest(worldPoint)) return false;
    const Sprite* sp = sprite_;
    if (alphaHitThreshold <= 0 || !sp || !sp->texture || type_ == Type::Sliced ||
        type_ == Type::Tiled)
        return true;
    Rect r = view()->rect();
    Vec2 p = view()->worldToLocal().Apply(worldPoint);
    Rect box = r;
    if (preserveAspect_ && sp->size.x > 0 && sp->size.y > 0) {
        float k = std::min(r.w / sp->size.x, r.h / sp->size.y);
        box = {r.center().x - sp->size.x * k / 2, r.center().y - sp->size.y * k / 2, sp->size.x * k,
               sp->size.y * k};
    }
    Rect pic = TrimIn(*sp, box, flipX_);
    if (!pic.Contains(p) || pic.w <= 0 || pic.h <= 0) return false;  // transparent trimmed border
    float fx = (p.x - pic.x) / pic.w, fy = (pic.yMax() - p.y) / pic.h;
    if (flipX_) fx = 1 - fx;
    int tx = static_cast<int>(sp->rectPx.x + std::min(fx, 0.9999f) * sp->rectPx.w);
    int ty = static_cast<int>(sp->rectPx.y + std::min(fy, 0.9999f) * sp->rectPx.h);
    int a = sp->texture->AlphaAt(tx, ty);
    return a < 0 || a >= alphaHitThreshold * 255.0f;
}

void Image::SetPixelsPerUnitMultiplier(float m) {
    if (m == pixelsPerUnitMultiplier_) return;
    pixelsPerUnitMultiplier_ = m;
    Changed();
}

void Image::SetNativeSize() {
    if (!sprite_ || !view()) return;
    view()->SetSizeWithCurrentAnchors(0, sprite_->size.x);
    view()->SetSizeWithCurrentAnchors(1, sprite_->size.y);
}

// ---- drawing ------------------------------------------------------------------------------------

void Image::Draw(RenderContext& ctx) {
    const Rect& r = ctx.rect;
    if (r.w <= 0 || r.h <= 0) return;
    Source src;
    const Sprite* sp = sprite_;
    if (sp) {
        Texture* t = sp->texture.get();
        src.tex = ctx.Resolve(t);
        if (!src.tex) return;  // the page failed to load; that was reported once
        src.w = t->width();
        src.h = t->height();
        src.px = sp->rectPx;
    }

    Rect box = r;
    if (preserveAspect_ && sp && sp->size.x > 0 && sp->size.y > 0 && type_ != Type::Sliced &&
        type_ != Type::Tiled) {
        float k = std::min(r.w / sp->size.x, r.h / sp->size.y);
        Vec2 sz{sp->size.x * k, sp->size.y * k};
        box = {r.center().x - sz.x / 2, r.center().y - sz.y / 2, sz.x, sz.y};
    }
    Rect pic = sp ? TrimIn(*sp, box, flipX_) : box;

    switch (type_) {
        case Type::Simple:
            Emit(ctx, src, pic, src.px, color_, flipX_);
            return;
        case Type::Sliced:
            DrawSliced(ctx, *this, src, box);
            return;
        case Type::Tiled:
            DrawTiled(ctx, *this, src, box);
            return;
        case Type::Filled:
            break;
    }

    if (fillAmount_ <= 0) return;
    if (fillMethod_ != FillMethod::Radial360) {
        Rect region = box;
        bool fromEnd = fillOrigin_ == 1;
        if (fillMethod_ == FillMethod::Horizontal) {
            region.w = box.w * fillAmount_;
            if (fromEnd) region.x = box.xMax() - region.w;
        } else {
            region.h = box.h * fillAmount_;
            if (fromEnd) region.y = box.yMax() - region.h;
        }
        EmitClipped(ctx, src, pic, src.px, region, color_, flipX_);
        return;
    }
    DrawRadial(ctx, *this, src, box, pic);
}

}  // namespace ds
