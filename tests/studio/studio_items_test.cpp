// Placed items: palette defaults, the scale and rotate gestures, mirror, drag and the rule that
// hides a control panel when a touch ends elsewhere.
#include <gtest/gtest.h>

#include <cmath>

#include "studio/KZ_ItemImageDecore.h"
#include "studio_fixture.h"

namespace studio_test {
namespace {

using Items = StudioFixture;

TEST_F(Items, PaletteItemsStartAtTheirDefaultsWithTheirPanelShown) {
    ASSERT_NO_FATAL_FAILURE(OpenStudio());
    KZ_ItemImageDecore* sticker = studio->SpawnItem(1, 4);
    KZ_ItemImageDecore* bubble = studio->SpawnItem(2, 0);
    ASSERT_TRUE(sticker && bubble);
    Frames(2);
    struct Case {
        KZ_ItemImageDecore* item;
        float scale;
        bool text;
    } cases[] = {{sticker, 1.0f, false}, {bubble, 1.5f, true}};
    for (const Case& c : cases) {
        ds::View* v = c.item->view();
        EXPECT_EQ(v->anchoredPosition(), (ds::Vec2{0, 90}));
        EXPECT_EQ(v->localScale(), (ds::Vec2{c.scale, c.scale}));
        EXPECT_EQ(v->localRotation(), 0);
        EXPECT_TRUE(c.item->IsPanelShown());
        EXPECT_EQ(c.item->inputText->view()->activeSelf(), c.text);
        EXPECT_EQ(c.item->characterId, -1);
    }
    EXPECT_TRUE(studio->hasChangeData == false) << "spawning alone is not a palette tap";
    studio->OnImageItemTapped(1, 2);
    EXPECT_TRUE(studio->hasChangeData);
    EXPECT_EQ(studio->PlacedItems().size(), 3u);
}

TEST_F(Items, ScaleFollowsTheFingerFromItsAnchorAndRefusesOnePointFive) {
    ASSERT_NO_FATAL_FAILURE(OpenStudio());
    KZ_ItemImageDecore* item = studio->SpawnItem(1, 0);
    Frames(1);
    const ds::Vec2 centre = item->view()->anchoredPosition();
    // The finger starts 200 units right of the centre; the anchor lies on the line through it.
    const ds::Vec2 start = centre + ds::Vec2{200, 0};
    struct Case {
        float startScale;  // signed: mirrored items start negative
        float fingerDx;    // finger moves along x from `start`
        float want;        // |scale| after the move
    } cases[] = {
        {1.0f, 0, 1.0f},      // no jump when the gesture starts
        {1.0f, 300, 1.3f},    // 300 units further from the anchor
        {1.0f, -650, 0.35f},  // onto the anchor: the smallest size
        {1.0f, 500, 1.0f},    // 1.5 is refused: the size stays
        {1.0f, 499, 1.499f},  // just below it is taken
        {-1.0f, 300, 1.3f},   // a mirrored item keeps its sign
        {1.5f, -100, 1.4f},   // a new bubble can shrink...
        {1.5f, 0, 1.5f},      // ...but never reach 1.5 again by the gesture
    };
    for (const Case& c : cases) {
        item->xFlip = c.startScale < 0 ? -1.0f : 1.0f;
        item->view()->SetLocalScale(ds::Vec2{c.startScale, std::fabs(c.startScale)});
        item->OnBeginScale(start);
        item->OnScale(start + ds::Vec2{c.fingerDx, 0});
        item->OnScaleEnd();
        ds::Vec2 s = item->view()->localScale();
        EXPECT_NEAR(std::fabs(s.x), c.want, 1e-3) << c.startScale << " moved " << c.fingerDx;
        EXPECT_NEAR(s.y, c.want, 1e-3);
        EXPECT_EQ(s.x < 0, c.startScale < 0) << "mirror sign";
    }
}

TEST_F(Items, RotationIsTheFingersAngleLessOneHundredThirty) {
    ASSERT_NO_FATAL_FAILURE(OpenStudio());
    KZ_ItemImageDecore* item = studio->SpawnItem(1, 0);
    Frames(1);
    const ds::Vec2 c = item->view()->anchoredPosition();
    struct Case {
        ds::Vec2 offset;
        float degrees;
    } cases[] = {
        {{100, 0}, -130},  // right
        {{0, 100}, -40},   // above
        {{100 * std::cos(130 * 3.14159265f / 180), 100 * std::sin(130 * 3.14159265f / 180)}, 0},
        {{-100, 0}, 50},  // left
    };
    for (const Case& k : cases) {
        item->OnRotate(c + k.offset);
        EXPECT_NEAR(item->view()->localRotation(), k.degrees, 1e-3);
    }
    EXPECT_TRUE(studio->hasChangeData);
}

TEST_F(Items, MirrorFlipsTheItemButNotItsPanel) {
    ASSERT_NO_FATAL_FAILURE(OpenStudio());
    KZ_ItemImageDecore* item = studio->SpawnItem(1, 0);
    Frames(1);
    item->OnFlip();
    EXPECT_EQ(item->xFlip, -1);
    EXPECT_EQ(item->view()->localScale().x, -1);
    EXPECT_GT(item->settingUI->lossyScale().x, 0) << "the panel reads the right way round";
    item->OnFlip();
    EXPECT_EQ(item->view()->localScale().x, 1);
}

TEST_F(Items, TouchesMoveSelectAndDeselect) {
    ASSERT_NO_FATAL_FAILURE(OpenStudio());
    KZ_ItemImageDecore* a = studio->SpawnItem(1, 0);
    KZ_ItemImageDecore* b = studio->SpawnItem(1, 1);
    // A release within 0.2 s of placing keeps the panel (the palette tap itself).
    Tap({-400, -500});
    EXPECT_TRUE(b->IsPanelShown());
    Run(0.3);
    // A tap on the empty picture after that hides it.
    Tap({-400, -500});
    EXPECT_FALSE(b->IsPanelShown());
    EXPECT_FALSE(a->IsPanelShown());

    // A drag on the front item moves it by the finger's travel and brings it to the front; the
    // touch ends on it, so its panel shows.
    Drag({0, 90}, {150, 290});
    EXPECT_NEAR(b->view()->anchoredPosition().x, 150, 1);
    EXPECT_NEAR(b->view()->anchoredPosition().y, 290, 1);
    EXPECT_TRUE(b->IsPanelShown());
    EXPECT_TRUE(studio->hasChangeData);
    // Tapping the item left behind brings it to the front (away from the other's handles).
    Tap({0, 100});
    EXPECT_EQ(studio->PlacedItems().back(), a);
    EXPECT_TRUE(a->IsPanelShown());
    EXPECT_FALSE(b->IsPanelShown());

    // While the scale handle is held a drag of the item does nothing.
    ds::Vec2 before = a->view()->anchoredPosition();
    a->OnBeginScale({100, 0});
    a->OnStartDragging({0, 0});
    a->OnDragged({300, 300});
    EXPECT_EQ(a->view()->anchoredPosition(), before);
    a->OnScaleEnd();

    a->OnDeleteTapped();
    Frames(1);
    EXPECT_EQ(studio->PlacedItems().size(), 1u);
}

TEST_F(Items, ABubbleTapFocusesItsTextButADragDoesNot) {
    ASSERT_NO_FATAL_FAILURE(OpenStudio());
    KZ_ItemImageDecore* bubble = studio->SpawnItem(2, 0);
    Run(0.3);
    Drag({0, 90}, {0, 250});
    EXPECT_FALSE(bubble->inputText->isFocused());
    Tap({0, 250});
    EXPECT_TRUE(bubble->inputText->isFocused());
    ds::Input::TextInput("Hi there");
    Frames(1);
    EXPECT_EQ(bubble->messageText, "Hi there");
}

// On the desktop the wheel scales the selected item (never to 1.5, the mirror kept) and a
// right-drag turns it; once its panel is hidden neither touches it.
TEST_F(Items, TheWheelScalesAndARightDragTurnsTheSelectedItem) {
    ASSERT_NO_FATAL_FAILURE(OpenStudio());
    KZ_ItemImageDecore* item = studio->SpawnItem(1, 0);
    Frames(1);
    studio->hasChangeData = false;
    auto wheel = [&](float notches) {
        ds::Input::Scroll({0, notches});
        Frames(1);
        return item->view()->localScale();
    };
    EXPECT_NEAR(wheel(2).x, 1.1f, 1e-4);
    EXPECT_TRUE(studio->hasChangeData);
    item->OnFlip();
    ds::Vec2 s = wheel(-4);
    EXPECT_NEAR(s.x, -0.9f, 1e-4) << "mirrored stays mirrored";
    EXPECT_NEAR(s.y, 0.9f, 1e-4);
    EXPECT_NEAR(wheel(20).y, 0.9f, 1e-4) << "1.5 or more is refused";
    EXPECT_NEAR(wheel(-40).y, KZ_ItemImageDecore::MIN_ZOOM_SCALE, 1e-4);

    const ds::Vec2 at = Screen({300, 300});
    ds::Input::PointerMove(0, at);
    ds::Input::SecondaryButton(true);
    Frames(1);
    ds::Input::PointerMove(0, at + ds::Vec2{40, 0});
    Frames(1);
    ds::Input::SecondaryButton(false);
    Frames(1);
    EXPECT_NEAR(item->view()->localRotation(), -20, 1e-3);

    item->OnDeselect();
    wheel(4);
    ds::Input::SecondaryButton(true);
    Frames(1);
    ds::Input::PointerMove(0, at);
    Frames(1);
    ds::Input::SecondaryButton(false);
    Frames(1);
    EXPECT_NEAR(item->view()->localScale().y, KZ_ItemImageDecore::MIN_ZOOM_SCALE, 1e-4);
    EXPECT_NEAR(item->view()->localRotation(), -20, 1e-3);
}

}  // namespace
}  // namespace studio_test
