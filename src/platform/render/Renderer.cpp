#include "platform/render/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <typeinfo>

#include "platform/core/View.h"
#include "platform/device/Device.h"
#include "platform/log/Log.h"
#include "platform/render/Capture.h"
#include "platform/render/Texture.h"
#include "platform/render/TextureStamps.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"

namespace ds {
namespace {

std::vector<Renderer*>& Live() {
    static auto* v = new std::vector<Renderer*>();
    return *v;
}
uint64_t g_nextSerial = 1;

// Pixel bounds (whole pixels, covering) of a local rect under `m`.
PixelRect Bounds(const Affine& m, const Rect& r) {
    Vec2 p[4] = {m.Apply({r.x, r.y}), m.Apply({r.x, r.yMax()}), m.Apply({r.xMax(), r.yMax()}),
                 m.Apply({r.xMax(), r.y})};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (auto& q : p) {
        x0 = std::min(x0, q.x), x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
    }
    // Round to the nearest pixel edge: a mask on whole canvas units stays exact.
    int ix0 = static_cast<int>(std::lround(x0)), iy0 = static_cast<int>(std::lround(y0));
    int ix1 = static_cast<int>(std::lround(x1)), iy1 = static_cast<int>(std::lround(y1));
    return {ix0, iy0, std::max(0, ix1 - ix0), std::max(0, iy1 - iy0)};
}

// What a camera's target texture shows: every view under `v` (identity, transform version,
// activity), its components' enabled flags, graphic change counts and group alphas.
// The root's own placement counts through the frame (AffineKey), not its transform version: a
// frame sliding with its content shows the same picture.
uint64_t SubtreeKey(const View* v, uint64_t h, bool root = false) {
    h = HashMix(h, reinterpret_cast<uintptr_t>(v));
    if (!root) h = HashMix(h, v->transformVersion());
    h = HashMix(h, (v->activeSelf() ? 1u : 0u) | (v->pendingDestroy() ? 2u : 0u));
    if (!v->activeSelf() || v->pendingDestroy()) return h;
    for (auto& c : v->components()) {
        h = HashMix(h, c->enabled() ? 1u : 0u);
        if (auto* g = dynamic_cast<const Graphic*>(c.get()))
            h = HashMix(h, g->changeCount());
        else if (typeid(*c) == typeid(CanvasGroup))
            h = HashMix(h, FloatBits(static_cast<const CanvasGroup*>(c.get())->alpha()));
    }
    for (auto& ch : v->children()) h = SubtreeKey(ch.get(), h);
    return h;
}

// An affine's six numbers, rounded so float noise in a tween does not count as a change.
uint64_t AffineKey(const Affine& m, uint64_t h) {
    for (float f : {m.a, m.b, m.c, m.d, m.tx, m.ty})
        h = HashMix(h, static_cast<uint64_t>(std::llround(static_cast<double>(f) * 1024.0)));
    return h;
}

}  // namespace

Renderer::Renderer(SDL_Renderer* r) : sdl_(r), serial_(g_nextSerial++), ctx_(*this), text_(r) {
    if (sdl_) {
        SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
        SDL_RendererInfo info{};
        if (SDL_GetRendererInfo(sdl_, &info) == 0)
            ctx_.useRectCopies = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    }
    Live().push_back(this);
    canvases_.reserve(8);
}

std::unique_ptr<Renderer> Renderer::CreateSoftware(int w, int h, std::string* error) {
    SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormat(0, std::max(w, 1), std::max(h, 1), 32,
                                                       SDL_PIXELFORMAT_RGBA32);
    if (!surf) {
        if (error) *error = std::string("cannot create a render surface: ") + SDL_GetError();
        return nullptr;
    }
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surf);
    if (!sdl) {
        if (error) *error = std::string("cannot create a software renderer: ") + SDL_GetError();
        SDL_FreeSurface(surf);
        return nullptr;
    }
    auto r = std::make_unique<Renderer>(sdl);
    r->surface_ = surf;
    r->owns_ = true;
    return r;
}

