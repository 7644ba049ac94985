// The popup kit: a standard popup drawn headless (the picture is written next to the test
// program as popup_kit.png for a look), its close button, and one click sound per tap however
// often a popup from a template is opened.
#include <string>

#include "platform/core/Time.h"
#include "platform/core/View.h"
#include "platform/device/Device.h"
#include "platform/render/Png.h"
#include "platform/scene/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "popup_fixture.h"
#include "support/RenderFixture.h"
#include "ui/popup/KZ_PopupCache.h"
#include "ui/popup/PopupKit.h"

using popup_test::PopupFixture;

namespace {

ds::Color Blend(ds::Color under, ds::Color over, float alpha) {
    return ds::Color::Lerp(under, over, alpha).WithAlpha(1);
}

// The confirmation every screen would build: title, question, two buttons, close button.
PopupKit::PopupViews BuildSample(ds::View* parent) {
    ds::View* root = parent->CreateChild("PopupSample");
    PopupKit::PopupViews p =
        PopupKit::BuildPopup(root, {.title = "SAVE PHOTO", .panelSize = {880, 760}});
    ds::Image* badge = PopupKit::BuildImage(p.body, "Badge", "ui/circle", ds::Color::Hex(0xFFD3E6));
    badge->view()->Place({0.5f, 1}, {0, -16}, {184, 184});
    ds::Image* icon = PopupKit::BuildImage(badge->view(), "Icon", "ui/icon_camera");
    icon->view()->Place({0.5f, 0.5f}, {0, 0}, {112, 112});
    ds::Text* question =
        PopupKit::BuildText(p.body, "Question", "Save this picture to your photos?");
    question->view()->Place({0.5f, 0}, {0, 200}, {760, 120});
    ds::Button* yes = PopupKit::BuildButton(p.body, "YesButton", "Yes");
    yes->view()->Place({0.5f, 0}, {-190, 24}, {340, 128});
    ds::Button* no = PopupKit::BuildButton(p.body, "NoButton", "No", "ui/button_lavender");
    no->view()->Place({0.5f, 0}, {190, 24}, {340, 128});
    return p;
}

TEST(PopupKitRender, DrawsAFinishedStandardPopup) {
    ds::test::RenderFixture f(1080, 1920);
    const ds::Color cream = ds::Color::Hex(0xFFF6EC);
    f.AddRect({0, 0, 1080, 1920}, cream, nullptr, "Page");
    f.AddRect({0, 0, 1080, 700}, ds::Color::Hex(0xFFD3E6), nullptr, "Band");
    PopupKit::PopupViews p = BuildSample(f.root());
    EXPECT_FALSE(p.root->activeSelf());  // built closed

    p.root->SetActive(true);
    for (int i = 0; i < 40; ++i) f.engine().Frame(1.0 / 60.0);
    ds::ImageRGBA img = f.Frame();
    ASSERT_TRUE(img.Valid());
    std::string err;
    EXPECT_TRUE(ds::Png::Save(img, std::string(DS_TEST_BINARY_DIR) + "/popup_kit.png", &err))
        << err;

    using ds::test::Near;
    using ds::test::ToRgba;
    // The page behind is dimmed with plum-black at 0.9.
    const ds::Color dim = ds::Color::Hex(PopupKit::kDim);
    EXPECT_TRUE(Near(f.At(img, {30, 1890}), ToRgba(Blend(cream, dim, 0.9f)), 4))
        << ds::test::ToString(f.At(img, {30, 1890}));
    // The panel (880 × 760 around the centre) is white beside the badge.
    EXPECT_TRUE(Near(f.At(img, {300, 1120}), ToRgba(ds::Color::White()), 4))
        << ds::test::ToString(f.At(img, {300, 1120}));
    // The ribbon across the top: its folded tail in the darker pink, left of the band.
    ds::Vec2 tail = p.ribbon->position() + ds::Vec2{-p.ribbon->size().x / 2 + 50, -20};
    EXPECT_TRUE(Near(f.At(img, tail), ToRgba(ds::Color::Hex(0xE8488C)), 8))
        << ds::test::ToString(f.At(img, tail));
    // The close button sits on the top right corner: white face, plum cross in its middle.
    ds::Vec2 close = p.closeButton->view()->position();
    EXPECT_GT(close.x, 540 + 440 - 100);
    EXPECT_GT(close.y, 960 + 380 - 100);
    EXPECT_TRUE(Near(f.At(img, close + ds::Vec2{45, -20}), ToRgba(ds::Color::White()), 4))
        << ds::test::ToString(f.At(img, close + ds::Vec2{45, -20}));
    EXPECT_TRUE(
        Near(f.At(img, close + ds::Vec2{0, 3}), ToRgba(ds::Color::Hex(PopupKit::kPlum)), 40))
        << ds::test::ToString(f.At(img, close + ds::Vec2{0, 3}));
}

// A popup as tall as the gallery's preview fits every screen once shown: on a tall phone it keeps
// its size; on a tablet's short canvas, and under a notch, the panel with its ribbon shrinks into
// the safe area, centred there, and the show animation ends at that size.
TEST(PopupKitRender, APanelTallerThanTheScreenShrinksIntoTheSafeArea) {
    struct Case {
        const char* device;
        int w, h;
        float safeBottom, safeTop;  // pixels from the bottom
        bool shrinks;
    } cases[] = {{"phone", 1080, 2340, 0, 2340, false},
                 {"tablet", 1536, 2048, 0, 2048, true},
                 {"notch, short", 1080, 1800, 40, 1680, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device);
        ds::test::RenderFixture f(c.w, c.h);
        ds::DeviceProfile profile = ds::Screen::profile();
        profile.safeArea = {0, c.safeBottom, static_cast<float>(c.w), c.safeTop - c.safeBottom};
        ds::Screen::SetProfile(profile);
        ds::View* root = f.root()->CreateChild("PopupTall");
        PopupKit::PopupViews p =
            PopupKit::BuildPopup(root, {.title = "MY PICTURE", .panelSize = {960, 1560}});
        PopupKit::FitToSafeArea(p);
        p.root->SetActive(true);
        for (int i = 0; i < 40; ++i) f.engine().Frame(1.0 / 60.0);

        const float perPixel = 1080.0f / static_cast<float>(c.w);
        float k = p.panel->localScale().y;
        EXPECT_EQ(k < 1, c.shrinks) << k;
        float panelBottom = p.panel->position().y - 1560 / 2.0f * k;
        float ribbonTop = p.ribbon->position().y + p.ribbon->size().y / 2 * k;
        EXPECT_GE(panelBottom, c.safeBottom * perPixel - 0.5f);
        EXPECT_LE(ribbonTop, c.safeTop * perPixel + 0.5f);
        if (c.shrinks) {
            // Centred on the safe area: the same room above the ribbon as below the panel.
            EXPECT_NEAR(c.safeTop * perPixel - ribbonTop, panelBottom - c.safeBottom * perPixel, 2);
        }
    }
}

class PopupKitTest : public PopupFixture {};

TEST_F(PopupKitTest, ButtonsMeetTheTouchMinimumAndCarryTheirLabel) {
    ds::Button* small =
        PopupKit::BuildButton(canvasView, "Small", "Go", "ui/button_mint", {80, 60});
    EXPECT_GE(small->view()->size().x, 120);
    EXPECT_GE(small->view()->size().y, 120);
    ds::Text* label = PopupKit::ButtonLabel(small);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "Go");
    EXPECT_EQ(label->fontSize(), 48);
    EXPECT_EQ(label->fontStyle(), ds::FontStyle::Bold);
    EXPECT_TRUE(label->shadow);
    EXPECT_FLOAT_EQ(small->pressedScale, 0.94f);

