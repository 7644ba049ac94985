/*
 * Holds pictures that come from a file, from pixels in memory or from drawing into them, and keeps
 * one SDL texture per renderer, told apart by a serial. Get uploads on first use, after passing on
 * the changes MarkDirty has gathered. File pages can take a slower path: DecodeAhead queues the
 * decoding, UploadAhead then sends rows within a time budget, and Get finishes whatever is still
 * partial. Both paths end in Adopt, which records the upload and its bytes. ReleaseRenderer must
 * run before its renderer is destroyed, while the textures can still be freed.
 */
#include "platform/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <unordered_set>

#include "platform/log/Log.h"
#include "platform/render/PageDecoder.h"
#include "platform/render/TextureStamps.h"

namespace ds {
namespace {
// Every live texture, so a renderer that goes away can take its uploads with it (SDL frees a
// renderer's textures itself; a pointer kept past that would dangle).
// Never destroyed: textures held by other statics may outlive a function-local set.
std::unordered_set<Texture*>& Live() {
    static auto* s = new std::unordered_set<Texture*>();
    return *s;
}
// Sum of width x height x 4 over the adopted uploads of file pages, counted once per renderer: a
// 2048x2048 page on two renderers is 32 MiB. Pictures from memory, targets and partial uploads are
// left out.
size_t g_pageBytes = 0;
// Pages asked for by DecodeAhead and not uploaded yet, in the order they were asked for.
std::deque<Texture*>& Ahead() {
    // These are plain pointers that own nothing, so the destructor has to take its texture out of
    // the queue.
    static auto* d = new std::deque<Texture*>();
    return *d;
}
// Rows of a page sent per SDL_UpdateTexture while uploading ahead (a 2048-wide page: 512 KiB).
constexpr int kRowsPerStep = 64;

// Whether `r` takes textures of `surf`'s own layout, so its rows can be copied in unchanged
// (SDL_CreateTextureFromSurface picks that same layout when it can).
bool TakesLayoutOf(SDL_Renderer* r, const SDL_Surface* surf) {
    // Palette indices and colour keys mean nothing once copied raw; such surfaces need SDL's
    // conversion.
    if (surf->format->palette || SDL_HasColorKey(const_cast<SDL_Surface*>(surf))) return false;
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(r, &info) != 0) return false;
    for (Uint32 i = 0; i < info.num_texture_formats; ++i)
        if (info.texture_formats[i] == surf->format->format) return true;
    return false;
}
}  // namespace

// The file is not opened here. The given size stands until Adopt or AlphaAt replaces it with the
// decoded one.
std::shared_ptr<Texture> Texture::FromFile(std::string path, int w, int h) {
    std::shared_ptr<Texture> t(new Texture());
    t->path_ = std::move(path);
    t->w_ = w;
    t->h_ = h;
    Live().insert(t.get());
    return t;
}

std::shared_ptr<Texture> Texture::FromImage(ImageRGBA img) {
    std::shared_ptr<Texture> t(new Texture());
    t->w_ = img.w;
    t->h_ = img.h;
    // An invalid image counts as failed from the start, so Get returns null without trying an
    // upload.
    t->failed_ = !img.Valid();
    t->image_ = std::move(img);
    Live().insert(t.get());
    return t;
}

std::shared_ptr<Texture> Texture::FromArgb32(int w, int h, uint32_t fill) {
    ImageRGBA img;
    img.w = w;
    img.h = h;
    // Negative sizes become an empty buffer, and starting the product in size_t keeps large
    // pictures from overflowing int.
    img.pixels.resize(static_cast<size_t>(std::max(w, 0)) * std::max(h, 0) * 4);
    auto* words = reinterpret_cast<uint32_t*>(img.pixels.data());
    std::fill(words, words + img.pixels.size() / 4, fill);
    auto t = FromImage(std::move(img));
    // Makes Get read the words as ARGB8888 and choose a streaming texture.
    t->argb_ = true;
    return t;
}