Renderer::~Renderer() {
    // SDL frees a renderer's textures with it; ours must let go of them first.
    text_.Clear();
    Texture::ReleaseRenderer(serial_);
    auto& live = Live();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    if (owns_) {
        SDL_DestroyRenderer(sdl_);
        SDL_FreeSurface(surface_);
    }
}

Renderer* Renderer::Current() {
    return Live().empty() ? nullptr : Live().back();
}

int Renderer::width() const {
    int w = 0, h = 0;
    SDL_RenderGetLogicalSize(sdl_, &w, &h);
    if (w <= 0) SDL_GetRendererOutputSize(sdl_, &w, &h);
    return w;
}

int Renderer::height() const {
    int w = 0, h = 0;
    SDL_RenderGetLogicalSize(sdl_, &w, &h);
    if (h <= 0) SDL_GetRendererOutputSize(sdl_, &w, &h);
    return h;
}

uint64_t Renderer::SettingsSignature() const {
    // Public fields (sorting order, camera size...) change without a setter; hash them instead.
    uint64_t h = 1469598103934665603ull;
    h = HashMix(h, static_cast<uint64_t>(width()) << 32 | static_cast<uint32_t>(height()));
    // The window's own pixels too: under a logical size a resized window keeps width()/height().
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(sdl_, &ow, &oh);
    h = HashMix(h, static_cast<uint64_t>(ow) << 32 | static_cast<uint32_t>(oh));
    h = HashMix(
        h, static_cast<uint64_t>(Screen::width()) << 32 | static_cast<uint32_t>(Screen::height()));
    Canvas::CollectActiveCanvases(canvases_);
    for (Canvas* c : canvases_) {
        h = HashMix(h, reinterpret_cast<uintptr_t>(c));
        h = HashMix(
            h, static_cast<uint64_t>(c->sortingOrder) << 8 | static_cast<uint64_t>(c->renderMode));
        h = HashMix(h,
                    FloatBits(c->matchWidthOrHeight) << 32 | FloatBits(c->referenceResolution.x));
        h = HashMix(h, FloatBits(c->referenceResolution.y));
        if (Camera* cam = c->activeCamera()) h = HashMix(h, FloatBits(cam->orthographicSize));
    }
    if (Camera* cam = Camera::main()) {
        Color b = cam->backgroundColor;
        h = HashMix(h, FloatBits(b.r) << 32 | FloatBits(b.g));
        h = HashMix(h, FloatBits(b.b) << 32 | FloatBits(b.a));
    }
    return h;
}

bool Renderer::NeedsRedraw() const {
    return forced_ || View::dirtyStamp() != drawnStamp_ || SettingsSignature() != drawnSignature_;
}

Affine Renderer::CanvasToPixels(const Canvas& c) const {
    float sw = static_cast<float>(std::max(Screen::width(), 1)),
          sh = static_cast<float>(std::max(Screen::height(), 1));
    float ox = width() / sw, oy = height() / sh;
    Affine flip{ox, 0, 0, -oy, 0, sh * oy};  // screen points (y up) → target pixels (y down)
    return flip * c.WorldToScreenTransform();
}

void Renderer::BeginStats() {
    int frames = stats_.frames, partial = stats_.partialFrames;
    stats_ = {};
    stats_.frames = frames;
    stats_.partialFrames = partial;
    ctx_.batches = ctx_.vertices = ctx_.copies = 0;
}

void Renderer::DrawCanvases() {
    for (Canvas* c : canvases_) {
        View* root = c->view();
        Affine w2p = CanvasToPixels(*c);
        // Text is rasterised at the canvas's own scale, not at a tween's passing scale.
        float ppu = std::fabs(w2p.ScaleY()) * std::fabs(root->localScale().y);
        DrawSubtree(root, w2p, ppu);
    }
}

