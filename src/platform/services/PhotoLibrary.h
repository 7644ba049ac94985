// The device's photo library: the studio's "save to photos" writes pictures here.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Image.h"

namespace ds {

class PhotoLibrary {
  public:
    // `path` is where the picture went (empty when `ok` is false).
    using Done = std::function<void(bool ok, const std::string& path)>;
    virtual ~PhotoLibrary() = default;

    // Saves an encoded PNG under a name based on `fileName`; `done` is called once.
    virtual void SavePng(const std::vector<uint8_t>& png, const std::string& fileName,
                         Done done) = 0;
    // Encodes `image` as PNG and saves it as SavePng does; `done` is called once.
    virtual void SaveImage(const ImageRGBA& image, const std::string& fileName, Done done) = 0;
};

}  // namespace ds