std::shared_ptr<Texture> Texture::CreateTarget(int w, int h) {
    std::shared_ptr<Texture> t(new Texture());
    t->w_ = std::max(w, 1);
    t->h_ = std::max(h, 1);
    t->target_ = true;
    Live().insert(t.get());
    return t;
}

namespace {
// Computes source + destination x (1 - source alpha), for colour and alpha alike. The source
// colour must already be multiplied by its alpha: half-transparent white is stored as
// 128,128,128,128 and gives 128 over black.
SDL_BlendMode PremultipliedBlend() {
    static const SDL_BlendMode mode = SDL_ComposeCustomBlendMode(
        SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
        SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    return mode;
}
}  // namespace

bool Texture::IsPremultiplied(SDL_Texture* tex) {
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    // A null texture or a failed query counts as not premultiplied.
    return tex && SDL_GetTextureBlendMode(tex, &mode) == 0 && mode == PremultipliedBlend();
}

// Returns this renderer's target, made on first request. A new one comes back with drawn key 0,
// which stays until SetDrawnKey records another; pictures that are not targets get an empty slot.
Texture::TargetSlot Texture::Target(SDL_Renderer* r, uint64_t serial) {
    if (!target_) return {};
    for (auto& u : uploads_)
        if (u.serial == serial) return {u.tex, u.drawnKey, u.premultiplied};
    // A failure sticks to the whole object, so it is logged once and not retried each frame.
    if (failed_ || !r) return {};
    if (!SDL_RenderTargetSupported(r)) {
        Log::Error("[render] this renderer cannot draw into a {}x{} target", w_, h_);
        failed_ = true;
        return {};
    }
    SDL_Texture* tex =
        SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w_, h_);
    if (!tex) {
        Log::Error("[render] cannot make a {}x{} target: {}", w_, h_, SDL_GetError());
        failed_ = true;
        return {};
    }
    // Premultiplied compositing where the renderer has it; SDL's software renderer refuses
    // custom blend modes and keeps the plain one.
    bool premultiplied = SDL_SetTextureBlendMode(tex, PremultipliedBlend()) == 0;
    if (!premultiplied) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    // A new target's contents are undefined, so it is cleared to transparent. That means binding
    // it, and the caller's own target is put back afterwards.
    SDL_Texture* previous = SDL_GetRenderTarget(r);
    SDL_SetRenderTarget(r, tex);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
    SDL_RenderClear(r);
    SDL_SetRenderTarget(r, previous);
    TextureStamps::Touch(tex);
    uploads_.push_back({serial, tex, 0, premultiplied});
    return {tex, 0, premultiplied};
}

void Texture::SetDrawnKey(uint64_t serial, uint64_t key) {
    for (auto& u : uploads_)
        if (u.serial == serial) u.drawnKey = key;
}

// Clips the rectangle to the picture and grows one bounding box that the next Get uploads. In a
// 100x100 picture, (-5, 10, 20, 20) becomes x 0..15, y 10..30; adding (50, 50, 10, 10) widens it
// to x 0..60, y 10..60.
void Texture::MarkDirty(int x, int y, int w, int h) {
    int x0 = std::max(x, 0), y0 = std::max(y, 0);
    int x1 = std::min(x + w, w_), y1 = std::min(y + h, h_);
    if (x1 <= x0 || y1 <= y0) return;
    // An empty box means nothing is pending, so the new rectangle replaces it instead of being
    // merged with the corner at 0,0.
    if (dirty_.x1 <= dirty_.x0) {
        dirty_ = {x0, y0, x1, y1};
        return;
    }
    dirty_ = {std::min(dirty_.x0, x0), std::min(dirty_.y0, y0), std::max(dirty_.x1, x1),
              std::max(dirty_.y1, y1)};
}

// Uploads still listed here belong to living renderers, since ReleaseRenderer removes the others
// first.
Texture::~Texture() {
    DropPartial();
    auto& ahead = Ahead();
    ahead.erase(std::remove(ahead.begin(), ahead.end(), this), ahead.end());
    for (auto& u : uploads_) {
        if (!path_.empty()) g_pageBytes -= static_cast<size_t>(w_) * h_ * 4;
        TextureStamps::Forget(u.tex);
        SDL_DestroyTexture(u.tex);
    }
    Live().erase(this);
}