namespace {
int64_t Area(const PixelRect& r) {
    return static_cast<int64_t>(r.w) * r.h;
}
PixelRect Union(const PixelRect& a, const PixelRect& b) {
    int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}
bool Touching(const PixelRect& a, const PixelRect& b) {
    return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
}
// Adds `r` to `rects`, merging what meets and keeping at most four.
void AddRect(std::vector<PixelRect>& rects, PixelRect r) {
    constexpr size_t kMaxRects = 4;
    for (;;) {
        bool merged = false;
        for (size_t i = 0; i < rects.size(); ++i) {
            if (!Touching(rects[i], r)) continue;
            r = Union(rects[i], r);
            rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(i));
            merged = true;
            break;
        }
        if (!merged) break;
    }
    rects.push_back(r);
    while (rects.size() > kMaxRects) {
        // Merge the pair that grows the least.
        size_t bi = 0, bj = 1;
        int64_t best = INT64_MAX;
        for (size_t i = 0; i < rects.size(); ++i)
            for (size_t j = i + 1; j < rects.size(); ++j) {
                int64_t grow = Area(Union(rects[i], rects[j])) - Area(rects[i]) - Area(rects[j]);
                if (grow < best) best = grow, bi = i, bj = j;
            }
        PixelRect u = Union(rects[bi], rects[bj]);
        rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(bj));
        rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(bi));
        AddRect(rects, u);
    }
}
}  // namespace

bool Renderer::ChangedRects(const RenderContext::DrawList& now, std::vector<PixelRect>& out) const {
    out.clear();
    const auto& a = last_.commands;
    const auto& b = now.commands;
    const PixelRect screen{0, 0, width(), height()};
    auto add = [&](const PixelRect& r) {
        PixelRect c = Intersect(r, screen);
        if (c.w > 0 && c.h > 0) AddRect(out, c);
    };
    // A texture written since the last frame shows something else through the same copy.
    auto same = [&](const RenderContext::Command& x, const RenderContext::Command& y) {
        return x.hash == y.hash && x.kind == y.kind && x.texture == y.texture &&
               (!y.texture || TextureStamps::Of(y.texture) <= lastTextureStamp_);
    };
    if (a.size() == b.size()) {
        for (size_t i = 0; i < b.size(); ++i) {
            if (same(a[i], b[i])) continue;
            add(a[i].bounds);
            add(b[i].bounds);
        }
    } else {
        size_t n = std::min(a.size(), b.size()), head = 0, tail = 0;
        while (head < n && same(a[head], b[head])) ++head;
        while (tail < n - head && same(a[a.size() - 1 - tail], b[b.size() - 1 - tail])) ++tail;
        for (size_t i = head; i < a.size() - tail; ++i) add(a[i].bounds);
        for (size_t i = head; i < b.size() - tail; ++i) add(b[i].bounds);
    }
    // A scaled copy cut by a rectangle's edge is sampled a fraction of a texel off there (SDL
    // rounds the cut source to whole texels): small pictures (icons, sparkles, badges) are taken
    // in whole, so their outlines never shift by a hair. Long strips (the sides of a stretched
    // panel) are even along their length, and large pictures are left cut: what differs there
    // is a level or two of a colour until the next whole frame.
    const int smallW = screen.w / 4, smallH = screen.h / 4;
    for (int pass = 0; pass < 4 && wholeSmallPictures && !out.empty(); ++pass) {
        bool grew = false;
        for (PixelRect& r : out) {
            for (const RenderContext::Command& c : b) {
                if (c.kind != RenderContext::Command::Kind::Copy) continue;
                bool scaled = c.degrees != 0 || c.src.w != static_cast<int>(std::lround(c.w)) ||
                              c.src.h != static_cast<int>(std::lround(c.h));
                if (!scaled || c.bounds.w > smallW || c.bounds.h > smallH) continue;
                PixelRect m = Intersect(c.bounds, r);
                if (m.w <= 0 || m.h <= 0) continue;
                PixelRect u = Intersect(Union(r, c.bounds), screen);
                if (Area(u) == Area(r)) continue;
                r = u;
                grew = true;
            }
        }
        if (!grew) break;
        std::vector<PixelRect> merged;
        for (const PixelRect& r : out) AddRect(merged, r);
        out.swap(merged);
    }
    int64_t total = 0;
    for (const PixelRect& r : out) total += Area(r);
    // Past about half the screen, clipping and skipping save less than they cost.
    return total * 2 <= Area(screen);
}

