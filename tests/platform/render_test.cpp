// The renderer against pixel probes: placement, masks, canvas groups, sibling order, rotation,
// the image types, redraw-on-change and the screen ↔ world conversions.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "platform/log/Log.h"
#include "platform/render/Capture.h"
#include "platform/render/PageDecoder.h"
#include "platform/render/Png.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/scene/Resources.h"
#include "support/RenderFixture.h"

using namespace ds;
using ds::test::Near;
using ds::test::Rgba;
using ds::test::ToRgba;
using ds::test::ToString;

namespace {

const Rgba kCream = ToRgba(Color::Hex(0xFFF6EC));
const Rgba kRed{255, 0, 0, 255};
const Rgba kGreen{0, 255, 0, 255};
const Rgba kBlue{0, 0, 255, 255};

// A w × h picture filled by `f(x, y)` (y down).
template <class F>
ImageRGBA Picture(int w, int h, F f) {
    ImageRGBA img;
    img.w = w;
    img.h = h;
    img.pixels.resize(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Rgba p = f(x, y);
            uint8_t* d = img.pixels.data() + (static_cast<size_t>(y) * w + x) * 4;
            d[0] = p.r, d[1] = p.g, d[2] = p.b, d[3] = p.a;
        }
    return img;
}

// Every pixel test runs twice: axis-aligned quads as rect copies (what a software renderer uses)
// and as triangles (what a GPU renderer uses).
class RenderTest : public ::testing::TestWithParam<bool> {
  protected:
    void SetUp() override { fx.renderer().SetUseRectCopies(GetParam()); }
    ds::test::RenderFixture fx;
    // Probe at canvas point p, with a readable failure message.
    void Expect(const ImageRGBA& img, Vec2 p, Rgba want, int tol = 3) {
        Rgba got = fx.At(img, p);
        EXPECT_TRUE(Near(got, want, tol)) << "at (" << p.x << ", " << p.y << ") got "
                                          << ToString(got) << " want " << ToString(want);
    }
};

}  // namespace

TEST_P(RenderTest, FlatImageCoversItsRectAndNothingElse) {
    fx.AddRect({100, 200, 400, 300}, Color(1, 0, 0));
    ImageRGBA img = fx.Frame();
    ASSERT_EQ(img.w, 270);
    ASSERT_EQ(img.h, 480);
    Expect(img, {110, 210}, kRed);
    Expect(img, {490, 490}, kRed);
    Expect(img, {90, 210}, kCream);
    Expect(img, {300, 510}, kCream);
    Expect(img, {510, 300}, kCream);
}

TEST_P(RenderTest, MaskClipsChildrenToItsRectAndNestedMasksIntersect) {
    View* outer = fx.AddView({200, 200, 400, 400}, nullptr, "Outer");
    outer->AddComponent<Mask>();
    View* inner = fx.AddView({200, -100, 400, 600}, outer, "Inner");  // right half of outer, taller
    inner->AddComponent<Mask>();
    fx.AddRect({-600, -600, 2000, 2000}, Color(1, 0, 0), inner);
    ImageRGBA img = fx.Frame();
    Expect(img, {500, 400}, kRed);    // inside both
    Expect(img, {300, 400}, kCream);  // inside outer only
    Expect(img, {500, 650}, kCream);  // inside inner only (above outer)
    Expect(img, {700, 400}, kCream);  // outside both
    // Without the masks the child would cover all of those.
    outer->GetComponent<Mask>()->SetEnabled(false);
    inner->GetComponent<Mask>()->SetEnabled(false);
    img = fx.Frame();
    Expect(img, {300, 400}, kRed);
    Expect(img, {700, 400}, kRed);
}

TEST_P(RenderTest, MaskGraphicCanBeHidden) {
    View* m = fx.AddRect({200, 200, 400, 400}, Color(0, 0, 1));
    m->AddComponent<Mask>()->showMaskGraphic = false;
    fx.AddRect({0, 0, 200, 400}, Color(1, 0, 0), m);
    ImageRGBA img = fx.Frame();
    Expect(img, {300, 300}, kRed);
    Expect(img, {500, 300}, kCream);
}

TEST_P(RenderTest, CanvasGroupAlphaMultipliesDownTheTree) {
    fx.AddRect({0, 0, 1080, 1920}, Color(1, 1, 1));
    View* group = fx.AddView({0, 0, 1080, 1920});
    group->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    fx.AddRect({100, 100, 200, 200}, Color(1, 0, 0), group);
    View* nested = fx.AddView({500, 100, 200, 200}, group);
    nested->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    fx.AddRect({0, 0, 200, 200}, Color(0, 0, 1), nested);
    ImageRGBA img = fx.Frame();
    Expect(img, {200, 200}, {255, 128, 128, 255}, 4);  // red at 0.5 over white
    Expect(img, {600, 200}, {191, 191, 255, 255}, 4);  // blue at 0.25 over white
    group->GetComponent<CanvasGroup>()->SetAlpha(0);
    img = fx.Frame();
    Expect(img, {200, 200}, {255, 255, 255, 255});
}