SDL_Texture* Texture::Get(SDL_Renderer* r, uint64_t serial) {
    if (dirty_.x1 > dirty_.x0) {
        // Every upload gets the changed rectangle now; later uploads copy the whole picture.
        SDL_Rect rc{dirty_.x0, dirty_.y0, dirty_.x1 - dirty_.x0, dirty_.y1 - dirty_.y0};
        // Address of the first changed pixel: x 10, y 2 in a picture 100 wide is (200 + 10) x 4 =
        // byte 840. The full row length passed as pitch then skips the unchanged pixels between
        // rows.
        const uint8_t* src = image_.pixels.data() + (static_cast<size_t>(rc.y) * w_ + rc.x) * 4;
        for (auto& u : uploads_) {
            SDL_UpdateTexture(u.tex, &rc, src, w_ * 4);
            TextureStamps::Touch(u.tex);
        }
        dirty_ = {};
    }
    for (auto& u : uploads_)
        if (u.serial == serial) return u.tex;
    if (target_) return Target(r, serial).tex;
    if (failed_ || !r) return nullptr;
    if (partial_.tex && partial_.serial == serial) {
        // Drawn before its upload ahead ended: the rest of it now.
        SDL_Surface* src = partial_.surface;
        // Starts at the first row not sent yet; with 128 of 300 rows up, the remaining 172 go in
        // one call.
        SDL_Rect rc{0, partial_.row, src->w, src->h - partial_.row};
        if (rc.h > 0)
            SDL_UpdateTexture(partial_.tex, &rc,
                              static_cast<const uint8_t*>(src->pixels) +
                                  static_cast<size_t>(partial_.row) * src->pitch,
                              src->pitch);
        TextureStamps::Touch(partial_.tex);
        SDL_Texture* tex = partial_.tex;
        // The size is read now because DropPartial lets go of the job that owns the surface.
        int w = src->w, h = src->h;
        // Cleared so that DropPartial does not destroy the texture that Adopt is about to take.
        partial_.tex = nullptr;
        DropPartial();
        Adopt(serial, tex, w, h);
        return tex;
    }
    SDL_Surface* surf = nullptr;
    bool ownSurface = true;
    if (!path_.empty()) {
        surf = DecodePage(&ownSurface);
        if (!surf) return nullptr;
    } else {
        // Wraps image_'s pixels without copying them. Freeing the surface later releases only the
        // wrapper, so image_ stays for further renderers and for AlphaAt.
        surf = SDL_CreateRGBSurfaceWithFormatFrom(
            image_.pixels.data(), image_.w, image_.h, 32, image_.w * 4,
            argb_ ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_RGBA32);
        ownSurface = surf != nullptr;
    }
    if (!surf) {
        Log::Error("[render] cannot wrap a picture of {}x{}: {}", image_.w, image_.h,
                   SDL_GetError());
        failed_ = true;
        return nullptr;
    }
    SDL_Texture* tex = nullptr;
    if (argb_) {
        // A picture that changes keeps a streaming-friendly texture of its own layout, so
        // SDL_UpdateTexture takes the bytes as they are.
        tex = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, surf->w,
                                surf->h);
        if (tex) SDL_UpdateTexture(tex, nullptr, surf->pixels, surf->pitch);
    } else {
        tex = SDL_CreateTextureFromSurface(r, surf);
    }
    int sw = surf->w, sh = surf->h;
    if (ownSurface) SDL_FreeSurface(surf);
    // Comes after the last use of surf, which may point into the job's pixels.
    job_.reset();  // a page decoded ahead lets go of its pixels
    if (!tex) {
        Log::Error("[render] cannot upload texture {}: {}", path_.empty() ? "(picture)" : path_,
                   SDL_GetError());
        failed_ = true;
        return nullptr;
    }
    Adopt(serial, tex, sw, sh);
    return tex;
}

bool Texture::HasUpload(uint64_t serial) const {
    for (const auto& u : uploads_)
        if (u.serial == serial) return true;
    return false;
}

