// Captures: a view's subtree alone, fitted and with straight alpha; the screen as drawn; a
// camera drawing its subtree into a texture.
#include "platform/render/Capture.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>

#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "support/RenderFixture.h"

using namespace ds;
using ds::test::Near;
using ds::test::PixelAt;
using ds::test::Rgba;
using ds::test::ToString;

namespace {
class CaptureTest : public ::testing::Test {
  protected:
    ds::test::RenderFixture fx;
};
}  // namespace

TEST_F(CaptureTest, ViewCaptureFitsTheSubtreeAloneWithStraightAlpha) {
    fx.AddRect({0, 0, 1080, 1920}, Color(0, 1, 0), nullptr, "Backdrop");  // must not show
    View* card = fx.AddRect({100, 100, 400, 200}, Color(1, 0, 0), nullptr, "Card");
    fx.AddRect({200, 0, 200, 200}, Color(0, 0, 1, 0.5f), card, "HalfBlue");
    fx.Frame();

    // 2:1 view into a square picture: fitted to the width, centred, transparent bands.
    ImageRGBA img = Capture::View(card, 100, 100);
    ASSERT_EQ(img.w, 100);
    ASSERT_EQ(img.h, 100);
    struct Probe {
        int x, y;
        Rgba want;
    } probes[] = {
        {25, 50, {255, 0, 0, 255}},    // left half: the card
        {75, 50, {128, 0, 127, 255}},  // right half: half blue over red
        {50, 10, {0, 0, 0, 0}},        // band above
        {50, 90, {0, 0, 0, 0}},        // band below
    };
    for (auto& p : probes)
        EXPECT_TRUE(Near(PixelAt(img, p.x, p.y), p.want, 4))
            << p.x << "," << p.y << " got " << ToString(PixelAt(img, p.x, p.y));

    // A translucent view alone keeps its colour and carries the alpha.
    View* half = card->Find("HalfBlue");
    ImageRGBA alone = Capture::View(half, 20, 20);
    EXPECT_TRUE(Near(PixelAt(alone, 10, 10), {0, 0, 255, 128}, 3))
        << ToString(PixelAt(alone, 10, 10));
}

TEST_F(CaptureTest, HeightFitFillsThePictureHeightAndCutsTheSidesOfAWideView) {
    // A 3 : 4 card (a tablet's canvas) into a 2 : 3 picture: no band above or below, its left
    // and right edges cut evenly; a 1 : 2 card (a tall phone's) keeps its sides, with bands.
    View* wide = fx.AddRect({0, 0, 300, 400}, Color(1, 0, 0), nullptr, "Wide");
    fx.AddRect({0, 0, 10, 400}, Color(0, 0, 1), wide, "LeftEdge");
    View* tall = fx.AddRect({400, 0, 200, 400}, Color(1, 0, 0), nullptr, "Tall");
    fx.Frame();
    ImageRGBA img = Capture::View(wide, 200, 300, Capture::Fit::Height);
    ASSERT_EQ(img.w, 200);
    struct Probe {
        int x, y;
        Rgba want;
    } probes[] = {{100, 1, {255, 0, 0, 255}},    // top row: the card
                  {100, 298, {255, 0, 0, 255}},  // bottom row
                  {1, 150, {255, 0, 0, 255}},    // the blue edge (7.5 px of 225) is cut off
                  {198, 150, {255, 0, 0, 255}}};
    for (auto& p : probes)
        EXPECT_TRUE(Near(PixelAt(img, p.x, p.y), p.want, 4))
            << p.x << "," << p.y << " got " << ToString(PixelAt(img, p.x, p.y));
    ImageRGBA narrow = Capture::View(tall, 200, 300, Capture::Fit::Height);
    EXPECT_TRUE(Near(PixelAt(narrow, 100, 1), {255, 0, 0, 255}, 4));
    EXPECT_TRUE(Near(PixelAt(narrow, 10, 150), {0, 0, 0, 0}, 4)) << "side band";
}

