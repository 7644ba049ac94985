#include "RgbaImage.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace ds::atlas {

bool InitImageIo(std::string* error) {
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
        *error = std::string("SDL_image has no PNG support: ") + IMG_GetError();
        return false;
    }
    // SDL shares one reference-counted format object per pixel format. Holding a reference for
    // the life of the process means worker threads never allocate or free it: SDL locks that
    // with its own spinlock, which ThreadSanitizer cannot see and reports as a race.
    static SDL_PixelFormat* const kKeepRgba = SDL_AllocFormat(SDL_PIXELFORMAT_RGBA32);
    if (!kKeepRgba) {
        *error = SDL_GetError();
        return false;
    }
    return true;
}

bool LoadPng(const std::string& path, RgbaImage* out, std::string* error) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        *error = IMG_GetError();
        return false;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        *error = SDL_GetError();
        return false;
    }
    *out = RgbaImage(rgba->w, rgba->h);
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(out->At(0, y),
                    static_cast<const uint8_t*>(rgba->pixels) + size_t(y) * rgba->pitch,
                    size_t(rgba->w) * 4);
    }
    SDL_FreeSurface(rgba);
    return true;
}

bool SavePng(const std::string& path, const RgbaImage& image, std::string* error) {
    // The surface only borrows the pixels; SDL_image never writes through it.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.pixels.data()), image.w,
                                           image.h, 32, image.w * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        *error = SDL_GetError();
        return false;
    }
    std::string tmp = path + ".tmp";
    int rc = IMG_SavePNG(surface, tmp.c_str());
    SDL_FreeSurface(surface);
    if (rc != 0) {
        *error = IMG_GetError();
        std::remove(tmp.c_str());
        return false;
    }
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        *error = std::string("cannot rename ") + tmp + ": " + std::strerror(errno);
        std::remove(tmp.c_str());
        return false;
    }
    return true;
}

PixelRect OpaqueBounds(const RgbaImage& image) {
    int x0 = image.w, y0 = image.h, x1 = -1, y1 = -1;
    for (int y = 0; y < image.h; ++y) {
        const uint8_t* row = image.At(0, y);
        int first = -1, last = -1;
        for (int x = 0; x < image.w; ++x) {
            if (row[x * 4 + 3] != 0) {
                first = x;
                break;
            }
        }
        if (first < 0) continue;
        for (int x = image.w - 1; x >= first; --x) {
            if (row[x * 4 + 3] != 0) {
                last = x;
                break;
            }
        }
        x0 = std::min(x0, first);
        x1 = std::max(x1, last);
        y0 = std::min(y0, y);
        y1 = y;
    }
    if (x1 < 0) return {};
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

void BlitExtruded(const RgbaImage& from, PixelRect src, RgbaImage* page, int dx, int dy,
                  int extrude) {
    if (src.w <= 0 || src.h <= 0) return;
    // The packer keeps every extruded box inside the page, so rows can be copied whole.
    for (int y = -extrude; y < src.h + extrude; ++y) {
        const uint8_t* srcRow = from.At(src.x, src.y + std::clamp(y, 0, src.h - 1));
        uint8_t* dstRow = page->At(dx, dy + y);
        std::memcpy(dstRow, srcRow, size_t(src.w) * 4);
        for (int e = 1; e <= extrude; ++e) {
            std::memcpy(dstRow - e * 4, srcRow, 4);
            std::memcpy(dstRow + (src.w - 1 + e) * 4, srcRow + (src.w - 1) * 4, 4);
        }
    }
}

}  // namespace ds::atlas