void Renderer::Render(bool allowPartial) {
    Canvas::CollectActiveCanvases(canvases_);
    for (Canvas* c : canvases_) c->Refresh();
    BeginStats();
    DrawTargets();
    frame_.Clear();
    ctx_.recording = &frame_;
    DrawCanvases();
    ctx_.recording = nullptr;

    Camera* cam = Camera::main();
    Color bg = cam ? cam->backgroundColor : clearColor;
    // What the last frame's pixels were drawn on: size, output, background.
    int ow = 0, oh = 0, lw = 0, lh = 0;
    SDL_GetRendererOutputSize(sdl_, &ow, &oh);
    SDL_RenderGetLogicalSize(sdl_, &lw, &lh);
    uint64_t sig = HashMix(HashMix(1469598103934665603ull,
                                   static_cast<uint64_t>(ow) << 32 | static_cast<uint32_t>(oh)),
                           FloatBits(bg.r) << 32 | FloatBits(bg.g));
    sig = HashMix(sig, FloatBits(bg.b) << 32 | FloatBits(bg.a));
    // A frame texture the window shows scaled (the same one as last frame) keeps its pixels too.
    SDL_Texture* target = SDL_GetRenderTarget(sdl_);
    sig = HashMix(sig, reinterpret_cast<uintptr_t>(target));
    // Pixels persist between frames on a software target; a GPU back buffer does not, and a
    // logical size on the window scales every clip.
    bool persistent = target || (lw == 0 && lh == 0);
    bool partial = allowPartial && partialRedraw && ctx_.useRectCopies && lastValid_ && !forced_ &&
                   sig == lastSignature_ && persistent && ChangedRects(frame_, changed_);
    if (partial) {
        SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(sdl_, bg.R8(), bg.G8(), bg.B8(), bg.A8());
        for (const PixelRect& r : changed_) {
            SDL_Rect rc{r.x, r.y, r.w, r.h};
            SDL_RenderSetClipRect(sdl_, &rc);
            SDL_RenderFillRect(sdl_, &rc);
            ctx_.Execute(frame_, &r);
            stats_.redrawnPixels += static_cast<int64_t>(r.w) * r.h;
        }
        SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
        if (!changed_.empty()) whole_ = false;
        ++stats_.partialFrames;
    } else {
        SDL_RenderSetClipRect(sdl_, nullptr);
        SDL_SetRenderDrawColor(sdl_, bg.R8(), bg.G8(), bg.B8(), bg.A8());
        SDL_RenderClear(sdl_);
        ctx_.Execute(frame_);
        stats_.redrawnPixels = static_cast<int64_t>(width()) * height();
        whole_ = true;
    }
    std::swap(frame_, last_);
    lastValid_ = true;
    lastSignature_ = sig;
    lastTextureStamp_ = TextureStamps::Now();
    stats_.batches = ctx_.batches;
    stats_.vertices = ctx_.vertices;
    stats_.copies = ctx_.copies;
    ++stats_.frames;
    text_.EndFrame();
    // Taken after drawing: anything a draw touched (lazy refreshes) counts as drawn.
    drawnStamp_ = View::dirtyStamp();
    drawnSignature_ = SettingsSignature();
    forced_ = false;
}

void Renderer::DrawFrame() {
    Canvas::CollectActiveCanvases(canvases_);
    for (Canvas* c : canvases_) c->Refresh();
    BeginStats();
    DrawTargets();
    Camera* cam = Camera::main();
    Color bg = cam ? cam->backgroundColor : clearColor;
    SDL_RenderSetClipRect(sdl_, nullptr);
    SDL_SetRenderDrawColor(sdl_, bg.R8(), bg.G8(), bg.B8(), bg.A8());
    SDL_RenderClear(sdl_);
    DrawCanvases();
    stats_.batches = ctx_.batches;
    stats_.vertices = ctx_.vertices;
    stats_.copies = ctx_.copies;
    ++stats_.frames;
    text_.EndFrame();
}