// Takes ownership of a filled texture. The size is set before the bytes are counted, because the
// destructor and ReleaseRenderer subtract w_ x h_ x 4 and must arrive at the same number.
void Texture::Adopt(uint64_t serial, SDL_Texture* tex, int w, int h) {
    TextureStamps::Touch(tex);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    w_ = w;
    h_ = h;
    uploads_.push_back({serial, tex});
    if (!path_.empty()) {
        g_pageBytes += static_cast<size_t>(w_) * h_ * 4;
        Log::Info("[render] page {} is up ({}x{})",
                  std::filesystem::path(path_).filename().string(), w, h);
    }
}

// Abandons an upload in progress. To keep its texture, take it out of partial_.tex first.
void Texture::DropPartial() {
    if (partial_.tex) {
        TextureStamps::Forget(partial_.tex);
        SDL_DestroyTexture(partial_.tex);
    }
    partial_ = {};
    job_.reset();  // the pixels belonged to the decode job
}

// Sets `owned` to tell the caller whether to free the surface: true when it was loaded here, false
// when it belongs to the job. In the second case job_ must stay set for as long as the surface is
// used.
SDL_Surface* Texture::DecodePage(bool* owned) {
    std::string err;
    SDL_Surface* surf = nullptr;
    *owned = !job_;
    if (job_) {
        surf = job_->Wait(&err);
    } else {
        surf = IMG_Load(path_.c_str());
        if (!surf) err = IMG_GetError();
    }
    if (!surf) {
        Log::Error("[render] cannot decode texture {}: {}", path_, err);
        // One failed decode is final: Get returns null from then on and DecodeAhead ignores the
        // page.
        failed_ = true;
        job_.reset();
    }
    return surf;
}

void Texture::DecodeAhead() {
    // Only a file page with no upload, decode or partial texture is queued, so repeated calls cost
    // nothing.
    if (path_.empty() || failed_ || job_ || partial_.tex || !uploads_.empty()) return;
    job_ = std::make_shared<DecodeJob>(path_);
    PageDecoder::Queue(job_);
    Ahead().push_back(this);
}

bool Texture::LoadingAhead() {
    return !Ahead().empty();
}

// Works through the queue strictly in order and returns true while pages remain. Once the front
// page is decoded, a call sends at least one strip even with a budget of zero, so loading always
// moves on.
bool Texture::UploadAhead(SDL_Renderer* r, uint64_t serial, double budgetSeconds) {
    auto& ahead = Ahead();
    if (!r) return !ahead.empty();
    const uint64_t start = SDL_GetPerformanceCounter();
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    auto spent = [&] { return static_cast<double>(SDL_GetPerformanceCounter() - start) / freq; };
    while (!ahead.empty()) {
        Texture* t = ahead.front();
        // The last test catches pages whose job was dropped, for example by ReleaseRenderer.
        if (t->failed_ || t->HasUpload(serial) || (!t->job_ && !t->partial_.tex)) {
            ahead.pop_front();  // drawn (or given up) meanwhile
            continue;
        }
        if (!t->partial_.tex) {
            // Leaves without blocking. Later pages wait behind this one even if they are already
            // decoded.
            if (!t->job_->Ready()) return true;  // the worker is still on it
            bool owned = false;
            SDL_Surface* surf = t->DecodePage(&owned);
            if (!surf) {
                ahead.pop_front();
                continue;
            }
            if (!TakesLayoutOf(r, surf)) {
                // A layout the renderer converts: in one go, as a first draw would.
                SDL_Texture* tex = SDL_CreateTextureFromSurface(r, surf);
                // Read before the job is reset, since the surface belongs to it.
                int w = surf->w, h = surf->h;
                t->job_.reset();
                if (tex)
                    t->Adopt(serial, tex, w, h);
                else
                    t->failed_ = true;
                ahead.pop_front();
                continue;
            }
            // Made in the surface's own format, because the strips below are copied without
            // conversion.
            SDL_Texture* tex = SDL_CreateTexture(r, surf->format->format, SDL_TEXTUREACCESS_STATIC,
                                                 surf->w, surf->h);
            if (!tex) {
                Log::Error("[render] cannot upload texture {}: {}", t->path_, SDL_GetError());
                t->job_.reset();
                t->failed_ = true;
                ahead.pop_front();
                continue;
            }
            // From here on job_ has to outlive the partial upload: p.surface points to pixels that
            // the job owns.
            t->partial_ = {serial, tex, surf, 0};
        }
        Partial& p = t->partial_;
        const int h = p.surface->h;
        while (p.row < h) {
            // The last strip may be shorter: a page of 100 rows goes up as 64 and then 36.
            SDL_Rect rc{0, p.row, p.surface->w, std::min(kRowsPerStep, h - p.row)};
            SDL_UpdateTexture(p.tex, &rc,
                              static_cast<const uint8_t*>(p.surface->pixels) +
                                  static_cast<size_t>(p.row) * p.surface->pitch,
                              p.surface->pitch);
            p.row += rc.h;
            TextureStamps::Touch(p.tex);
            // The clock is read only between strips, so a call can overrun by one strip. After the
            // last strip the loop ends without this return, and the finished page is adopted in
            // the same call.
            if (p.row < h && spent() >= budgetSeconds) return true;
        }
        SDL_Texture* tex = p.tex;
        int w = p.surface->w;
        p.tex = nullptr;
        t->DropPartial();  // the decoded pixels go as soon as the page is up
        t->Adopt(serial, tex, w, h);
        ahead.pop_front();
        if (spent() >= budgetSeconds) return !ahead.empty();
    }
    return false;
}