TEST_P(RenderTest, LaterSiblingsDrawOnTop) {
    View* a = fx.AddRect({100, 100, 400, 400}, Color(1, 0, 0), nullptr, "A");
    fx.AddRect({300, 300, 400, 400}, Color(0, 0, 1), nullptr, "B");
    ImageRGBA img = fx.Frame();
    Expect(img, {400, 400}, kBlue);
    a->SetAsLastSibling();
    img = fx.Frame();
    Expect(img, {400, 400}, kRed);
    Expect(img, {600, 600}, kBlue);
}

TEST_P(RenderTest, RotationTurnsTheRectAboutItsPivot) {
    View* bar = fx.AddRect({340, 940, 400, 40}, Color(1, 0, 0));  // centre (540, 960)
    bar->SetPivot({0.5f, 0.5f});
    bar->SetAnchoredPosition({540, 960});
    ImageRGBA img = fx.Frame();
    Expect(img, {700, 960}, kRed);
    Expect(img, {540, 1120}, kCream);
    bar->SetLocalRotation(90);
    img = fx.Frame();
    Expect(img, {700, 960}, kCream);
    Expect(img, {540, 1120}, kRed);
}

TEST_P(RenderTest, InactiveViewsAndDisabledGraphicsDoNotDraw) {
    View* a = fx.AddRect({100, 100, 200, 200}, Color(1, 0, 0));
    View* b = fx.AddRect({500, 100, 200, 200}, Color(1, 0, 0));
    a->SetActive(false);
    b->GetComponent<Image>()->SetEnabled(false);
    ImageRGBA img = fx.Frame();
    Expect(img, {200, 200}, kCream);
    Expect(img, {600, 200}, kCream);
}

TEST_P(RenderTest, CanvasesDrawBySortingOrder) {
    fx.AddRect({0, 0, 1080, 1920}, Color(1, 0, 0));
    Scene* s = fx.engine().scenes().GetActiveScene();
    View* top = s->CreateRoot("Front");
    Canvas* c = top->AddComponent<Canvas>();
    View* blue = top->CreateChild("Blue");
    blue->StretchToParent();
    blue->AddComponent<Image>()->SetColor(Color(0, 0, 1));
    ImageRGBA img = fx.Frame();
    Expect(img, {540, 960}, kBlue);  // same order: scene order, the later root on top
    fx.canvas()->sortingOrder = 5;
    EXPECT_TRUE(fx.renderer().NeedsRedraw());  // a plain field, caught by the settings hash
    img = fx.Frame();
    Expect(img, {540, 960}, kRed);
    c->sortingOrder = 10;
    img = fx.Frame();
    Expect(img, {540, 960}, kBlue);
}

// ---- sprites ------------------------------------------------------------------------------------

TEST_P(RenderTest, SpriteTintMultipliesItsColours) {
    auto sp = Sprites::FromImage(Picture(8, 8, [](int, int) { return Rgba{200, 100, 255, 255}; }));
    View* v = fx.AddView({100, 100, 200, 200});
    auto* im = v->AddComponent<Image>();
    im->SetSprite(sp);
    im->SetColor(Color(0.5f, 1, 0));
    ImageRGBA img = fx.Frame();
    Expect(img, {200, 200}, {100, 100, 0, 255}, 3);
}

TEST_P(RenderTest, NineSliceCornersKeepTheirSizeAndFlipMirrors) {
    // 40 × 40 picture, border 10: red corners, green edges, blue centre.
    auto sp = Sprites::FromImage(Picture(40, 40, [](int x, int y) {
        bool ex = x < 10 || x >= 30, ey = y < 10 || y >= 30;
        return ex && ey   ? Rgba{255, 0, 0, 255}
               : ex || ey ? Rgba{0, 255, 0, 255}
                          : Rgba{0, 0, 255, 255};
    }));
    for (float& b : sp->border) b = 10;
    View* v = fx.AddView({0, 0, 400, 200});
    auto* im = v->AddComponent<Image>();
    im->SetSprite(sp);
    im->SetType(Image::Type::Sliced);
    fx.Frame();
    ImageRGBA img = Capture::View(v, 400, 200);  // one pixel per canvas unit
    ASSERT_EQ(img.w, 400);
    struct Probe {
        int x, y;
        Rgba want;
    } probes[] = {{3, 3, kRed},     {8, 8, kRed},    {396, 196, kRed},
                  {391, 8, kRed},   {12, 8, kGreen}, {200, 3, kGreen},
                  {8, 100, kGreen}, {12, 12, kBlue}, {200, 100, kBlue}};
    for (auto& p : probes)
        EXPECT_TRUE(Near(ds::test::PixelAt(img, p.x, p.y), p.want))
            << p.x << "," << p.y << " got " << ToString(ds::test::PixelAt(img, p.x, p.y));
}

