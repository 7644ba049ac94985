// Captures: a view's subtree alone, fitted and with straight alpha; the screen as drawn.
#include "platform/render/Capture.h"

#include <gtest/gtest.h>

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
