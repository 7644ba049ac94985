/*
 * Converts between RGBA pictures and encoded bytes through SDL_image, with file access as a layer
 * on top. Save encodes the whole picture in memory before handing the bytes to WriteDataFile, and
 * Load reads the whole file before decoding it. Encoding writes through a custom SDL stream backed
 * by a vector. PNG and JPEG decoding share one helper that converts the loaded surface to RGBA and
 * packs its rows without gaps. Failures give an empty result or false, with a message when the
 * caller passed a string for it.
 */
#include "platform/render/Png.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/io/DataFile.h"

namespace ds {
namespace {

void SetErr(std::string* err, std::string msg) {
    if (err) *err = std::move(msg);
}

// An SDL_RWops that writes into a growing byte vector (IMG_SavePNG_RW wants a stream).
struct VectorStream {
    // Not owned: the vector must outlive the stream.
    std::vector<uint8_t>* out;
    // May lie past the end after a seek; the next write fills the gap with zeros.
    size_t pos = 0;
};

Sint64 VsSize(SDL_RWops* rw) {
    return static_cast<Sint64>(static_cast<VectorStream*>(rw->hidden.unknown.data1)->out->size());
}
// A target before the start returns -1 and leaves the position as it was.
Sint64 VsSeek(SDL_RWops* rw, Sint64 offset, int whence) {
    auto* s = static_cast<VectorStream*>(rw->hidden.unknown.data1);
    Sint64 base = whence == RW_SEEK_SET   ? 0
                  : whence == RW_SEEK_CUR ? static_cast<Sint64>(s->pos)
                                          : static_cast<Sint64>(s->out->size());
    Sint64 p = base + offset;
    if (p < 0) return -1;
    s->pos = static_cast<size_t>(p);
    return p;
}
// The stream is for writing, so a read reports zero objects.
size_t VsRead(SDL_RWops*, void*, size_t, size_t) {
    return 0;
}
size_t VsWrite(SDL_RWops* rw, const void* data, size_t size, size_t num) {
    auto* s = static_cast<VectorStream*>(rw->hidden.unknown.data1);
    size_t n = size * num;
    // Grows but never shrinks: with 10 bytes held, writing 5 at position 8 resizes to 13, while
    // writing 2 at position 0 overwrites in place and keeps the tail.
    if (s->pos + n > s->out->size()) s->out->resize(s->pos + n);
    std::memcpy(s->out->data() + s->pos, data, n);
    s->pos += n;
    // SDL2 expects the number of objects written, not bytes.
    return num;
}
// Frees just the SDL_RWops; the VectorStream is a local of Encode and the bytes are its result.
int VsClose(SDL_RWops* rw) {
    SDL_FreeRW(rw);
    return 0;
}

}  // namespace

std::vector<uint8_t> Png::Encode(const ImageRGBA& img, std::string* err) {
    std::vector<uint8_t> out;
    if (!img.Valid()) {
        SetErr(err, "cannot encode an empty or malformed picture");
        return out;
    }
    // SDL only reads the pixels; the const_cast is for its non-const signature.
    SDL_Surface* surf =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(img.pixels.data()), img.w, img.h,
                                           32, img.w * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surf) {
        SetErr(err, std::string("cannot wrap the picture: ") + SDL_GetError());
        return out;
    }
    VectorStream stream{&out};
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) {
        SDL_FreeSurface(surf);
        SetErr(err, "out of memory");
        return out;
    }
    rw->size = VsSize;
    rw->seek = VsSeek;
    rw->read = VsRead;
    rw->write = VsWrite;
    rw->close = VsClose;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &stream;
    // The 1 hands over rw: the call closes it through VsClose, so it is not freed here. Until then
    // it points at the local stream.
    int rc = IMG_SavePNG_RW(surf, rw, 1);
    // The surface only borrowed the picture's pixels, so img is untouched.
    SDL_FreeSurface(surf);
    if (rc != 0) {
        SetErr(err, std::string("cannot encode PNG: ") + IMG_GetError());
        // Drops partly written bytes, because Save takes an empty vector as the sign of failure.
        out.clear();
    }
    return out;
}

namespace {

// Decodes a picture of SDL_image `type` ("PNG", "JPG") in memory into RGBA.
std::optional<ImageRGBA> DecodeAs(const uint8_t* data, size_t size, const char* type,
                                  std::string* err) {
    const std::string kind = type;
    if (!data || size == 0) {
        SetErr(err, "no " + kind + " data");
        return std::nullopt;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    if (!rw) {
        SetErr(err, "cannot read " + kind + " data: " + SDL_GetError());
        return std::nullopt;
    }
    // The 1 makes SDL_image close rw, so neither outcome below frees it.
    SDL_Surface* loaded = IMG_LoadTyped_RW(rw, 1, type);
    if (!loaded) {
        SetErr(err, "not a readable " + kind + ": " + IMG_GetError());
        return std::nullopt;
    }
    // RGBA32 means the bytes R, G, B, A in memory on any byte order, matching the surface Encode
    // makes.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        SetErr(err, "cannot convert " + kind + " to RGBA: " + SDL_GetError());
        return std::nullopt;
    }
    ImageRGBA img;
    img.w = rgba->w;
    img.h = rgba->h;
    img.pixels.resize(static_cast<size_t>(img.w) * img.h * 4);
    // Copied row by row because a surface's pitch may exceed w * 4. For w = 3, row 2 goes to byte
    // 24 of the result but comes from 2 * pitch in the surface.
    for (int y = 0; y < img.h; ++y)
        std::memcpy(
            img.pixels.data() + static_cast<size_t>(y) * img.w * 4,
            static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
            static_cast<size_t>(img.w) * 4);
    SDL_FreeSurface(rgba);
    return img;
}

}  // namespace

std::optional<ImageRGBA> Png::Decode(const uint8_t* data, size_t size, std::string* err) {
    return DecodeAs(data, size, "PNG", err);
}

std::optional<ImageRGBA> Png::DecodeJpeg(const uint8_t* data, size_t size, std::string* err) {
    return DecodeAs(data, size, "JPG", err);
}

bool Png::Save(const ImageRGBA& img, const std::string& path, std::string* err) {
    std::vector<uint8_t> bytes = Encode(img, err);
    // Encode has already set err here.
    if (bytes.empty()) return false;
    // Written next to its name and renamed, never through a symlink at either name.
    std::string why;
    if (!WriteDataFile(path,
                       std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                       &why)) {
        SetErr(err, why);
        return false;
    }
    return true;
}

std::optional<ImageRGBA> Png::Load(const std::string& path, std::string* err) {
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        SetErr(err, "cannot open " + path);
        return std::nullopt;
    }
    // The extra parentheses keep this from being parsed as a function declaration.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(f)),
                               std::istreambuf_iterator<char>());
    // Collected apart from err so the path can go in front: an empty file a.png gives "a.png: no
    // PNG data".
    std::string why;
    auto img = Decode(bytes, &why);
    if (!img) SetErr(err, path + ": " + why);
    return img;
}

}  // namespace ds