TEST_P(RenderTest, SlicedAndTiledPiecesMeetWithoutSeamsAtFractionalScales) {
    // One flat colour in every piece (nine slices, or tiles): any other colour inside is a seam.
    // The scaled parents are a popup panel shrunk to a tablet's screen and gallery pictures.
    const Rgba pink{255, 95, 162, 255};
    auto sliced = Sprites::FromImage(Picture(40, 40, [&](int, int) { return pink; }));
    for (float& b : sliced->border) b = 14;
    auto tile = Sprites::FromImage(Picture(30, 30, [&](int, int) { return pink; }));
    tile->size = {37.3f, 37.3f};
    tile->trim = {0, 0, 37.3f, 37.3f};
    struct Case {
        Image::Type type;
        Rect rect;
        bool flip;
        float parentScale;
    } cases[] = {{Image::Type::Sliced, {13, 17, 401, 203}, false, 1},
                 {Image::Type::Sliced, {7.3f, 9.1f, 555.5f, 141.7f}, true, 1},
                 {Image::Type::Sliced, {0, 0, 333, 97}, false, 1},
                 {Image::Type::Sliced, {60, 240, 960, 1287}, false, 0.9782f},
                 {Image::Type::Tiled, {0, 0, 1080, 1440}, false, 1 / 3.0f},
                 {Image::Type::Tiled, {13, 17, 401, 203}, false, 1},
                 {Image::Type::Tiled, {0, 0, 1080, 1440}, false, 0.5741f},
                 {Image::Type::Tiled, {7.3f, 9.1f, 555.5f, 741.7f}, true, 0.437f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << (c.type == Image::Type::Sliced ? "sliced " : "tiled ")
                                          << c.rect.w << " x " << c.parentScale);
        View* parent = fx.AddView({0, 0, 1080, 1920});
        parent->SetPivot({0, 0});
        parent->SetLocalScale(c.parentScale);
        View* v = fx.AddView(c.rect, parent);
        auto* im = v->AddComponent<Image>();
        im->SetSprite(c.type == Image::Type::Sliced ? sliced : tile);
        im->SetType(c.type);
        im->SetFlipX(c.flip);
        ImageRGBA img = fx.Frame();
        // Every target pixel whose centre lies a pixel inside the rect shows the flat colour.
        float s = fx.scale() * c.parentScale;
        int x0 = static_cast<int>(std::ceil(c.rect.x * s)) + 1;
        int x1 = static_cast<int>(std::floor(c.rect.xMax() * s)) - 2;
        int yTop = img.h - static_cast<int>(std::floor(c.rect.yMax() * s)) + 1;
        int yBot = img.h - static_cast<int>(std::ceil(c.rect.y * s)) - 2;
        int seams = 0;
        for (int y = yTop; y <= yBot; ++y)
            for (int x = x0; x <= x1; ++x)
                if (!Near(ds::test::PixelAt(img, x, y), pink, 3)) ++seams;
        EXPECT_EQ(seams, 0);
        ds::DestroyImmediate(parent);
    }
}

TEST_P(RenderTest, FlatRectsThatMeetLeaveNoSeamAtFractionalScales) {
    // A dim around a hole, as four flat rects meeting on fractional pixel edges.
    const Color dim{0.2f, 0.1f, 0.25f, 1};
    const Rect hole{333.3f, 901.7f, 217.9f, 151.3f};
    fx.AddRect({0, 0, 1080, hole.y}, dim);
    fx.AddRect({0, hole.yMax(), 1080, 1920 - hole.yMax()}, dim);
    fx.AddRect({0, hole.y, hole.x, hole.h}, dim);
    fx.AddRect({hole.xMax(), hole.y, 1080 - hole.xMax(), hole.h}, dim);
    fx.AddRect({hole.x, hole.y, hole.w, hole.h}, dim);  // the hole filled alike: all one colour
    ImageRGBA img = fx.Frame();
    const Rgba want = ToRgba(dim);
    int seams = 0;
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x)
            if (!Near(ds::test::PixelAt(img, x, y), want, 3)) ++seams;
    EXPECT_EQ(seams, 0);
}

TEST_P(RenderTest, TrimmedSpriteSitsAtItsTrimRectAndFlipMirrorsIt) {
    // The picture is the trimmed part; the full sprite is 100 × 100 with the trim at its top-left.
    auto sp = Sprites::FromImage(Picture(50, 50, [](int, int) { return Rgba{255, 0, 0, 255}; }));
    sp->size = {100, 100};
    sp->trim = {0, 50, 50, 50};
    View* v = fx.AddView({200, 200, 400, 400});  // 4× the sprite's size: trim covers x<400, y>400
    auto* im = v->AddComponent<Image>();
    im->SetSprite(sp);
    ImageRGBA img = fx.Frame();
    Expect(img, {300, 500}, kRed);
    Expect(img, {500, 500}, kCream);
    Expect(img, {300, 300}, kCream);
    im->SetFlipX(true);
    img = fx.Frame();
    Expect(img, {300, 500}, kCream);
    Expect(img, {500, 500}, kRed);
}

TEST_P(RenderTest, FlipXMirrorsThePicture) {
    auto sp = Sprites::FromImage(Picture(16, 8, [](int x, int) {
        return x < 8 ? Rgba{255, 0, 0, 255} : Rgba{0, 0, 255, 255};
    }));
    View* v = fx.AddView({100, 100, 400, 200});
    auto* im = v->AddComponent<Image>();
    im->SetSprite(sp);
    ImageRGBA img = fx.Frame();
    Expect(img, {150, 200}, kRed);
    Expect(img, {450, 200}, kBlue);
    im->SetFlipX(true);
    img = fx.Frame();
    Expect(img, {150, 200}, kBlue);
    Expect(img, {450, 200}, kRed);
}