TEST_F(CaptureTest, ScreenCaptureIsTheFrameAsDrawn) {
    View* v = fx.AddRect({0, 0, 540, 960}, Color(1, 0, 0));
    ImageRGBA frame = fx.Frame();
    ImageRGBA shot = Capture::Screen();
    ASSERT_EQ(shot.w, frame.w);
    ASSERT_EQ(shot.h, frame.h);
    EXPECT_EQ(shot.pixels, frame.pixels);
    // A change not drawn yet is drawn for the picture, and the screen still needs its redraw.
    v->GetComponent<Image>()->SetColor(Color(0, 0, 1));
    shot = Capture::Screen();
    EXPECT_TRUE(Near(PixelAt(shot, 10, 470), {0, 0, 255, 255})) << ToString(PixelAt(shot, 10, 470));
    EXPECT_TRUE(fx.renderer().NeedsRedraw());
    EXPECT_TRUE(Near(PixelAt(fx.renderer().ReadPixels(), 10, 470), {255, 0, 0, 255}));
}

TEST(CaptureWithoutRenderer, ReturnsEmptyPictures) {
    if (Renderer::Current()) GTEST_SKIP() << "a renderer is alive";
    View v("Loose");
    EXPECT_FALSE(Capture::Screen().Valid());
    EXPECT_FALSE(Capture::View(&v, 10, 10).Valid());
}

// A camera with a target texture: its subtree leaves the screen and shows only through the
// picture, with straight alpha, and is drawn again only when something under it changes.
TEST_F(CaptureTest, TargetCameraDrawsItsSubtreeIntoATextureOnlyWhenItChanges) {
    // The preview frame 400 × 200 at the left, holding a red card and a half-blue square.
    View* frame = fx.AddView({0, 1000, 400, 200}, nullptr, "Preview");
    auto* cam = frame->AddComponent<Camera>();
    cam->backgroundColor = Color(1, 1, 1, 0);
    cam->targetTexture = Texture::CreateTarget(100, 50);
    View* card = fx.AddRect({0, 0, 200, 200}, Color(1, 0, 0), frame, "Card");
    View* half = fx.AddRect({200, 0, 200, 200}, Color(0, 0, 1, 0.5f), frame, "Half");
    // The picture on a green backdrop at the right.
    fx.AddRect({600, 1000, 400, 200}, Color(0, 1, 0), nullptr, "Backdrop");
    View* shown = fx.AddView({600, 1000, 400, 200}, nullptr, "Shown");
    shown->AddComponent<Image>()->SetSprite(Sprites::FromTexture(cam->targetTexture, {400, 200}));
    ASSERT_EQ(Camera::main(), nullptr) << "a target camera is never the screen's";

    ImageRGBA img = fx.Frame();
    EXPECT_EQ(fx.renderer().stats().targetDraws, 1);
    struct Probe {
        Vec2 at;
        Rgba want;
    } probes[] = {
        {{100, 1100}, {255, 246, 236, 255}},  // the subtree itself is off the screen
        {{700, 1100}, {255, 0, 0, 255}},      // the card, in the picture
        {{900, 1100}, {0, 128, 127, 255}},    // half blue over the green backdrop: straight alpha
    };
    for (auto& p : probes)
        EXPECT_TRUE(Near(fx.At(img, p.at), p.want, 5))
            << p.at.x << "," << p.at.y << " got " << ToString(fx.At(img, p.at));

    // A change elsewhere redraws the screen but not the texture.
    fx.root()->Find("Backdrop")->GetComponent<Image>()->SetColor(Color(0, 0, 0));
    fx.Frame();
    EXPECT_EQ(fx.renderer().stats().targetDraws, 0);
    // Moving the frame with its content (a popup sliding in) keeps the picture as it is.
    frame->SetAnchoredPosition(frame->anchoredPosition() + Vec2{0, -300});
    fx.Frame();
    EXPECT_EQ(fx.renderer().stats().targetDraws, 0);
    // A change inside does redraw it: a colour, a hidden view, a moved one.
    std::function<void()> changes[] = {
        [&] { card->GetComponent<Image>()->SetColor(Color(1, 1, 0)); },
        [&] { half->SetActive(false); },
        [&] {
            card->SetAnchoredPosition(card->anchoredPosition() + Vec2{10, 0});
        },
    };
    for (auto& change : changes) {
        change();
        fx.Frame();
        EXPECT_EQ(fx.renderer().stats().targetDraws, 1);
    }
    img = fx.Frame();
    EXPECT_TRUE(Near(fx.At(img, {700, 1100}), {255, 255, 0, 255}, 5))
        << ToString(fx.At(img, {700, 1100}));
    // Without its texture the camera's subtree is back on the screen.
    cam->targetTexture = nullptr;
    View::MarkDirty();
    img = fx.Frame();
    EXPECT_TRUE(Near(fx.At(img, {100, 800}), {255, 255, 0, 255}, 5))
        << ToString(fx.At(img, {100, 800}));
}

