/*
 * Names, writes and reads the files of painted pages, and holds the current page configuration for
 * the whole program. A page is saved as a JPEG in one folder and a PNG thumbnail in another, both
 * named from its id and page index. Saving goes through a temporary file that is renamed into
 * place, while opening checks the file and falls back to a blank page when it cannot be used.
 */
#include "platform/paint/PaintKit.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <fstream>
#include <system_error>
#include <vector>

#include "platform/io/Paths.h"
#include "platform/log/Log.h"
#include "platform/paint/PaintPage.h"
#include "platform/render/Png.h"

namespace fs = std::filesystem;

namespace ds {
namespace {

// Built on first use, so it is ready even when called while other statics are being set up.
std::optional<PageConfig>& Current() {
    static std::optional<PageConfig> c;
    return c;
}

fs::path Folder(const char* name) {
    fs::path dir = Paths::DataDir() / name;
    std::error_code ec;
    // An error is not reported here; it shows when a file in the folder is opened or written. A
    // folder that already exists is not an error.
    fs::create_directories(dir, ec);
    return dir;
}

std::string FileName(const PageConfig& page, int pageIndex, const char* ext) {
    // Id "cat" with page index 2 and ".jpg" gives "cat2.jpg".
    return page.UniqueId + std::to_string(pageIndex) + ext;
}

// Moves `tmp` onto `path`; removes `tmp` and says why on failure.
bool Publish(const fs::path& tmp, const fs::path& path, std::string* err) {
    std::error_code ec;
    fs::rename(tmp, path, ec);
    if (!ec) return true;
    // The message is built before the cleanup, because fs::remove overwrites ec.
    if (err) *err = "cannot move " + tmp.string() + " into place: " + ec.message();
    fs::remove(tmp, ec);
    return false;
}

}  // namespace

void PaintKit::SetCurrentPage(const PageConfig& page) {
    Current() = page;
}
void PaintKit::ClearCurrentPage() {
    Current().reset();
}
const std::optional<PageConfig>& PaintKit::CurrentPage() {
    return Current();
}

// Returned by reference so that the caller can assign the function; until then SelectedPage
// answers 0.
std::function<int(const PageConfig&)>& PaintKit::selectedPageHook() {
    static std::function<int(const PageConfig&)> hook;
    return hook;
}

int PaintKit::SelectedPage(const PageConfig& page) {
    auto& hook = selectedPageHook();
    return hook ? hook(page) : 0;
}

fs::path PaintKit::SavesDir() {
    return Folder("Saves");
}

fs::path PaintKit::SavePath(const PageConfig& page, int pageIndex) {
    return SavesDir() / FileName(page, pageIndex, ".jpg");
}

fs::path PaintKit::IconPath(const PageConfig& page, int pageIndex) {
    return Folder("icons") / FileName(page, pageIndex, ".png");
}

bool PaintKit::IsInsideSaves(const fs::path& path) {
    return Paths::IsInside(path, SavesDir());
}

bool PaintKit::WriteJpeg(const uint32_t* argb, int w, int h, const fs::path& path,
                         std::string* err) {
    // SDL wraps the caller's pixels without copying them and does not write to them here, hence
    // the const_cast. Freeing the surface leaves the pixels alone.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(argb), w, h, 32,
                                                        w * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!s) {
        if (err) *err = std::string("cannot wrap the page: ") + SDL_GetError();
        return false;
    }
    fs::path tmp = path;
    // Sits in the same folder as the target, so the rename stays on one file system and the
    // earlier file is whole until it is replaced.
    tmp += ".tmp";
    int rc = IMG_SaveJPG(s, tmp.string().c_str(), kJpegQuality);
    SDL_FreeSurface(s);
    if (rc != 0) {
        if (err) *err = "cannot write " + tmp.string() + ": " + IMG_GetError();
        std::error_code ec;
        fs::remove(tmp, ec);
        return false;
    }
    return Publish(tmp, path, err);
}

bool PaintKit::SavePage(const PaintPage& page, const fs::path& jpg, const fs::path& png,
                        std::string* err) {
    // The page goes first: if it fails, the thumbnail is not redrawn and still matches the earlier
    // file.
    if (!WriteJpeg(page.pixels(), PaintPage::kSize, PaintPage::kSize, jpg, err)) return false;
    return Png::Save(page.Thumbnail(kIconSize), png.string(), err);
}

std::optional<ImageRGBA> PaintKit::ReadPicture(const fs::path& path, std::string* err) {
    // Only a plain file of a picture's size is read whole (a page is a few hundred KiB).
    std::error_code ec;
    // A missing file passes this test and is reported as "no file" below. If the size cannot be
    // read, file_size returns the largest value, so the file is refused.
    if (fs::exists(path, ec) &&
        (!fs::is_regular_file(path, ec) || fs::file_size(path, ec) > kMaxPictureBytes)) {
        if (err)
            *err =
                "not a picture file of at most " + std::to_string(kMaxPictureBytes >> 20) + " MiB";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (err) *err = "no file";
        return std::nullopt;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
    // The type is taken from the first bytes, not the extension, so a PNG stored under a .jpg name
    // still opens.
    bool jpeg = bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xD8;
    if (jpeg) {
        // libjpeg only warns about a file cut short and returns grey where data is missing:
        // a page that does not end with its end-of-image marker is refused.
        size_t n = bytes.size();
        while (n > 2 && bytes[n - 1] == 0) --n;
        // Zero padding was skipped above, so a file ending FF D9 00 00 passes. Four bytes is the
        // least that can hold both the start and the end marker.
        if (n < 4 || bytes[n - 2] != 0xFF || bytes[n - 1] != 0xD9) {
            if (err) *err = "the JPEG is cut short";
            return std::nullopt;
        }
    } else {
        bool png = bytes.size() >= 8 && bytes[0] == 0x89 && bytes[1] == 'P' && bytes[2] == 'N' &&
                   bytes[3] == 'G';
        if (!png) {
            if (err) *err = "not a JPEG or PNG picture";
            return std::nullopt;
        }
        return Png::Decode(bytes.data(), bytes.size(), err);
    }
    auto img = Png::DecodeJpeg(bytes.data(), bytes.size(), err);
    return img;
}

void PaintKit::OpenPage(PaintPage& page, const fs::path& path) {
    std::error_code ec;
    // The usual case for a page not painted yet, so it starts blank without a warning.
    if (!fs::exists(path, ec)) {
        page.Clear();
        return;
    }
    std::string err;
    auto img = ReadPicture(path, &err);
    if (!img) {
        Log::Warn("[paint] the page {} cannot be opened ({}): starting a blank page", path.string(),
                  err);
        page.Clear();
        return;
    }
    // A picture of another size is not scaled. Its file stays on disk until the next save replaces
    // it.
    if (img->w != PaintPage::kSize || img->h != PaintPage::kSize) {
        Log::Warn("[paint] the page {} is {}x{}, not {}x{}: starting a blank page", path.string(),
                  img->w, img->h, PaintPage::kSize, PaintPage::kSize);
        page.Clear();
        return;
    }
    page.Assign(*img);
    // Follows Assign so that a page just loaded does not count as changed and is not written
    // straight back.
    page.MarkSaved();
}

}  // namespace ds
