// The dress-painting content (assets/data/paint/PaintDesigns.json): the designs and their page
// configurations in gallery order, the placement of each design on the doll, the brush colours
// and the paint textures (assets/PaintTextures/<name>.png, decoded on first use).
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "paint/PaintDressUpDataScriptable.h"
#include "platform/core/Math.h"
#include "platform/paint/PaintTypes.h"

class PaintContent {
  public:
    static constexpr const char* kAsset = "data/paint/PaintDesigns.json";
    static constexpr const char* kTextureFolder = "PaintTextures/";

    std::vector<ds::PageConfig> designs;
    PaintDressUpDataScriptable dressUp;
    std::vector<ds::Color> palette;
    std::vector<std::string> textureNames;

    // The loaded content; loads on first call. Null (one console line, once) when the asset is
    // missing or broken.
    static const PaintContent* Get();
    // Parses the asset text; false with one line in `error` on the first fault.
    static bool FromJson(const std::string& text, PaintContent& out, std::string* error);
    // Paint texture `i` (decoded and kept), or null when its picture is missing.
    std::shared_ptr<const ds::PaintTexture> Texture(size_t i) const;
    // The design with this id, or -1.
    int IndexOf(const std::string& uniqueId) const;
    // File of an outline by its packaged path ("PaintDressOutline/dress_a").
    static std::string OutlineFile(const std::string& outlinePath);

  private:
    mutable std::vector<std::shared_ptr<const ds::PaintTexture>> textures_;
};