    ds::Button* round = PopupKit::BuildIconButton(canvasView, "Back", "ui/icon_back");
    EXPECT_FLOAT_EQ(round->view()->size().x, 140);
    EXPECT_EQ(PopupKit::ButtonLabel(round), nullptr);
}

TEST_F(PopupKitTest, OneClickPerTapHoweverOftenATemplatePopupOpens) {
    int clicks = 0, yes = 0;
    auto savedHook = ds::Button::onAnyClick;
    ds::Button::onAnyClick = [&](ds::Button*) { ++clicks; };
    // The template: a kit popup as the root itself, with a counted listener on its Yes button.
    ds::Resources::RegisterPrefab("Popups/KitClickTest", [&] {
        auto root = std::make_unique<ds::View>("KitClickTest");
        PopupKit::PopupViews p = PopupKit::BuildPopup(root.get(), {.title = "TAP"});
        ds::Button* b = PopupKit::BuildButton(p.body, "YesButton", "Yes");
        b->onClick.AddListener([&] { ++yes; });
        return root;
    });
    KZ_PopupCache* holder = KZ_PopupCache::CreateHolder(canvasView, "Holder", "KitClickTest");
    for (int i = 0; i < 3; ++i) {
        holder->view()->SetActive(true);
        Run(0.3);
        holder->OnHide();
        Run(0.3);
    }
    holder->view()->SetActive(true);
    Run(0.3);
    ds::View* popup = holder->objCache.get();
    ASSERT_NE(popup, nullptr);

    Tap(popup->FindDeep("YesButton")->position());
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(yes, 1);

    Tap(popup->FindDeep("CloseButton")->position());
    EXPECT_EQ(clicks, 2);
    Run(0.3);
    EXPECT_FALSE(holder->view()->activeSelf());  // the close button closed the holder too

    ds::Button::onAnyClick = savedHook;
    ds::Resources::ClearCache();
}

}  // namespace