void Renderer::DrawTargets() {
    Camera::CollectTargetCameras(targetCameras_);
    for (Camera* cam : targetCameras_) {
        Texture* tex = cam->targetTexture.get();
        View* root = cam->view();
        Rect wr = root->WorldRect();
        if (wr.w <= 0 || wr.h <= 0) continue;
        int w = tex->width(), h = tex->height();
        // The view's world rect fitted and centred, world (y up) → texture pixels (y down).
        float k = std::min(w / wr.w, h / wr.h);
        float ox = (w - wr.w * k) / 2, oy = (h - wr.h * k) / 2;
        Affine w2p{k, 0, 0, -k, ox - wr.x * k, h - oy + wr.y * k};
        Color bg = cam->backgroundColor;
        // Where the content lands in the texture depends only on the view's own frame, so a
        // popup scaling or sliding around the preview does not redraw it.
        uint64_t key = AffineKey(w2p * root->localToWorld(), 1469598103934665603ull);
        key = HashMix(key, static_cast<uint64_t>(w) << 32 | static_cast<uint32_t>(h));
        key = HashMix(key, FloatBits(bg.r) << 32 | FloatBits(bg.g));
        key = HashMix(key, FloatBits(bg.b) << 32 | FloatBits(bg.a));
        Vec2 size = root->size();
        key = HashMix(key, FloatBits(size.x) << 32 | FloatBits(size.y));
        key = SubtreeKey(root, key, true) | 1;  // never 0, the key of a fresh target
        Texture::TargetSlot slot = tex->Target(sdl_, serial_);
        if (!slot.tex || slot.drawnKey == key) continue;

        SDL_Texture* previous = SDL_GetRenderTarget(sdl_);
        SDL_SetRenderTarget(sdl_, slot.tex);
        SDL_RenderSetClipRect(sdl_, nullptr);
        // Cleared premultiplied (a see-through white is transparent black), so blending onto it
        // leaves exactly colour × coverage.
        Color clear{bg.r * bg.a, bg.g * bg.a, bg.b * bg.a, bg.a};
        SDL_SetRenderDrawColor(sdl_, clear.R8(), clear.G8(), clear.B8(), clear.A8());
        SDL_RenderClear(sdl_);
        targetRoot_ = root;
        DrawSubtree(root, w2p, k * std::fabs(root->root()->localScale().y));
        targetRoot_ = nullptr;
        if (bg.A8() < 255 && !slot.premultiplied) {
            // Blending onto a see-through clear leaves premultiplied colour. This renderer
            // (software) composites only straight alpha, so divide it out on the frames it
            // changed; where the target is composited premultiplied it stays as drawn.
            targetPixels_.w = w;
            targetPixels_.h = h;
            targetPixels_.pixels.resize(static_cast<size_t>(w) * h * 4);
            if (SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_RGBA32,
                                     targetPixels_.pixels.data(), w * 4) == 0) {
                Capture::Unpremultiply(targetPixels_);
                SDL_UpdateTexture(slot.tex, nullptr, targetPixels_.pixels.data(), w * 4);
            }
        }
        SDL_SetRenderTarget(sdl_, previous);
        TextureStamps::Touch(slot.tex);
        tex->SetDrawnKey(serial_, key);
        ++stats_.targetDraws;
    }
}

void Renderer::DrawSubtree(View* root, const Affine& worldToPixels, float pixelsPerUnit) {
    if (!root) return;
    ctx_.worldToPixels = worldToPixels;
    ctx_.pixelsPerUnit = pixelsPerUnit;
    ctx_.clipped = false;
    ctx_.ApplyClip();
    View* parent = root->parent();
    Affine parentWorld = parent ? parent->localToWorld() : Affine{};
    Rect parentRect;
    if (parent) parentRect = parent->rect();
    DrawView(root, parentWorld, parent ? &parentRect : nullptr, 1.0f);
    ctx_.Flush();
}

