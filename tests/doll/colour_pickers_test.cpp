// The hair colour strip and the RGB popup, built as the game builds them, in live scenes of the
// indices that decide the popup's role: values shown 0..255, sliders, the live hair preview,
// the starting colour of each role, confirm going to that role's target only, the strip's
// selection and its mark following the doll.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "doll/ColorPickerHooks.h"
#include "doll/ColourPickerViews.h"
#include "doll/DollContent.h"
#include "doll/DollPrefabs.h"
#include "doll/KZ_CharacterImage.h"
#include "doll/KZ_HairColorPicker.h"
#include "doll/KZ_PanelRGB.h"
#include "platform/core/Engine.h"
#include "platform/device/Device.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/FakeAnalyticsService.h"
#include "platform/services/GameServices.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "support/FixedScreen.h"

namespace {

using Role = KZ_PanelRGB::Role;

bool Near(ds::Color a, ds::Color b, float tol = 1e-4f) {
    return std::fabs(a.r - b.r) <= tol && std::fabs(a.g - b.g) <= tol &&
           std::fabs(a.b - b.b) <= tol && std::fabs(a.a - b.a) <= tol;
}

std::string Str(ds::Color c) {
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
           std::to_string(c.a) + ")";
}

// A live scene of a chosen index with a canvas and an event system on a 1080 × 1920 screen, the
// shipped doll content, fake analytics and hooks that record what the pickers hand over.
class ColourPickers : public ::testing::Test {
  protected:
    void SetUp() override {
        savedProfile_ = ds::Screen::profile();
        ds::Screen::SetProfile(ds::test::FixedScreen(1080, 1920, 160));
        ds::Input::Reset();
        std::string err;
        ASSERT_TRUE(DollContent::Load(&err)) << err;
        analytics = std::make_shared<ds::FakeAnalyticsService>();
        ds::GameServices::Get().analytics = analytics;
        ColorPickerHooks::Reset();
        ColorPickerHooks& h = ColorPickerHooks::Get();
        h.changeHairColor = [this](ds::Color c) { applied.push_back({"hair", c}); };
        h.setHasChangeData = [this] { ++changed; };
        h.changeBackgroundColor = [this](ds::Color c) { applied.push_back({"background", c}); };
        h.changeBrushColor = [this](ds::Color c) { applied.push_back({"brush", c}); };
        h.showHairRGB = [this] { ++rgbShown; };
    }
    void TearDown() override {
        ColorPickerHooks::Reset();
        ds::GameServices::ResetToSandbox();
        ds::Input::Reset();
        ds::Screen::SetProfile(savedProfile_);
    }

    void LoadScene(int index) {
        engine.scenes().Register(index, "scene" + std::to_string(index), [this](ds::Scene& s) {
            canvas = s.CreateRoot("Canvas");
            canvas->AddComponent<ds::Canvas>();
            s.CreateRoot("EventSystem")->AddComponent<ds::EventSystem>();
        });
        engine.scenes().LoadSceneNow(index);
        ds::Input::BeginFrame();
    }
    void Run(int frames = 3) {
        for (int i = 0; i < frames; ++i) {
            engine.Frame(1.0 / 60);
            ds::Input::BeginFrame();
        }
    }
    void Tap(ds::Vec2 p) {
        ds::Input::PointerDown(0, p);
        Run(1);
        ds::Input::PointerUp(0, p);
        Run(1);
    }
    // The doll of the doll maker, drawn with `items` and a hair tint, handed to the hooks.
    KZ_CharacterImage* MakeDoll(KZ_ItemArray items, ds::Color hair) {
        KZ_CharacterImage* doll = DollPrefabs::BuildCharacterImage(canvas, *DollContent::Get());
        doll->UpdateSkinWithData(items, hair);
        ColorPickerHooks::Get().hairImage = [ref = ds::Ref<KZ_CharacterImage>(doll)] {
            return ref.get();
        };
        return doll;
    }
    KZ_PanelRGB* OpenPanel() {
        KZ_PanelRGB* panel = ColourPickerViews::BuildPanelRGB(canvas);
        panel->view()->SetActive(true);
        Run();
        return panel;
    }
    static std::vector<std::string> Shown(const KZ_PanelRGB* p) {
        return {p->textValueR->text(), p->textValueG->text(), p->textValueB->text()};
    }

    struct Applied {
        std::string target;
        ds::Color colour;
    };
    ds::Engine engine;
    ds::View* canvas = nullptr;
    std::shared_ptr<ds::FakeAnalyticsService> analytics;
    std::vector<Applied> applied;
    int changed = 0, rgbShown = 0;

