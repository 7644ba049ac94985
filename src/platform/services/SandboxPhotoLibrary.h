// Desktop photo library: PNG files in the pictures folder (Paths::PicturesDir(), i.e.
// ~/Pictures/<product name>/), never overwriting a picture already there.
#pragma once
#include <filesystem>

#include "platform/services/PhotoLibrary.h"

namespace ds {

class SandboxPhotoLibrary : public PhotoLibrary {
  public:
    // Saves into `folder`, or into Paths::PicturesDir() at each call when empty.
    explicit SandboxPhotoLibrary(std::filesystem::path folder = {});

    // Checks the PNG signature, then writes a new file; calls `done` before returning.
    void SavePng(const std::vector<uint8_t>& png, const std::string& fileName, Done done) override;
    // Encodes through SDL_image (costs a full PNG compression), then as SavePng.
    void SaveImage(const ImageRGBA& image, const std::string& fileName, Done done) override;

    // `fileName` reduced to a safe stem (no folders, no odd characters) with a ".png" ending.
    static std::string SafeFileName(const std::string& fileName);
    // `image` encoded as PNG; empty (and a console line) on failure.
    static std::vector<uint8_t> EncodePng(const ImageRGBA& image);

  private:
    std::filesystem::path folder_;
};

}  // namespace ds
