// A headless renderer, an engine and one live scene whose root carries an overlay Canvas: the
// smallest world in which views draw. Tests build views under root(), call Frame() and probe
// the pixels. The screen is w × h pixels (270 × 480 by default: a quarter of the 1080 × 1920
// reference, so one pixel is four canvas units), restored when the fixture goes away.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Image.h"
#include "platform/device/Device.h"
#include "platform/render/Renderer.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"

struct SDL_Renderer;

namespace ds::test {

struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Rgba&) const = default;
};
// Pixel (x, y) of `img` (y down); transparent black outside the picture.
Rgba PixelAt(const ImageRGBA& img, int x, int y);
// True when every channel of `p` is within `tol` of `want`.
bool Near(Rgba p, Rgba want, int tol = 3);
Rgba ToRgba(Color c);
std::string ToString(Rgba p);

class RenderFixture {
  public:
    explicit RenderFixture(int w = 270, int h = 480);
    // The same world drawn with `borrowed` (a window's renderer the caller keeps alive until the
    // fixture goes away), w × h pixels.
    RenderFixture(SDL_Renderer* borrowed, int w, int h);
    ~RenderFixture();
    RenderFixture(const RenderFixture&) = delete;

    Engine& engine() { return *engine_; }
    Renderer& renderer() { return *renderer_; }
    Canvas* canvas() const { return canvas_; }
    View* root() const { return root_; }
    // Canvas units per screen pixel is 1 / scale(); scale() = width / 1080.
    float scale() const { return canvas_->scaleFactor(); }

    // A child of `parent` (the root by default) anchored at its bottom-left corner, covering
    // `r` in the parent's rect (canvas units, y up), with an Image of colour `c` (no sprite).
    View* AddRect(const Rect& r, Color c, View* parent = nullptr, const std::string& name = "Rect");
    // The same view without a graphic.
    View* AddView(const Rect& r, View* parent = nullptr, const std::string& name = "View");

    // One frame: engine step, render, read back, end of frame.
    ImageRGBA Frame();
    // The target pixel under a canvas point (root space, y up).
    Rgba At(const ImageRGBA& img, Vec2 canvasPoint) const;

  private:
    void Prepare(int w, int h);
    void LoadScene();
    DeviceProfile savedProfile_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<Renderer> renderer_;
    View* root_ = nullptr;
    Canvas* canvas_ = nullptr;
};

}  // namespace ds::test
