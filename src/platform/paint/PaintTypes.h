// What the painting-canvas kit paints with: page configurations (a design and its outline),
// brushes, the line configuration the tool buttons change, and textures used as a stroke's source.
#pragma once
#include <memory>
#include <string>

#include "platform/core/Image.h"
#include "platform/core/Math.h"

typedef struct _cairo_surface cairo_surface_t;

namespace ds {

// One colouring page design: its id (file names start with it) and the outline it is painted
// under, a packaged path of the form "folder/name" ("PaintDressOutline/dress_a").
struct PageConfig {
    std::string UniqueId;
    std::string outlinePath;
    bool operator==(const PageConfig&) const = default;
};

enum class BrushKind { Round, Eraser, Fill };

struct Brush {
    std::string name;  // stored as the chosen brush (preference string)
    BrushKind kind = BrushKind::Round;
    float width = 120;  // stroke width in page pixels at line scale 1
};

// A picture used as the source of strokes and fills, repeated across the page.
class PaintTexture {
  public:
    // From an RGBA picture (kept as a premultiplied cairo surface). Null for an invalid picture.
    static std::shared_ptr<PaintTexture> FromImage(const ImageRGBA& img, std::string name);
    ~PaintTexture();
    PaintTexture(const PaintTexture&) = delete;
    PaintTexture& operator=(const PaintTexture&) = delete;
    const std::string& name() const { return name_; }
    const ImageRGBA& image() const { return image_; }
    cairo_surface_t* surface() const { return surface_; }

  private:
    PaintTexture() = default;
    std::string name_;
    ImageRGBA image_;
    cairo_surface_t* surface_ = nullptr;
};

// What the next stroke or fill uses; the tool buttons change it.
struct LineConfig {
    std::string name = "LineConfig";  // preference key of the chosen brush's name
    float Scale = 0.5f;               // brush size factor
    Brush brush;                      // the current brush
    Color color = Color::Hex(0xFF5FA2);
    std::shared_ptr<const PaintTexture> texture;  // when set, strokes and fills paint it
};

}  // namespace ds
