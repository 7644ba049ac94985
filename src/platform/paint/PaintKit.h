// The painting kit's app-wide pieces: the current page selection, where pages and their
// thumbnails are kept in the data folder, and reading and writing those files.
//
// A page of design `UniqueId` at page index n is Saves/<UniqueId><n>.jpg (1024 × 1024) and its
// thumbnail icons/<UniqueId><n>.png (440 × 440) in the data folder. Files are written to a
// temporary name and renamed into place, so a failed write keeps the previous file.
#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/core/Image.h"
#include "platform/paint/PaintTypes.h"

namespace ds {

class PaintPage;

class PaintKit {
  public:
    static constexpr int kIconSize = 440;
    static constexpr int kJpegQuality = 92;
    static constexpr uintmax_t kMaxPictureBytes = 16u
                                                  << 20;  // larger files are not pictures of ours

    // ---- the current page selection (one for the app, or none) -----------------------------
    static void SetCurrentPage(const PageConfig& page);
    static void ClearCurrentPage();
    static const std::optional<PageConfig>& CurrentPage();

    // ---- files -------------------------------------------------------------------------------
    // The page index a design is on; the game fills it in (page 0 until then).
    static std::function<int(const PageConfig&)>& selectedPageHook();
    static int SelectedPage(const PageConfig& page);
    // Saves/<id><page>.jpg and icons/<id><page>.png in the data folder (folders created).
    static std::filesystem::path SavePath(const PageConfig& page, int pageIndex);
    static std::filesystem::path SavePath(const PageConfig& page) {
        return SavePath(page, SelectedPage(page));
    }
    static std::filesystem::path IconPath(const PageConfig& page, int pageIndex);
    static std::filesystem::path IconPath(const PageConfig& page) {
        return IconPath(page, SelectedPage(page));
    }
    // The folder painted pages live in: a page path read from a record must be inside it.
    static std::filesystem::path SavesDir();
    static bool IsInsideSaves(const std::filesystem::path& path);

    // Writes the page as a JPEG and its thumbnail as a PNG; false (with `err`) when either
    // failed, in which case the earlier files are still there.
    static bool SavePage(const PaintPage& page, const std::filesystem::path& jpg,
                         const std::filesystem::path& png, std::string* err = nullptr);
    // JPEG of native 0xAARRGGBB words (opaque), through a temporary file.
    static bool WriteJpeg(const uint32_t* argb, int w, int h, const std::filesystem::path& path,
                          std::string* err = nullptr);
    // A picture file (JPEG or PNG) as RGBA; nullopt with `err` when it is missing, truncated or
    // not a picture.
    static std::optional<ImageRGBA> ReadPicture(const std::filesystem::path& path,
                                                std::string* err = nullptr);
    // Opens the page file at `path` into `page`: a blank page when there is no file yet, and a
    // blank page with one console line when the file cannot be read or is of another size.
    static void OpenPage(PaintPage& page, const std::filesystem::path& path);
};

}  // namespace ds