// Gives the alpha (0..255) of a pixel, or -1 outside the picture or when there are no pixels to
// read, as with targets. A file page is decoded separately here, on the first call, and only one
// byte per pixel is kept; no upload is needed.
int Texture::AlphaAt(int x, int y) {
    if (!path_.empty() && !alphaTried_) {
        // Set before loading, so an unreadable file is tried once and not on every call.
        alphaTried_ = true;
        if (SDL_Surface* loaded = IMG_Load(path_.c_str())) {
            if (SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0)) {
                w_ = rgba->w;
                h_ = rgba->h;
                alpha_.resize(static_cast<size_t>(w_) * h_);
                for (int row = 0; row < h_; ++row) {
                    // Rows are found by pitch, which may be larger than width x 4.
                    const auto* p = static_cast<const uint8_t*>(rgba->pixels) +
                                    static_cast<size_t>(row) * rgba->pitch;
                    for (int col = 0; col < w_; ++col)
                        alpha_[static_cast<size_t>(row) * w_ + col] = p[col * 4 + 3];
                }
                SDL_FreeSurface(rgba);
            }
            SDL_FreeSurface(loaded);
        }
    }
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return -1;
    if (!path_.empty()) return alpha_.empty() ? -1 : alpha_[static_cast<size_t>(y) * w_ + x];
    if (!image_.Valid()) return -1;
    return image_.pixels[(static_cast<size_t>(y) * image_.w + x) * 4 + 3];
}

size_t Texture::UploadedPageBytes() {
    return g_pageBytes;
}

// Drops everything made for one renderer and leaves other serials alone. The objects stay usable:
// files and pictures upload again on the next Get, while a target starts again empty with drawn
// key 0.
void Texture::ReleaseRenderer(uint64_t serial) {
    for (Texture* t : Live()) {
        if (t->partial_.tex && t->partial_.serial == serial) t->DropPartial();
        auto& ups = t->uploads_;
        for (auto it = ups.begin(); it != ups.end();) {
            if (it->serial != serial) {
                ++it;
                continue;
            }
            TextureStamps::Forget(it->tex);
            SDL_DestroyTexture(it->tex);
            if (!t->path_.empty()) g_pageBytes -= static_cast<size_t>(t->w_) * t->h_ * 4;
            // erase returns the next element, so the iterator moves forward only on the branch
            // that keeps an upload.
            it = ups.erase(it);
        }
    }
}

}  // namespace ds
