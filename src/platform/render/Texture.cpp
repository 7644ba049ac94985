#include "platform/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <unordered_set>

#include "platform/log/Log.h"

namespace ds {
namespace {
// Every live texture, so a renderer that goes away can take its uploads with it (SDL frees a
// renderer's textures itself; a pointer kept past that would dangle).
// Never destroyed: textures held by other statics may outlive a function-local set.
std::unordered_set<Texture*>& Live() {
    static auto* s = new std::unordered_set<Texture*>();
    return *s;
}
size_t g_pageBytes = 0;
}  // namespace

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
    t->failed_ = !img.Valid();
    t->image_ = std::move(img);
    Live().insert(t.get());
    return t;
}

std::shared_ptr<Texture> Texture::FromArgb32(int w, int h, uint32_t fill) {
    ImageRGBA img;
    img.w = w;
    img.h = h;
    img.pixels.resize(static_cast<size_t>(std::max(w, 0)) * std::max(h, 0) * 4);
    auto* words = reinterpret_cast<uint32_t*>(img.pixels.data());
    std::fill(words, words + img.pixels.size() / 4, fill);
    auto t = FromImage(std::move(img));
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

Texture::TargetSlot Texture::Target(SDL_Renderer* r, uint64_t serial) {
    if (!target_) return {};
    for (auto& u : uploads_)
        if (u.serial == serial) return {u.tex, u.drawnKey};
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
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    SDL_Texture* previous = SDL_GetRenderTarget(r);
    SDL_SetRenderTarget(r, tex);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
    SDL_RenderClear(r);
    SDL_SetRenderTarget(r, previous);
    uploads_.push_back({serial, tex, 0});
    return {tex, 0};
}

void Texture::SetDrawnKey(uint64_t serial, uint64_t key) {
    for (auto& u : uploads_)
        if (u.serial == serial) u.drawnKey = key;
}

void Texture::MarkDirty(int x, int y, int w, int h) {
    int x0 = std::max(x, 0), y0 = std::max(y, 0);
    int x1 = std::min(x + w, w_), y1 = std::min(y + h, h_);
    if (x1 <= x0 || y1 <= y0) return;
    if (dirty_.x1 <= dirty_.x0) {
        dirty_ = {x0, y0, x1, y1};
        return;
    }
    dirty_ = {std::min(dirty_.x0, x0), std::min(dirty_.y0, y0), std::max(dirty_.x1, x1),
              std::max(dirty_.y1, y1)};
}

Texture::~Texture() {
    for (auto& u : uploads_) {
        if (!path_.empty()) g_pageBytes -= static_cast<size_t>(w_) * h_ * 4;
        SDL_DestroyTexture(u.tex);
    }
    Live().erase(this);
}

SDL_Texture* Texture::Get(SDL_Renderer* r, uint64_t serial) {
    if (dirty_.x1 > dirty_.x0) {
        // Every upload gets the changed rectangle now; later uploads copy the whole picture.
        SDL_Rect rc{dirty_.x0, dirty_.y0, dirty_.x1 - dirty_.x0, dirty_.y1 - dirty_.y0};
        const uint8_t* src = image_.pixels.data() + (static_cast<size_t>(rc.y) * w_ + rc.x) * 4;
        for (auto& u : uploads_) SDL_UpdateTexture(u.tex, &rc, src, w_ * 4);
        dirty_ = {};
    }
    for (auto& u : uploads_)
        if (u.serial == serial) return u.tex;
    if (target_) return Target(r, serial).tex;
    if (failed_ || !r) return nullptr;
    SDL_Surface* surf = nullptr;
    bool ownSurface = true;
    if (!path_.empty()) {
        surf = IMG_Load(path_.c_str());
        if (!surf) {
            Log::Error("[render] cannot decode texture {}: {}", path_, IMG_GetError());
            failed_ = true;
            return nullptr;
        }
    } else {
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
    if (!tex) {
        Log::Error("[render] cannot upload texture {}: {}", path_.empty() ? "(picture)" : path_,
                   SDL_GetError());
        failed_ = true;
        return nullptr;
    }
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    w_ = sw;
    h_ = sh;
    uploads_.push_back({serial, tex});
    if (!path_.empty()) g_pageBytes += static_cast<size_t>(w_) * h_ * 4;
    return tex;
}

int Texture::AlphaAt(int x, int y) {
    if (!path_.empty() && !alphaTried_) {
        alphaTried_ = true;
        if (SDL_Surface* loaded = IMG_Load(path_.c_str())) {
            if (SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0)) {
                w_ = rgba->w;
                h_ = rgba->h;
                alpha_.resize(static_cast<size_t>(w_) * h_);
                for (int row = 0; row < h_; ++row) {
                    const auto* p = static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(row) * rgba->pitch;
                    for (int col = 0; col < w_; ++col) alpha_[static_cast<size_t>(row) * w_ + col] = p[col * 4 + 3];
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

void Texture::ReleaseRenderer(uint64_t serial) {
    for (Texture* t : Live()) {
        auto& ups = t->uploads_;
        for (auto it = ups.begin(); it != ups.end();) {
            if (it->serial != serial) {
                ++it;
                continue;
            }
            SDL_DestroyTexture(it->tex);
            if (!t->path_.empty()) g_pageBytes -= static_cast<size_t>(t->w_) * t->h_ * 4;
            it = ups.erase(it);
        }
    }
}

}  // namespace ds