void Renderer::DrawView(View* v, const Affine& parentWorld, const Rect* parentRect, float alpha) {
    if (!v->activeSelf() || v->pendingDestroy()) return;
    ++stats_.views;
    // The rect transform, from the parent's rect already at hand (View::rect() would walk up).
    Vec2 ps = parentRect ? parentRect->size() : v->ParentSize();
    Vec2 aMin = v->anchorMin(), aMax = v->anchorMax(), piv = v->pivot(), sd = v->sizeDelta();
    Vec2 sz{(aMax.x - aMin.x) * ps.x + sd.x, (aMax.y - aMin.y) * ps.y + sd.y};
    Rect rect{-piv.x * sz.x, -piv.y * sz.y, sz.x, sz.y};
    Vec2 lp = v->anchoredPosition();
    if (parentRect) {
        const Rect& pr = *parentRect;
        lp.x += pr.x + pr.w * (aMin.x + (aMax.x - aMin.x) * piv.x);
        lp.y += pr.y + pr.h * (aMin.y + (aMax.y - aMin.y) * piv.y);
    }
    float rot = v->localRotation();
    Vec2 sc = v->localScale();
    Affine local = rot == 0 ? Affine{sc.x, 0, 0, sc.y, lp.x, lp.y} : Affine::TRS(lp, rot, sc);
    Affine world = parentWorld * local;

    const Mask* mask = nullptr;
    for (auto& c : v->components()) {
        if (!c->enabled()) continue;
        const std::type_info& t = typeid(*c);
        if (t == typeid(CanvasGroup))
            alpha *= static_cast<const CanvasGroup*>(c.get())->alpha();
        else if (t == typeid(Mask))
            mask = static_cast<const Mask*>(c.get());
        else if (t == typeid(Camera) && v != targetRoot_ &&
                 static_cast<const Camera*>(c.get())->targetTexture)
            return;  // drawn into its camera's texture instead
    }
    if (alpha <= 0) return;

    if (!mask || mask->showMaskGraphic) {
        bool ready = false;
        for (auto& c : v->components()) {
            if (!c->enabled()) continue;
            auto* g = dynamic_cast<Graphic*>(c.get());
            if (!g) continue;
            if (!ready) {
                ctx_.view = v;
                ctx_.rect = rect;
                ctx_.localToWorld = world;
                ctx_.localToPixels = ctx_.worldToPixels * world;
                ctx_.alpha = alpha;
                ready = true;
            }
            g->Draw(ctx_);
            ++stats_.graphics;
        }
    }
    if (v->children().empty()) return;

    bool wasClipped = ctx_.clipped;
    PixelRect oldClip = ctx_.clip;
    if (mask) {
        PixelRect r = Bounds(ctx_.worldToPixels * world, rect);
        if (wasClipped) r = Intersect(r, oldClip);
        if (r.w <= 0 || r.h <= 0) return;  // nothing of the children can show
        ctx_.clipped = true;
        ctx_.clip = r;
        ctx_.ApplyClip();
    }
    for (auto& ch : v->children()) DrawView(ch.get(), world, &rect, alpha);
    if (mask) {
        ctx_.clipped = wasClipped;
        ctx_.clip = oldClip;
        ctx_.ApplyClip();
    }
}

bool Renderer::UploadAhead(double budgetSeconds) {
    return Texture::UploadAhead(sdl_, serial_, budgetSeconds);
}

ImageRGBA Renderer::ReadPixels() const {
    ImageRGBA img;
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(sdl_, &w, &h) != 0 || w <= 0 || h <= 0) return img;
    img.w = w;
    img.h = h;
    img.pixels.resize(static_cast<size_t>(w) * h * 4);
    if (SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_RGBA32, img.pixels.data(), w * 4) !=
        0) {
        Log::Error("[render] cannot read pixels: {}", SDL_GetError());
        return {};
    }
    return img;
}

}  // namespace ds