TEST_P(RenderTest, PreserveAspectFitsAndCentres) {
    auto sp = Sprites::FromImage(Picture(4, 2, [](int, int) { return Rgba{255, 0, 0, 255}; }));
    View* v = fx.AddView({100, 100, 400, 400});
    auto* im = v->AddComponent<Image>();
    im->SetSprite(sp);
    im->SetPreserveAspect(true);
    ImageRGBA img = fx.Frame();
    Expect(img, {300, 300}, kRed);    // centre
    Expect(img, {300, 180}, kCream);  // the letterbox band below
    Expect(img, {300, 420}, kCream);  // and above
}

TEST_P(RenderTest, FilledImagesShowTheirFillAmount) {
    struct Case {
        const char* name;
        Image::FillMethod method;
        int origin;
        float amount;
        Vec2 on, off;  // offsets from the rect's centre, canvas units
    } cases[] = {
        {"left half", Image::FillMethod::Horizontal, 0, 0.5f, {-100, 0}, {100, 0}},
        {"right quarter", Image::FillMethod::Horizontal, 1, 0.25f, {180, 0}, {50, 0}},
        {"bottom half", Image::FillMethod::Vertical, 0, 0.5f, {0, -100}, {0, 100}},
        {"top half", Image::FillMethod::Vertical, 1, 0.5f, {0, 100}, {0, -100}},
        // Clockwise from the top, a quarter covers the top-right quadrant only.
        {"radial quarter", Image::FillMethod::Radial360, 2, 0.25f, {80, 80}, {-80, 80}},
        {"radial three quarters", Image::FillMethod::Radial360, 2, 0.75f, {-80, -80}, {-80, 80}},
    };
    View* v = fx.AddView({340, 760, 400, 400});  // centre (540, 960)
    auto* im = v->AddComponent<Image>();
    im->SetSprite(Sprites::FromImage(Picture(4, 4, [](int, int) { return Rgba{255, 0, 0, 255}; })));
    im->SetType(Image::Type::Filled);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        im->SetFillMethod(c.method);
        im->SetFillOrigin(c.origin);
        im->SetFillAmount(c.amount);
        ImageRGBA img = fx.Frame();
        Expect(img, Vec2{540, 960} + c.on, kRed);
        Expect(img, Vec2{540, 960} + c.off, kCream);
    }
}

TEST_P(RenderTest, TiledRepeatsAtTheSpriteSize) {
    // 100 × 100 sprite: red left half, blue right half; tiled over 400 units repeats it 4 times.
    auto sp = Sprites::FromImage(Picture(8, 8, [](int x, int) {
        return x < 4 ? Rgba{255, 0, 0, 255} : Rgba{0, 0, 255, 255};
    }));
    sp->size = {100, 100};
    sp->trim = {0, 0, 100, 100};
    View* v = fx.AddView({0, 0, 400, 100});
    auto* im = v->AddComponent<Image>();
    im->SetSprite(sp);
    im->SetType(Image::Type::Tiled);
    ImageRGBA img = fx.Frame();
    for (int i = 0; i < 4; ++i) {
        Expect(img, {i * 100.0f + 25, 50}, kRed);
        Expect(img, {i * 100.0f + 75, 50}, kBlue);
    }
}

TEST_P(RenderTest, AlphaHitThresholdIgnoresTransparentPixels) {
    // Opaque left half, clear right half; the sprite is trimmed to its top half of a 2:1 box.
    auto sp = Sprites::FromImage(Picture(8, 8, [](int x, int) { return x < 4 ? kRed : Rgba{}; }));
    sp->size = {8, 16};
    sp->trim = {0, 8, 8, 8};
    View* v = fx.AddView({100, 100, 200, 400});
    auto* im = v->AddComponent<Image>();
    im->SetSprite(sp);
    struct Probe {
        Vec2 at;
        bool hitWithout, hitWith;
    } probes[] = {
        {{150, 450}, true, true},    // opaque pixel
        {{250, 450}, true, false},   // transparent pixel
        {{150, 200}, true, false},   // trimmed-away half of the box
        {{350, 450}, false, false},  // outside the rect
    };
    for (auto& p : probes) {
        im->alphaHitThreshold = 0;
        EXPECT_EQ(im->HitTest(p.at), p.hitWithout) << p.at.x << "," << p.at.y;
        im->alphaHitThreshold = 0.5f;
        EXPECT_EQ(im->HitTest(p.at), p.hitWith) << p.at.x << "," << p.at.y;
    }
    im->SetFlipX(true);  // the opaque half moves right
    EXPECT_FALSE(im->HitTest({150, 450}));
    EXPECT_TRUE(im->HitTest({250, 450}));
}

// ---- redraw on change ---------------------------------------------------------------------------

TEST_P(RenderTest, RedrawsOnlyAfterAChange) {
    View* v = fx.AddRect({100, 100, 200, 200}, Color(1, 0, 0));
    auto* im = v->GetComponent<Image>();
    EXPECT_TRUE(fx.renderer().NeedsRedraw());
    fx.Frame();
    EXPECT_FALSE(fx.renderer().NeedsRedraw());
    fx.engine().Frame(1.0 / 60);  // an idle frame changes nothing
    EXPECT_FALSE(fx.renderer().NeedsRedraw());
    im->SetColor(Color(1, 0, 0));  // same value: no change
    EXPECT_FALSE(fx.renderer().NeedsRedraw());

    struct Change {
        const char* name;
        std::function<void()> apply;
    } changes[] = {
        {"colour", [&] { im->SetColor(Color(0, 1, 0)); }},
        {"position",
         [&] {
             v->SetAnchoredPosition({120, 100});
         }},
        {"fill", [&] { im->SetFillAmount(0.5f); }},
        {"active", [&] { v->SetActive(false); }},
        {"group alpha", [&] { fx.root()->AddComponent<CanvasGroup>()->SetAlpha(0.5f); }},
        {"forced", [&] { fx.renderer().ForceRedraw(); }},
    };
    for (auto& c : changes) {
        SCOPED_TRACE(c.name);
        c.apply();
        EXPECT_TRUE(fx.renderer().NeedsRedraw());
        fx.Frame();
        EXPECT_FALSE(fx.renderer().NeedsRedraw());
    }
}