  private:
    ds::DeviceProfile savedProfile_;
};

TEST(ColourChannels, ShownValuesTruncateAndEveryByteRoundTrips) {
    struct Case {
        float channel;
        int shown;
    } cases[] = {{0, 0},        {1, 255},   {0.5f, 127}, {0.25f, 63},
                 {0.999f, 254}, {-0.3f, 0}, {1.7f, 255}};
    for (const Case& c : cases)
        EXPECT_EQ(KZ_PanelRGB::ChannelToByte(c.channel), c.shown) << c.channel;
    // A colour written as bytes (the art's palette, an 8-bit picker) reads back as those bytes.
    for (int b = 0; b < 256; ++b) EXPECT_EQ(KZ_PanelRGB::ChannelToByte(b / 255.0f), b) << b;
}

TEST_F(ColourPickers, EachSceneGivesItsRoleAndConfirmGoesToThatTargetOnly) {
    struct Case {
        int scene;
        Role role;
        const char* shownEvent;
        const char* target;
        const char* applyEvent;
        bool hairShown;
    } cases[] = {
        {2, Role::Hair, "popup_show_rgb_hair", "hair", "apply_rgb_color_hair", true},
        {5, Role::Hair, "popup_show_rgb_hair", "hair", "apply_rgb_color_hair", true},
        {3, Role::Background, "popup_show_rgb_background", "background",
         "apply_rgb_color_background", false},
        {4, Role::Brush, "popup_show_rgb_paint", "brush", "apply_rgb_color_paint", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("scene " + std::to_string(c.scene));
        applied.clear();
        changed = 0;
        analytics->events.clear();
        LoadScene(c.scene);
        ColorPickerHooks::Get().selectedPictureBackground = [] {
            return ds::Color{0.2f, 0.4f, 0.6f, 1};
        };
        if (c.hairShown) MakeDoll(KZ_DefaultItemIds(), ds::Color{0.9f, 0.3f, 0.1f, 1});

        KZ_PanelRGB* panel = OpenPanel();
        EXPECT_EQ(panel->role(), c.role);
        EXPECT_EQ(panel->isHairColor, c.hairShown);
        EXPECT_EQ(panel->hairPreview->activeSelf(), c.hairShown);
        EXPECT_EQ(panel->swatchPreview->activeSelf(), !c.hairShown);
        EXPECT_EQ(analytics->Names(), std::vector<std::string>{c.shownEvent});

        panel->sliderB->SetValue(1.0f);
        panel->OnYesTapped();
        ASSERT_EQ(applied.size(), 1u);
        EXPECT_EQ(applied[0].target, c.target);
        ds::Color want = c.hairShown ? ds::Color{0.9f, 0.3f, 1, 1} : ds::Color{0.2f, 0.4f, 1, 1};
        EXPECT_TRUE(Near(applied[0].colour, want)) << Str(applied[0].colour);
        EXPECT_EQ(changed, c.hairShown ? 1 : 0);  // only the doll is marked as changed
        EXPECT_EQ(analytics->Count(c.applyEvent), 1);
        EXPECT_TRUE(panel->view()->activeSelf());  // the popup does not close itself
    }
}

TEST_F(ColourPickers, HairPreviewCopiesTheDollsHairAndFollowsOneSlider) {
    LoadScene(2);
    KZ_ItemArray items = KZ_DefaultItemIds();
    items[static_cast<int>(KZ_CharacterItemType::fronthair)] = 1;
    items[static_cast<int>(KZ_CharacterItemType::backhair)] = 0;
    KZ_CharacterImage* doll = MakeDoll(items, ds::Color{1, 0.5f, 0, 1});
    KZ_PanelRGB* panel = OpenPanel();

    EXPECT_EQ(Shown(panel), (std::vector<std::string>{"255", "127", "0"}));
    EXPECT_FLOAT_EQ(panel->sliderR->value(), 1);
    EXPECT_FLOAT_EQ(panel->sliderG->value(), 0.5f);
    EXPECT_FLOAT_EQ(panel->sliderB->value(), 0);
    const ds::Image* dollFront = doll->listDecoreObjects[1].get();
    const ds::Image* dollBack = doll->listDecoreObjects[2].get();
    EXPECT_EQ(panel->frontHair->sprite(), dollFront->sprite());
    EXPECT_EQ(panel->backHair->sprite(), dollBack->sprite());
    EXPECT_TRUE(panel->backHair->view()->activeSelf());
    EXPECT_TRUE(Near(panel->frontHair->color(), {1, 0.5f, 0, 1}));

    panel->sliderG->SetValue(0.25f);  // as a drag would
    EXPECT_EQ(Shown(panel), (std::vector<std::string>{"255", "63", "0"}));
    EXPECT_TRUE(Near(panel->currentColor, {1, 0.25f, 0, 1})) << Str(panel->currentColor);
    for (const ds::Image* preview : {panel->frontHair.get(), panel->backHair.get()})
        EXPECT_TRUE(Near(preview->color(), {1, 0.25f, 0, 1})) << Str(preview->color());
    EXPECT_TRUE(Near(doll->GetHairColor(), {1, 0.5f, 0, 1}));  // the doll waits for confirm
    EXPECT_TRUE(applied.empty());

    // A doll without back hair: the copy is hidden, not left showing the last picture.
    panel->view()->SetActive(false);
    items[static_cast<int>(KZ_CharacterItemType::backhair)] = -1;
    doll->UpdateSkinWithData(items, ds::Color{0.2f, 0.2f, 0.2f, 1});
    panel->view()->SetActive(true);
    Run();
    EXPECT_FALSE(panel->backHair->view()->activeSelf());
    EXPECT_TRUE(panel->frontHair->view()->activeSelf());
    EXPECT_EQ(Shown(panel), (std::vector<std::string>{"51", "51", "51"}));
}

TEST_F(ColourPickers, BrushAndBackgroundStartFromThePicturesBackground) {
    for (int scene : {3, 4}) {
        SCOPED_TRACE("scene " + std::to_string(scene));
        LoadScene(scene);
        ColorPickerHooks::Get().selectedPictureBackground = [] {
            return ds::Color{0.2f, 0.4f, 0.6f, 1};
        };
        KZ_PanelRGB* panel = OpenPanel();
        EXPECT_EQ(Shown(panel), (std::vector<std::string>{"51", "102", "153"}));
        EXPECT_TRUE(Near(panel->imgBackgroundPreview->color(), {0.2f, 0.4f, 0.6f, 1}));
        panel->sliderR->SetValue(1);
        EXPECT_TRUE(Near(panel->imgBackgroundPreview->color(), {1, 0.4f, 0.6f, 1}));
        // Shown again: back to the picture's colour, whatever was left on the sliders.
        panel->view()->SetActive(false);
        panel->view()->SetActive(true);
        Run();
        EXPECT_EQ(Shown(panel), (std::vector<std::string>{"51", "102", "153"}));
    }
}

TEST_F(ColourPickers, DraggingASliderChangesOnlyItsChannel) {
    LoadScene(3);
    ColorPickerHooks::Get().selectedPictureBackground = [] {
        return ds::Color{0.2f, 0.4f, 0.6f, 1};
    };
    KZ_PanelRGB* panel = OpenPanel();
    ds::View* track = panel->sliderG->view();
    ds::Rect r = track->WorldRect();
    // The track's far left end: the value goes to 0 and only green changes.
    ds::Vec2 at{r.x + 2, r.y + r.h / 2};
    ds::Input::PointerDown(0, at);
    Run(1);
    ds::Input::PointerUp(0, at);
    Run(1);
    EXPECT_EQ(Shown(panel), (std::vector<std::string>{"51", "0", "153"}));
    EXPECT_TRUE(Near(panel->currentColor, {0.2f, 0, 0.6f, 1})) << Str(panel->currentColor);
}

TEST_F(ColourPickers, StripSelectionSetsTheColourAndTheMarkFollowsTheDoll) {
    LoadScene(2);
    const std::vector<ds::Color>& palette = DollContent::Get()->lookHints.suggestedHairColors;
    ASSERT_GE(palette.size(), 12u);
    KZ_CharacterImage* doll = MakeDoll(KZ_DefaultItemIds(), palette[0]);
    // The hooks of the doll maker: tint the doll (the undo step is the doll maker's own).
    ColorPickerHooks::Get().changeHairColor = [this, doll](ds::Color c) {
        applied.push_back({"hair", c});
        doll->ChangeHairColor(c);
    };
    KZ_HairColorPicker* strip = ColourPickerViews::BuildHairColorStrip(canvas, palette);
    Run();
    ASSERT_EQ(strip->listSelectedMarks.size(), palette.size());
    auto marked = [&] {
        std::vector<int> on;
        for (size_t i = 0; i < strip->listSelectedMarks.size(); ++i)
            if (strip->listSelectedMarks[i]->activeSelf()) on.push_back(static_cast<int>(i));
        return on;
    };
    EXPECT_EQ(marked(), std::vector<int>{0});  // the doll's white hair is the first swatch

    // A real tap on the second swatch.
    Tap(strip->view()->FindDeep("Color_1")->position());
    ASSERT_EQ(applied.size(), 1u);
    EXPECT_TRUE(Near(applied[0].colour, palette[1]));
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(marked(), std::vector<int>{1});

    strip->OnColorTapped(7);
    EXPECT_TRUE(Near(doll->GetHairColor(), palette[7]));
    Run();
    EXPECT_EQ(marked(), std::vector<int>{7});

    // Beyond the list: nothing changes.
    for (int bad : {static_cast<int>(palette.size()), -1, 99}) strip->OnColorTapped(bad);
    EXPECT_EQ(applied.size(), 2u);
    EXPECT_EQ(changed, 2);
    EXPECT_EQ(marked(), std::vector<int>{7});

    // The doll changes by other ways (undo, the sliders): the mark follows, or goes away.
    doll->ChangeHairColor(palette[4]);
    Run();
    EXPECT_EQ(marked(), std::vector<int>{4});
    doll->ChangeHairColor({0.123f, 0.456f, 0.789f, 1});
    Run();
    EXPECT_TRUE(marked().empty());
    EXPECT_EQ(strip->selectedIndex(), -1);

    Tap(strip->view()->FindDeep("RGBButton")->position());
    EXPECT_EQ(rgbShown, 1);
}

}  // namespace
