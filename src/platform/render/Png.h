// PNG files and buffers ↔ RGBA pictures, through SDL_image. Used for captures, screenshots,
// painted pages and the tests' reference pictures.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Image.h"

namespace ds {

class Png {
  public:
    // Writes `img` to `path` (through a temporary file renamed into place, so a crash never
    // leaves half a picture). False with `err` set on an invalid image or a write failure.
    static bool Save(const ImageRGBA& img, const std::string& path, std::string* err = nullptr);
    // Reads a PNG file; nullopt (and `err`) when it is missing or not a readable picture.
    static std::optional<ImageRGBA> Load(const std::string& path, std::string* err = nullptr);
    // The PNG encoding of `img`; empty (and `err`) on failure.
    static std::vector<uint8_t> Encode(const ImageRGBA& img, std::string* err = nullptr);
    // Decodes a PNG in memory.
    static std::optional<ImageRGBA> Decode(const uint8_t* data, size_t size,
                                           std::string* err = nullptr);
    // Decodes a JPEG in memory (painted pages are kept as JPEG files).
    static std::optional<ImageRGBA> DecodeJpeg(const uint8_t* data, size_t size,
                                               std::string* err = nullptr);
    static std::optional<ImageRGBA> Decode(const std::vector<uint8_t>& data,
                                           std::string* err = nullptr) {
        return Decode(data.data(), data.size(), err);
    }
};

}  // namespace ds