// The largest difference of any channel between two pictures of one size (255 when they differ
// in size).
int MaxDifference(const ImageRGBA& a, const ImageRGBA& b) {
    if (a.w != b.w || a.h != b.h) return 255;
    int most = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i)
        most = std::max(most, std::abs(static_cast<int>(a.pixels[i]) - b.pixels[i]));
    return most;
}

TEST_P(RenderTest, RedrawingOnlyWhatChangedShowsWhatAWholeRedrawShows) {
    // A scaled backdrop under everything, a translucent panel, and small things that change on
    // it: each step's frame against the same frame drawn whole offscreen. On a software target
    // only the changed rectangles are drawn again, and those are far smaller than the screen.
    // Small sharp pictures cut by a rectangle are drawn in whole, so they match exactly; a large
    // smooth backdrop cut there may differ by a level or two.
    auto stripes = Sprites::FromImage(Picture(64, 64, [](int x, int y) {
        return ((x / 4 + y / 4) % 2) ? Rgba{250, 200, 220, 255} : Rgba{120, 60, 140, 255};
    }));
    auto gradient = Sprites::FromImage(Picture(64, 64, [](int x, int y) {
        return Rgba{static_cast<uint8_t>(150 + x), static_cast<uint8_t>(90 + y * 2), 200, 255};
    }));
    View* bg = fx.AddView({0, 0, 1080, 1920}, nullptr, "Background");
    bg->AddComponent<Image>()->SetSprite(gradient);
    fx.AddRect({100, 300, 880, 1200}, Color(1, 1, 1, 0.6f), nullptr, "Panel");
    View* badge = fx.AddView({150, 400, 120, 120}, nullptr, "Badge");
    badge->AddComponent<Image>()->SetSprite(stripes);
    // A still picture the badge's rectangles cut through.
    View* neighbour = fx.AddView({240, 360, 100, 100}, nullptr, "Neighbour");
    neighbour->AddComponent<Image>()->SetSprite(stripes);
    View* dot = fx.AddRect({700, 1300, 60, 60}, Color(1, 0, 0));
    auto page = Texture::FromArgb32(32, 32, 0xFF00FF00u);
    View* painted = fx.AddView({600, 500, 160, 160}, nullptr, "Page");
    painted->AddComponent<Image>()->SetSprite(Sprites::FromTexture(page, {160, 160}));
    View* masked = fx.AddView({200, 1500, 300, 200}, nullptr, "Masked");
    masked->AddComponent<Mask>();
    View* inside = fx.AddRect({-50, 50, 200, 100}, Color(0, 0, 1), masked, "Inside");
    View* extra = nullptr;
    fx.Frame();

    const int screen = fx.renderer().width() * fx.renderer().height();
    struct Step {
        const char* name;
        std::function<void()> apply;
    } steps[] = {
        {"a small picture moves",
         [&] {
             badge->SetAnchoredPosition({180, 430});
         }},
        {"it turns", [&] { badge->SetLocalRotation(30); }},
        {"it moves again, turned",
         [&] {
             badge->SetAnchoredPosition({400, 900});
         }},
        {"a colour changes", [&] { dot->GetComponent<Image>()->SetColor(Color(0, 0, 1)); }},
        {"pixels change under the same copy",
         [&] {
             auto* px = reinterpret_cast<uint32_t*>(page->mutablePixels());
             for (int i = 0; i < 32 * 8; ++i) px[i] = 0xFFFF0000u;
             page->MarkDirty(0, 0, 32, 8);
             View::MarkDirty();
         }},
        {"a clipped child slides",
         [&] {
             inside->SetAnchoredPosition({120, 20});
         }},
        {"a view is added",
         [&] {
             extra = fx.AddRect({800, 200, 100, 100}, Color(0, 0.5f, 0));
         }},
        {"a view goes", [&] { extra->SetActive(false); }},
        {"something is hidden", [&] { dot->SetActive(false); }},
    };
    for (auto& st : steps) {
        SCOPED_TRACE(st.name);
        int partialBefore = fx.renderer().stats().partialFrames;
        st.apply();
        ImageRGBA got = fx.Frame();
        Renderer::Stats drawn = fx.renderer().stats();
        ImageRGBA whole = Capture::Screen();
        EXPECT_LE(MaxDifference(got, whole), 2);
        if (GetParam()) {
            EXPECT_EQ(drawn.partialFrames, partialBefore + 1);
            EXPECT_GT(drawn.redrawnPixels, 0);
            EXPECT_LT(drawn.redrawnPixels, screen / 4);
        }
    }
    // A change that shows nothing new draws nothing again.
    View::MarkDirty();
    fx.Frame();
    EXPECT_EQ(fx.renderer().stats().redrawnPixels, GetParam() ? 0 : screen);
}

