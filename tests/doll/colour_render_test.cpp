// The colour pickers drawn headless at the reference size, written next to the test programs as
// colour_strip.png, colour_rgb_hair.png and colour_rgb_background.png for a look, with probes
// of what must show: each swatch in its own colour, the tick on the chosen one, the tinted hair
// in the preview and the swatch of the background role.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "doll/ColorPickerHooks.h"
#include "doll/ColourPickerViews.h"
#include "doll/DollContent.h"
#include "doll/DollPrefabs.h"
#include "doll/KZ_CharacterImage.h"
#include "doll/KZ_HairColorPicker.h"
#include "doll/KZ_PanelRGB.h"
#include "platform/render/Png.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "support/RenderFixture.h"

namespace {

using ds::test::Near;
using ds::test::Rgba;
using ds::test::ToRgba;
using ds::test::ToString;

// The pixel under a canvas point of a 1080 × 1920 shot (one canvas unit per pixel, y up).
Rgba At(const ds::ImageRGBA& img, ds::Vec2 p) {
    return ds::test::PixelAt(img, static_cast<int>(std::floor(p.x)),
                             static_cast<int>(std::floor(1920 - p.y)));
}

class ColourRender : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string err;
        ASSERT_TRUE(DollContent::Load(&err)) << err;
        ColorPickerHooks::Reset();
    }
    void TearDown() override { ColorPickerHooks::Reset(); }

    // Switches the fixture to a scene of `index` (the pickers take their role from it) with a
    // cream page; returns its canvas.
    ds::View* Scene(ds::test::RenderFixture& f, int index) {
        ds::View* canvas = nullptr;
        f.engine().scenes().Register(index, "s", [&](ds::Scene& s) {
            canvas = s.CreateRoot("Canvas");
            canvas->AddComponent<ds::Canvas>();
        });
        f.engine().scenes().LoadSceneNow(index);
        ds::View* page = canvas->CreateChild("Page");
        page->StretchToParent();
        page->AddComponent<ds::Image>()->SetColor(ds::Color::Hex(0xFFF6EC));
        return canvas;
    }
    KZ_CharacterImage* Doll(ds::View* canvas, ds::Color hair) {
        KZ_CharacterImage* doll = DollPrefabs::BuildCharacterImage(canvas, *DollContent::Get());
        KZ_ItemArray items = KZ_DefaultItemIds();
        items[1] = 1;  // long straight front hair
        items[2] = 0;
        doll->UpdateSkinWithData(items, hair);
        ColorPickerHooks::Get().hairImage = [ref = ds::Ref<KZ_CharacterImage>(doll)] {
            return ref.get();
        };
        return doll;
    }
    static void Save(const ds::ImageRGBA& img, const char* name) {
        std::string err;
        EXPECT_TRUE(ds::Png::Save(img, std::string(DS_TEST_BINARY_DIR) + "/" + name, &err)) << err;
    }
    static ds::ImageRGBA Settle(ds::test::RenderFixture& f) {
        for (int i = 0; i < 40; ++i) f.engine().Frame(1.0 / 60.0);
        return f.Frame();
    }
};

TEST_F(ColourRender, HairStripBesideTheDoll) {
    ds::test::RenderFixture f(1080, 1920);
    ds::View* canvas = Scene(f, 2);
    const auto& palette = DollContent::Get()->lookHints.suggestedHairColors;
    KZ_CharacterImage* doll = Doll(canvas, palette[3]);
    doll->view()->Place({0.5f, 0.5f}, {120, 120}, {DollPrefabs::kWidth, DollPrefabs::kHeight});
    doll->view()->SetLocalScale(0.78f);
    KZ_HairColorPicker* strip = ColourPickerViews::BuildHairColorStrip(canvas, palette);
    strip->view()->SetAnchoredPosition({-540 + 48 + 80, 120});
    ds::ImageRGBA img = Settle(f);
    Save(img, "colour_strip.png");

    EXPECT_EQ(strip->selectedIndex(), 3);
    for (int i : {0, 1, 2, 4, 5}) {
        ds::Vec2 centre = strip->view()->FindDeep("Color_" + std::to_string(i))->position();
        EXPECT_TRUE(Near(At(img, centre), ToRgba(palette[i]), 3))
            << i << " " << ToString(At(img, centre));
    }
    // The chosen swatch: still its colour in the middle, ringed in hot pink.
    ds::Vec2 chosen = strip->view()->FindDeep("Color_3")->position();
    EXPECT_TRUE(Near(At(img, chosen), ToRgba(palette[3]), 3));
    EXPECT_TRUE(Near(At(img, chosen + ds::Vec2{0, 55}), ToRgba(ds::Color::Hex(0xFF5FA2)), 24))
        << ToString(At(img, chosen + ds::Vec2{0, 55}));
}

TEST_F(ColourRender, RgbPopupForHairAndForABackground) {
    {
        ds::test::RenderFixture f(1080, 1920);
        ds::View* canvas = Scene(f, 2);
        KZ_CharacterImage* doll = Doll(canvas, ds::Color{1, 0.5f, 0, 1});
        doll->view()->SetLocalScale(0.8f);
        KZ_PanelRGB* panel = ColourPickerViews::BuildPanelRGB(canvas);
        panel->view()->SetActive(true);
        Settle(f);
        panel->sliderB->SetValue(0.6f);  // a live change the preview must show
        ds::ImageRGBA img = Settle(f);
        Save(img, "colour_rgb_hair.png");
        EXPECT_EQ(panel->textValueB->text(), "153");
        // The middle of the preview is the back hair, tinted (1, 0.5, 0.6) over its pale paint.
        Rgba hair = At(img, panel->hairPreview->WorldRect().center());
        EXPECT_GT(hair.r, 200) << ToString(hair);
        EXPECT_LT(hair.g, 140) << ToString(hair);
        EXPECT_GT(hair.b, hair.g) << ToString(hair);
        EXPECT_TRUE(panel->frontHair->view()->activeInHierarchy());
        EXPECT_EQ(panel->textTitle->text(), "HAIR COLOR");
    }
    {
        ds::test::RenderFixture f(1080, 1920);
        ds::View* canvas = Scene(f, 3);
        ColorPickerHooks::Get().selectedPictureBackground = [] { return ds::Color::Hex(0x9FC8FF); };
        KZ_PanelRGB* panel = ColourPickerViews::BuildPanelRGB(canvas);
        panel->view()->SetActive(true);
        ds::ImageRGBA img = Settle(f);
        Save(img, "colour_rgb_background.png");
        ds::Vec2 swatch = panel->imgBackgroundPreview->view()->position();
        EXPECT_TRUE(Near(At(img, swatch), ToRgba(ds::Color::Hex(0x9FC8FF)), 3))
            << ToString(At(img, swatch));
        EXPECT_EQ(panel->textTitle->text(), "BACKGROUND");
    }
}

}  // namespace