// The same preview on a renderer that composites premultiplied (OpenGL: ctest runs this under a
// virtual display as gl_target_camera; skipped where no GL renderer can be made, as on the
// dummy video driver). The texture keeps what was drawn, nothing is read back, and the picture
// and a see-through tint of it come out as on the software renderer.
TEST(TargetCameraOnGl, CompositesPremultipliedLikeTheSoftwarePicture) {
    bool ownVideo = SDL_WasInit(SDL_INIT_VIDEO) == 0;
    if (ownVideo && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << SDL_GetError();
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    SDL_Window* window = SDL_CreateWindow("target", 0, 0, 270, 480, SDL_WINDOW_OPENGL);
    SDL_Renderer* gl =
        window
            ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE)
            : nullptr;
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "");
    if (!gl) {
        if (window) SDL_DestroyWindow(window);
        if (ownVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        GTEST_SKIP() << "no OpenGL renderer here";
    }
    {
        ds::test::RenderFixture fx(gl, 270, 480);
        View* frame = fx.AddView({0, 1000, 400, 200}, nullptr, "Preview");
        auto* cam = frame->AddComponent<Camera>();
        cam->backgroundColor = Color(1, 1, 1, 0);
        cam->targetTexture = Texture::CreateTarget(100, 50);
        fx.AddRect({0, 0, 200, 200}, Color(1, 0, 0), frame, "Card");
        fx.AddRect({200, 0, 200, 200}, Color(0, 0, 1, 0.5f), frame, "Half");
        fx.AddRect({600, 1000, 400, 200}, Color(0, 1, 0), nullptr, "Backdrop");
        View* shown = fx.AddView({600, 1000, 400, 200}, nullptr, "Shown");
        auto* picture = shown->AddComponent<Image>();
        picture->SetSprite(Sprites::FromTexture(cam->targetTexture, {400, 200}));

        ImageRGBA img = fx.Frame();
        EXPECT_EQ(fx.renderer().stats().targetDraws, 1);
        EXPECT_TRUE(Texture::IsPremultiplied(
            cam->targetTexture->Get(fx.renderer().sdl(), fx.renderer().serial())));
        struct Probe {
            Vec2 at;
            Rgba want;
        };
        for (auto& p :
             {Probe{{700, 1100}, {255, 0, 0, 255}}, Probe{{900, 1100}, {0, 128, 127, 255}}})
            EXPECT_TRUE(Near(fx.At(img, p.at), p.want, 5))
                << p.at.x << "," << p.at.y << " got " << ToString(fx.At(img, p.at));
        // The picture half see-through: its colour is weighed down with its alpha too.
        picture->SetColor(Color(1, 1, 1, 0.5f));
        img = fx.Frame();
        EXPECT_EQ(fx.renderer().stats().targetDraws, 0);
        for (auto& p :
             {Probe{{700, 1100}, {128, 128, 0, 255}}, Probe{{900, 1100}, {0, 191, 64, 255}}})
            EXPECT_TRUE(Near(fx.At(img, p.at), p.want, 6))
                << p.at.x << "," << p.at.y << " got " << ToString(fx.At(img, p.at));
        cam->targetTexture = nullptr;
    }
    SDL_DestroyRenderer(gl);
    SDL_DestroyWindow(window);
    if (ownVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