// ---- coordinates --------------------------------------------------------------------------------

TEST_P(RenderTest, CameraAndCanvasConversionsAreInverses) {
    Scene* s = fx.engine().scenes().GetActiveScene();
    View* camView = s->CreateRoot("Camera");
    Camera* cam = camView->AddComponent<Camera>();
    const Vec2 points[] = {{0, 0}, {135, 240}, {-50, 900}, {269.5f, 0.25f}};
    const struct {
        float ortho;
        Vec2 at;
    } setups[] = {{960, {0, 0}}, {500, {300, -200}}, {2000, {-1234.5f, 77}}};
    for (auto& su : setups) {
        cam->orthographicSize = su.ortho;
        camView->SetAnchoredPosition(su.at);
        for (Vec2 p : points) {
            Vec2 back = cam->WorldToScreenPoint(cam->ScreenToWorldPoint(p));
            EXPECT_NEAR(back.x, p.x, 1e-3f);
            EXPECT_NEAR(back.y, p.y, 1e-3f);
            Vec2 w = cam->ScreenToWorldPoint(cam->WorldToScreenPoint(p));
            EXPECT_NEAR(w.x, p.x, 1e-2f);
            EXPECT_NEAR(w.y, p.y, 1e-2f);
            Vec2 c = fx.canvas()->ScreenToCanvas(fx.canvas()->CanvasToScreen(p));
            EXPECT_NEAR(c.x, p.x, 1e-3f);
            EXPECT_NEAR(c.y, p.y, 1e-3f);
        }
        // The camera's own position is the screen centre.
        Vec2 centre = cam->WorldToScreenPoint(su.at);
        EXPECT_NEAR(centre.x, 135, 1e-3f);
        EXPECT_NEAR(centre.y, 240, 1e-3f);
    }
    // Screen points are y up: the top of the screen is the top of the canvas.
    Vec2 top = fx.canvas()->ScreenToCanvas({0, 480});
    EXPECT_NEAR(top.y, 1920, 1e-3f);
}

TEST_P(RenderTest, CameraModeCanvasDrawsThroughItsCamera) {
    Scene* s = fx.engine().scenes().GetActiveScene();
    View* camView = s->CreateRoot("Camera");
    camView->SetTag("MainCamera");
    Camera* cam = camView->AddComponent<Camera>();
    cam->backgroundColor = Color(0, 0, 0);
    cam->orthographicSize = 480;  // twice the zoom of the reference (half height 960)
    camView->SetAnchoredPosition({1000, 1000});
    fx.canvas()->renderMode = Canvas::RenderMode::Camera;
    fx.canvas()->worldCamera = cam;
    fx.engine().Frame(1.0 / 60);  // the canvas follows its camera on the next update
    View* dot = fx.root()->CreateChild("Dot");
    dot->AddComponent<Image>()->SetColor(Color(1, 0, 0));
    dot->SetSizeDelta({40, 40});
    dot->SetPosition({1000, 1000});
    ImageRGBA img = fx.Frame();
    EXPECT_TRUE(Near(ds::test::PixelAt(img, 135, 240), kRed));
    // The canvas covers the camera's view whatever its zoom, so 40 canvas units stay 10 pixels.
    EXPECT_TRUE(Near(ds::test::PixelAt(img, 135 + 3, 240), kRed));
    EXPECT_TRUE(Near(ds::test::PixelAt(img, 135 + 7, 240), {0, 0, 0, 255}));
    // The canvas stays in front of its camera: moving the camera carries the canvas along, while
    // a fixed world point slides the other way (40 units at 0.5 pixel per unit).
    camView->SetAnchoredPosition({1000 + 40, 1000});
    fx.engine().Frame(1.0 / 60);
    img = fx.Frame();
    EXPECT_TRUE(Near(ds::test::PixelAt(img, 135, 240), kRed));
    EXPECT_NEAR(dot->position().x, 1040, 1e-3f);
    Vec2 sp = fx.canvas()->CanvasToScreen({1000, 1000});
    EXPECT_NEAR(sp.x, 135 - 20, 1e-3f);
    EXPECT_NEAR(sp.y, 240, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(DrawPaths, RenderTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "RectCopies" : "Geometry"; });

// ---- the atlas registry ------------------------------------------------------------------------

class SpritesTest : public ::testing::Test {
  public:
    void SetUp() override {
        saved_ = Resources::assetsDir();
        dir_ =
            std::filesystem::temp_directory_path() / ("ds_sprites_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_ / "atlas");
        Resources::SetAssetsDir(dir_.string());
        Sprites::Reset();
    }
    void TearDown() override {
        Sprites::Reset();
        Resources::SetAssetsDir(saved_);
        std::filesystem::remove_all(dir_);
    }
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(dir_ / "atlas" / name) << text;
    }
    void WritePage(const std::string& name, int w, int h) {
        ASSERT_TRUE(
            Png::Save(Picture(w, h,
                              [](int x, int) {
                                  return x < 8 ? Rgba{255, 0, 0, 255} : Rgba{0, 0, 255, 255};
                              }),
                      (dir_ / "atlas" / name).string()));
    }
    static std::string Index(const std::string& page) {
        return R"({"scale":1.0,"pages":[")" + page + R"("],"pageSizes":[{"w":16,"h":8}],"sprites":[
 {"name":"left","page":0,"rect":{"x":0,"y":0,"w":8,"h":8},"pivot":{"x":0.5,"y":0.5},"size":{"w":8,"h":8},
  "offset":{"x":0,"y":0},"trimmedSize":{"w":8,"h":8},"border":{"l":2,"b":2,"r":2,"t":2}},
 {"name":"sub/right","page":0,"rect":{"x":8,"y":0,"w":8,"h":8},"pivot":{"x":0,"y":1},"size":{"w":16,"h":8},
  "offset":{"x":8,"y":0},"trimmedSize":{"w":8,"h":8},"border":{"l":0,"b":0,"r":0,"t":0}}]})";
    }
    std::string saved_;
    std::filesystem::path dir_;
};

