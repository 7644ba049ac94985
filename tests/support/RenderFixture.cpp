/*
 * Builds a one-scene world around a software renderer it creates or one it borrows. Both
 * constructors set the screen first, then make the engine and the renderer, and load the scene
 * last. Tests add views, draw a frame and compare the pixels read back. The screen profile is
 * shared by the whole process, so it is saved before the change and put back at the end.
 */
#include "support/RenderFixture.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/render/Fonts.h"
#include "platform/scene/SceneManager.h"
#include "support/FixedScreen.h"

namespace ds::test {

Rgba PixelAt(const ImageRGBA& img, int x, int y) {
    if (!img.Valid() || x < 0 || y < 0 || x >= img.w || y >= img.h) return {};
    // Rows are packed at four bytes a pixel: in a picture 270 wide, pixel (2, 1) starts at byte
    // (270 + 2) * 4 = 1088.
    const uint8_t* p = img.pixels.data() + (static_cast<size_t>(y) * img.w + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

bool Near(Rgba p, Rgba want, int tol) {
    return std::abs(p.r - want.r) <= tol && std::abs(p.g - want.g) <= tol &&
           std::abs(p.b - want.b) <= tol && std::abs(p.a - want.a) <= tol;
}

Rgba ToRgba(Color c) {
    return {c.R8(), c.G8(), c.B8(), c.A8()};
}

std::string ToString(Rgba p) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "(%d,%d,%d,%d)", p.r, p.g, p.b, p.a);
    return buf;
}

RenderFixture::RenderFixture(int w, int h) : savedProfile_(Screen::profile()) {
    Prepare(w, h);
    std::string err;
    renderer_ = Renderer::CreateSoftware(w, h, &err);
    // A constructor has no result to return, and each later call would use the missing renderer,
    // so the program stops here with the reason.
    if (!renderer_) {
        std::fprintf(stderr, "RenderFixture: %s\n", err.c_str());
        std::abort();
    }
    LoadScene();
}

RenderFixture::RenderFixture(SDL_Renderer* borrowed, int w, int h)
    : savedProfile_(Screen::profile()) {
    Prepare(w, h);
    renderer_ = std::make_unique<Renderer>(borrowed);
    LoadScene();
}

void RenderFixture::Prepare(int w, int h) {
    Screen::SetProfile(test::FixedScreen(w, h, 160, "render-test"));
    Fonts::EnsureInit();
    engine_ = std::make_unique<Engine>();
}

void RenderFixture::LoadScene() {
    // The callback fills root_ and canvas_ when the scene loads, so views can be added only after
    // LoadSceneNow.
    engine_->scenes().Register(0, "RenderFixture", [this](Scene& s) {
        root_ = s.CreateRoot("Canvas");
        canvas_ = root_->AddComponent<Canvas>();
    });
    engine_->scenes().LoadSceneNow(0);
}

RenderFixture::~RenderFixture() {
    engine_.reset();  // views (and the textures they hold) before the renderer
    renderer_.reset();
    Screen::SetProfile(savedProfile_);
}

View* RenderFixture::AddView(const Rect& r, View* parent, const std::string& name) {
    View* v = (parent ? parent : root_)->CreateChild(name);
    v->Place({0, 0}, {0, 0}, {r.w, r.h});
    // With the pivot in the bottom-left corner, the anchored position is that corner: a rect {40,
    // 20, 100, 50} covers x 40 to 140 and y 20 to 70.
    v->SetPivot({0, 0});
    v->SetAnchoredPosition({r.x, r.y});
    return v;
}

View* RenderFixture::AddRect(const Rect& r, Color c, View* parent, const std::string& name) {
    View* v = AddView(r, parent, name);
    v->AddComponent<Image>()->SetColor(c);
    return v;
}

ImageRGBA RenderFixture::Frame() {
    // A fixed step of 1/60 s keeps animations independent of how fast the test machine runs.
    engine_->Step(1.0 / 60.0);
    renderer_->Render();
    ImageRGBA img = renderer_->ReadPixels();
    engine_->EndOfFrame();
    return img;
}

Rgba RenderFixture::At(const ImageRGBA& img, Vec2 p) const {
    // Screen y runs up and image rows run down: on a screen 480 high, the point (25.5, 50.5) falls
    // in pixel (25, 429). Flooring sends a point just left of the screen to -1, which PixelAt
    // answers with transparent black, where a plain cast would give column 0.
    Vec2 s = canvas_->CanvasToScreen(p);
    int x = static_cast<int>(std::floor(s.x)),
        y = static_cast<int>(std::floor(Screen::height() - s.y));
    return PixelAt(img, x, y);
}

}  // namespace ds::test
