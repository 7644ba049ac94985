/*
 * Saves pictures as PNG files under names that are not yet taken. SaveImage encodes the pixels
 * into memory with SDL_image and passes the bytes to SavePng, which checks the signature, cleans
 * the name and tries numbered variants until it can create a new file. The encoder writes through
 * a small SDL stream backed by a byte vector. All of it runs on the calling thread, and `done` is
 * called before the save returns.
 */
#include "platform/services/SandboxPhotoLibrary.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/io/DataFile.h"
#include "platform/io/Paths.h"
#include "platform/log/Log.h"

namespace ds {
namespace fs = std::filesystem;
namespace {

// Every PNG file starts with these eight bytes. SavePng compares only them, so a damaged picture
// behind a correct signature still passes.
constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// An SDL_RWops that appends everything written to a byte vector, so the encoder needs no file.
Sint64 VectorSize(SDL_RWops* rw) {
    return static_cast<Sint64>(
        static_cast<std::vector<uint8_t>*>(rw->hidden.unknown.data1)->size());
}
// Writes only ever append, so the current position and the end are the same: the size of the
// vector.
Sint64 VectorSeek(SDL_RWops* rw, Sint64 offset, int whence) {
    // Only "where am I" is answered; the PNG writer streams forward.
    if (offset == 0 && (whence == RW_SEEK_CUR || whence == RW_SEEK_END)) return VectorSize(rw);
    return SDL_SetError("seek not supported");
}
size_t VectorRead(SDL_RWops*, void*, size_t, size_t) {
    return 0;
}
size_t VectorWrite(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    auto* out = static_cast<std::vector<uint8_t>*>(rw->hidden.unknown.data1);
    const auto* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size * count);
    // SDL expects the number of items written, not of bytes.
    return count;
}
// Frees only the stream; the vector belongs to EncodePng, which still returns it afterwards.
int VectorClose(SDL_RWops* rw) {
    SDL_FreeRW(rw);
    return 0;
}

}  // namespace

SandboxPhotoLibrary::SandboxPhotoLibrary(fs::path folder) : folder_(std::move(folder)) {}

std::string SandboxPhotoLibrary::SafeFileName(const std::string& fileName) {
    // Drops the folders and the last extension: "trip/cat.jpg" gives "cat" and "my.cat.png" gives
    // "my.cat".
    std::string stem = fs::path(fileName).filename().stem().string();
    for (char& c : stem) {
        bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    c == '-' || c == '_' || c == ' ' || c == '.';
        // Replaced per byte, so a two-byte UTF-8 letter becomes two underscores.
        if (!keep) c = '_';
    }
    // No hidden files and no names that are only dots.
    size_t start = stem.find_first_not_of(". ");
    // Leading dots and spaces go: ".. cat" becomes "cat", and ".." becomes empty and ends up as
    // "picture".
    stem = start == std::string::npos ? std::string() : stem.substr(start);
    // Only ASCII is left by now, so the cut cannot split a character. The cap also leaves room for
    // the " (n).png" that SavePng may add.
    if (stem.size() > 100) stem.resize(100);
    if (stem.empty()) stem = "picture";
    return stem + ".png";
}

std::vector<uint8_t> SandboxPhotoLibrary::EncodePng(const ImageRGBA& image) {
    std::vector<uint8_t> png;
    if (!image.Valid()) {
        Log::Error("photo library: image {}x{} with {} bytes is not an RGBA picture", image.w,
                   image.h, image.pixels.size());
        return png;
    }
    // SDL only reads the pixels; the cast is for its C signature.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.pixels.data()), image.w,
                                           image.h, 32, image.w * 4, SDL_PIXELFORMAT_RGBA32);
    SDL_RWops* rw = surface != nullptr ? SDL_AllocRW() : nullptr;
    if (rw == nullptr) {
        Log::Error("photo library: cannot prepare the picture: {}", SDL_GetError());
        // The surface is null here when its creation was what failed; SDL_FreeSurface accepts
        // that.
        SDL_FreeSurface(surface);
        return png;
    }
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->size = VectorSize;
    rw->seek = VectorSeek;
    rw->read = VectorRead;
    rw->write = VectorWrite;
    rw->close = VectorClose;
    // The stream appends straight into the local vector, which therefore has to outlive the
    // encoding call.
    rw->hidden.unknown.data1 = &png;
    // The last argument makes the encoder close the stream, which frees it through VectorClose;
    // freeing it here as well would be a double free.
    int rc = IMG_SavePNG_RW(surface, rw, 1);
    SDL_FreeSurface(surface);
    if (rc != 0) {
        Log::Error("photo library: PNG encoding failed: {}", IMG_GetError());
        // Drops a half-written picture, since an empty vector is how SaveImage recognises a
        // failure.
        png.clear();
    }
    return png;
}

void SandboxPhotoLibrary::SavePng(const std::vector<uint8_t>& png, const std::string& fileName,
                                  Done done) {
    // Holds `done` by reference, which works because it is only used before SavePng returns.
    auto finish = [&done](bool ok, const std::string& path) {
        if (done) done(ok, path);
    };
    if (png.size() < sizeof kPngSignature ||
        std::memcmp(png.data(), kPngSignature, sizeof kPngSignature) != 0) {
        Log::Error("photo library: refused {} bytes that are not a PNG", png.size());
        return finish(false, {});
    }
    fs::path folder = folder_.empty() ? Paths::PicturesDir() : folder_;
    std::error_code ec;
    // The error is not checked here: without the folder, the open below fails and reports it.
    fs::create_directories(folder, ec);

    std::string name = SafeFileName(fileName);
    // Removes the four characters of ".png" that SafeFileName always appends, so the number can go
    // before the ending.
    std::string stem = name.substr(0, name.size() - 4);
    // O_EXCL claims the name atomically, so two saves can never land on the same file.
    for (int n = 1; n <= 10000; ++n) {
        // The first try is "cat.png", the next "cat (2).png", and so on up to "cat (10000).png".
        fs::path path = folder / (n == 1 ? name : stem + " (" + std::to_string(n) + ").png");
        int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        // Only a name that is already taken leads to the next number; other errors end the save.
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) {
            Log::Error("photo library: cannot create {}: {}", path.string(), std::strerror(errno));
            return finish(false, {});
        }
        bool ok = WriteAllBytes(
            fd, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
        // close comes first in the expression so that it also runs after a failed write. Its own
        // failure counts too, because some write errors only show up there.
        ok = ::close(fd) == 0 && ok;
        if (!ok) {
            Log::Error("photo library: writing {} failed: {}", path.string(), std::strerror(errno));
            // Leaves no broken picture in the folder and frees the name again.
            fs::remove(path, ec);
            return finish(false, {});
        }
        Log::Info("photo library: saved {}", path.string());
        return finish(true, path.string());
    }
    Log::Error("photo library: no free name for {} in {}", name, folder.string());
    finish(false, {});
}

void SandboxPhotoLibrary::SaveImage(const ImageRGBA& image, const std::string& fileName,
                                    Done done) {
    std::vector<uint8_t> png = EncodePng(image);
    // SavePng is not reached in this case, so the failure has to be reported here to keep the
    // promise of one call to `done`.
    if (png.empty()) {
        if (done) done(false, {});
        return;
    }
    SavePng(png, fileName, std::move(done));
}

}  // namespace ds