TEST_F(SpritesTest, LoadsIndexesAndUploadsPagesOnFirstDraw) {
    WritePage("ui_0.png", 16, 8);
    Write("ui.json", Index("ui_0.png"));
    std::string err;
    ASSERT_TRUE(Sprites::LoadIndexes(&err)) << err;
    const Sprite* right = Sprites::Get("ui/sub/right");
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(right->rectPx, (Rect{8, 0, 8, 8}));
    EXPECT_EQ(right->size, (Vec2{16, 8}));
    EXPECT_EQ(right->trim, (Rect{8, 0, 8, 8}));
    EXPECT_EQ(right->pivot, (Vec2{0, 1}));
    EXPECT_TRUE(Sprites::Get("ui/left")->hasBorder());
    EXPECT_EQ(Sprites::Names("ui/sub/"), std::vector<std::string>{"ui/sub/right"});
    EXPECT_EQ(Sprites::Get("ui/nope"), nullptr);

    size_t before = Sprites::LoadedBytes();
    {
        ds::test::RenderFixture fx;
        View* v = fx.AddView({0, 0, 400, 400});
        v->AddComponent<Image>()->SetSprite("ui/left");
        fx.Frame();
        EXPECT_EQ(Sprites::LoadedBytes(), before + 16 * 8 * 4);
        Rgba p = fx.At(fx.Frame(), {200, 200});
        EXPECT_TRUE(Near(p, kRed)) << ToString(p);
    }
    EXPECT_EQ(Sprites::LoadedBytes(), before);  // the renderer took its uploads with it
}

// Pages decoded ahead on the worker thread draw exactly as pages decoded at their first draw,
// whether that draw comes before their upload, halfway through its bands or after it; once a page
// is drawn or up, nothing is left waiting. A page that turns out unreadable fails once, by name.
TEST_F(SpritesTest, PagesDecodedAheadDrawLikePagesDecodedAtFirstDraw) {
    struct Case {
        const char* name;
        int bands;  // UploadAhead calls of one band each before the draw (-1: until all is up)
        bool broken;
    } cases[] = {{"drawn before its upload", 0, false},
                 {"drawn halfway through its upload", 2, false},
                 {"drawn once up", -1, false},
                 {"unreadable page", -1, true}};
    constexpr int kH = 256;  // four bands of rows
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sprites::Reset();
        WritePage("ui_0.png", 16, kH);
        if (c.broken) std::filesystem::resize_file(dir_ / "atlas" / "ui_0.png", 60);
        Write("ui.json",
              R"({"scale":1.0,"pages":["ui_0.png"],"pageSizes":[{"w":16,"h":256}],"sprites":[
 {"name":"whole","page":0,"rect":{"x":0,"y":0,"w":16,"h":256},"pivot":{"x":0.5,"y":0.5},"size":{"w":16,"h":256},
  "offset":{"x":0,"y":0},"trimmedSize":{"w":16,"h":256},"border":{"l":0,"b":0,"r":0,"t":0}}]})");
        std::string err;
        ASSERT_TRUE(Sprites::LoadIndexes(&err)) << err;
        std::vector<std::string> errors;
        Log::SetSink([&](Log::Level l, const std::string& m) {
            if (l == Log::Level::Error) errors.push_back(m);
        });
        {
            ds::test::RenderFixture fx;
            size_t before = Sprites::LoadedBytes();
            Sprites::DecodeAhead("ui");
            EXPECT_TRUE(Texture::LoadingAhead());
            if (c.bands != 0) {
                for (int i = 0; i < 2000 && PageDecoder::Outstanding() > 0; ++i)
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            if (c.bands > 0) {
                for (int i = 0; i < c.bands; ++i) EXPECT_TRUE(fx.renderer().UploadAhead(0));
                EXPECT_EQ(Sprites::LoadedBytes(), before);  // not up until its last band
            } else if (c.bands < 0) {
                EXPECT_FALSE(fx.renderer().UploadAhead(1.0));
                EXPECT_EQ(Sprites::LoadedBytes(), before + (c.broken ? 0 : 16 * kH * 4));
            }
            View* v = fx.AddView({0, 0, 1080, 1920});
            v->AddComponent<Image>()->SetSprite("ui/whole");
            ds::ImageRGBA shot = fx.Frame();
            EXPECT_FALSE(fx.renderer().UploadAhead(1.0));
            EXPECT_FALSE(Texture::LoadingAhead());
            if (c.broken) {
                ASSERT_EQ(errors.size(), 1u);
                EXPECT_NE(errors[0].find("ui_0.png"), std::string::npos) << errors[0];
                EXPECT_EQ(Sprites::LoadedBytes(), before);
            } else {
                EXPECT_TRUE(errors.empty());
                EXPECT_EQ(Sprites::LoadedBytes(), before + 16 * kH * 4);
                // The page's left half is red, its right half blue, top to bottom.
                for (float y : {40.0f, 960.0f, 1880.0f}) {
                    EXPECT_TRUE(Near(fx.At(shot, {200, y}), kRed)) << y;
                    EXPECT_TRUE(Near(fx.At(shot, {880, y}), kBlue)) << y;
                }
            }
        }
        Log::SetSink({});
    }
}

// Textures that go away while their pages are queued or being decoded take their jobs with them
// (the sanitizer run checks nothing is left behind or touched after it is freed).
TEST_F(SpritesTest, ForgettingPagesWhileTheyDecodeIsSafe) {
    for (int i = 0; i < 4; ++i) WritePage("p" + std::to_string(i) + ".png", 512, 512);
    Write("ui.json", R"({"scale":1.0,"pages":["p0.png","p1.png","p2.png","p3.png"],"sprites":[]})");
    for (int round = 0; round < 3; ++round) {
        std::string err;
        ASSERT_TRUE(Sprites::LoadIndexes(&err)) << err;
        Sprites::DecodeAhead("ui");
        if (round > 0) std::this_thread::sleep_for(std::chrono::milliseconds(round * 5));
        Sprites::Reset();
        EXPECT_FALSE(Texture::LoadingAhead());
        EXPECT_EQ(PageDecoder::Outstanding(), 0);
    }
}

TEST_F(SpritesTest, BrokenAtlasesFailWithTheFileNamed) {
    struct Case {
        const char* name;
        std::function<void(SpritesTest&)> make;
        const char* mention;
    } cases[] = {
        {"missing page", [](SpritesTest& t) { t.Write("ui.json", Index("ui_9.png")); }, "ui_9.png"},
        {"page not a PNG",
         [](SpritesTest& t) {
             t.Write("ui_0.png", "not a picture");
             t.Write("ui.json", Index("ui_0.png"));
         },
         "ui_0.png"},
        {"index not JSON", [](SpritesTest& t) { t.Write("ui.json", "{oops"); }, "ui.json"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(dir_ / "atlas");
        std::filesystem::create_directories(dir_ / "atlas");
        c.make(*this);
        std::string err;
        EXPECT_FALSE(Sprites::LoadIndexes(&err));
        EXPECT_NE(err.find(c.mention), std::string::npos) << err;
    }
}

// Rotated pictures on the software renderer go through its rotating copy: turned the right way,
// mirrored when asked, and a picture popping in from near-zero scale draws nothing (SDL's
// triangle filler read past the texture for such quads).
TEST_F(SpritesTest, RotatedPicturesTurnTheRightWayAndTinyOnesAreSkipped) {
    WritePage("ui_0.png", 16, 8);
    Write("ui.json", R"({"scale":1.0,"pages":["ui_0.png"],"pageSizes":[{"w":16,"h":8}],"sprites":[
 {"name":"whole","page":0,"rect":{"x":0,"y":0,"w":16,"h":8},"pivot":{"x":0.5,"y":0.5},"size":{"w":16,"h":8},
  "offset":{"x":0,"y":0},"trimmedSize":{"w":16,"h":8},"border":{"l":0,"b":0,"r":0,"t":0}}]})");
    std::string err;
    ASSERT_TRUE(Sprites::LoadIndexes(&err)) << err;
    struct Case {
        float degrees;
        bool mirrored;
        Vec2 redAt, blueAt;  // offsets from the picture's centre, canvas units
    } cases[] = {{90, false, {0, -200}, {0, 200}},
                 {90, true, {0, 200}, {0, -200}},
                 {-90, false, {0, 200}, {0, -200}},
                 {180, false, {200, 0}, {-200, 0}}};
    for (const Case& c : cases) {
        ds::test::RenderFixture fx;
        View* v = fx.AddView({140, 760, 800, 400});
        v->Place({0.5f, 0.5f}, {0, 0}, {800, 400});  // turns about the screen's centre
        auto* img = v->AddComponent<Image>();
        img->SetSprite("ui/whole");
        img->SetFlipX(c.mirrored);
        v->SetLocalRotation(c.degrees);
        ds::ImageRGBA shot = fx.Frame();
        Vec2 centre{540, 960};
        EXPECT_TRUE(Near(fx.At(shot, centre + c.redAt), kRed))
            << c.degrees << " " << c.mirrored << " " << ToString(fx.At(shot, centre + c.redAt))
            << ToString(fx.At(shot, centre + c.blueAt))
            << ToString(fx.At(shot, centre + Vec2{200, 0}))
            << ToString(fx.At(shot, centre + Vec2{-200, 0}));
        EXPECT_TRUE(Near(fx.At(shot, centre + c.blueAt), kBlue)) << c.degrees << " " << c.mirrored;
        v->SetLocalScale(1e-5f);
        shot = fx.Frame();
        EXPECT_EQ(fx.At(shot, centre + c.redAt).a, 255);  // the background only
        EXPECT_FALSE(Near(fx.At(shot, centre + c.redAt), kRed));
    }
}
