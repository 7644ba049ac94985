// The screen helpers: the camera width rule, the top bar under a notch, the touch sparkle, the
// turning decoration, the grid metrics and the mouse-emulation switch.
#include "home_fixture.h"
#include "platform/core/Time.h"
#include "platform/ui/GridLayoutGroup.h"
#include "ui/helpers/DisableSimulateMouseAsTouch.h"
#include "ui/helpers/KZ_MatchWidth.h"
#include "ui/helpers/KZ_RotateAnimation.h"
#include "ui/helpers/KZ_TapFz.h"
#include "ui/helpers/KZ_UpdateGridCell.h"
#include "ui/helpers/SafeAreaTopBar.h"

using home_test::HomeFixture;
using home_test::Profile;

TEST_F(HomeFixture, MatchWidthKeepsTheWidthWithAFloorOnWideScreens) {
    // Half the height is width * h / w / 2, but at least 5. For a width of 10, 1080x1920 gives 10
    // * 1920 / 1080 / 2 = 8.8889, while 1920x1080 would give 2.8125 and is raised to 5. A size of
    // 0x0 also yields 5 rather than a division by zero.
    struct Case {
        int w, h;
        float expected;
    } cases[] = {{1080, 1920, 8.8889f}, {1920, 1080, 5.0f}, {1536, 2048, 6.6667f}, {0, 0, 5.0f}};
    for (const Case& c : cases)
        EXPECT_NEAR(KZ_MatchWidth::HalfHeightFor(10, c.w, c.h), c.expected, 1e-3)
            << c.w << "x" << c.h;

    // The component must give a live camera the same half height as the 1080x1920 case above.
    ds::Camera* camera = nullptr;
    Build({true, true, true, true, true}, [&](ds::Scene& s, ds::View*) {
        ds::View* v = s.CreateRoot("Main Camera");
        camera = v->AddComponent<ds::Camera>();
        v->AddComponent<KZ_MatchWidth>();
    });
    EXPECT_NEAR(camera->orthographicSize, 8.8889f, 1e-3);
}

TEST_F(HomeFixture, TopBarMovesOnlyBelowANotch) {
    // The bar hangs from the top edge by its top pivot, so without a notch its y is half the
    // canvas height, 1920 / 2 = 960. On the notched screen that would be 1170, so 777 can come
    // only from safeAnchorY.
    struct Case {
        ds::DeviceProfile device;
        float expectedY;
    } cases[] = {
        {Profile("phone", 1080, 1920, 400), 960},
        {Profile("notch", 1080, 2340, 400, 132, 63), 777},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device.name);
        ds::Screen::SetProfile(c.device);
        ds::View* bar = nullptr;
        Build({true, true, true, true, true}, [&](ds::Scene&, ds::View* canvas) {
            bar = canvas->CreateChild("TopBar");
            bar->Place({0.5f, 1}, {0, 0}, {1080, 188});
            bar->SetPivot({0.5f, 1});
            // An x other than zero shows up a component that resets the whole position instead of
            // y alone.
            bar->SetAnchoredPosition({40, 0});
            bar->AddComponent<SafeAreaTopBar>()->safeAnchorY = 777;
        });
        EXPECT_FLOAT_EQ(bar->localPosition().y, c.expectedY);
        EXPECT_FLOAT_EQ(bar->localPosition().x, 40) << "x is kept";
    }
}

TEST_F(HomeFixture, TheSparkleRestartsAtEachTouchAndHidesForCaptures) {
    KZ_TapFz* fx = nullptr;
    Build({true, true, true, true, true},
          [&](ds::Scene&, ds::View* canvas) { fx = KZ_TapFz::Build(canvas); });
    ds::View* sparkle = fx->tapFz.get();
    EXPECT_FALSE(sparkle->activeSelf());

    // The touch lands in the input state first; the sparkle reacts only when a frame runs, hence
    // the short Run before the checks.
    ds::Input::PointerDown(1, {100, 200});
    Run(0.01);
    EXPECT_TRUE(sparkle->activeSelf());
    EXPECT_NEAR(sparkle->position().x, 100, 0.5);
    EXPECT_NEAR(sparkle->position().y, 200, 0.5);
    ds::Input::PointerUp(1, {100, 200});
    Run(0.05);
    // A second touch before the first sparkle faded restarts it there, from its small size.
    ds::Input::PointerDown(2, {700, 1500});
    Run(0.01);
    EXPECT_NEAR(sparkle->position().x, 700, 0.5);
    EXPECT_NEAR(sparkle->position().y, 1500, 0.5);
    // The small scale tells a real restart from a running sparkle that was merely moved to the new
    // point.
    EXPECT_LT(sparkle->localScale().x, 0.6f);
    ds::Input::PointerUp(2, {700, 1500});
    // Runs past a full lifetime counted from the second touch, since the restart begins the fade
    // anew.
    Run(KZ_TapFz::kLifetime + 0.1);
    EXPECT_FALSE(sparkle->activeSelf()) << "it fades out by itself";

    // While hidden for a capture, a touch must not bring the sparkle up. The finger is lifted
    // before hiding ends, so the next press counts as a new touch and shows that the sparkle works
    // again.
    fx->SetHiddenForCapture(true);
    ds::Input::PointerDown(1, {300, 300});
    Run(0.01);
    EXPECT_FALSE(sparkle->activeSelf());
    ds::Input::PointerUp(1, {300, 300});
    Run(0.01);
    fx->SetHiddenForCapture(false);
    ds::Input::PointerDown(1, {300, 300});
    Run(0.01);
    EXPECT_TRUE(sparkle->activeSelf());
}

TEST_F(HomeFixture, RotationTurnsCounterClockwisePerFixedStep) {
    ds::View* deco = nullptr;
    Build({true, true, true, true, true}, [&](ds::Scene&, ds::View* canvas) {
        deco = canvas->CreateChild("Deco");
        deco->AddComponent<KZ_RotateAnimation>();
    });
    float before = deco->localRotation();
    Run(0.2, 0.02);  // ten fixed steps
    // Ten steps at 3 degrees each make 30. The tolerance of 3.01 allows one step more or less, 27
    // to 33 degrees, as the frame times may not line up exactly with the fixed steps.
    EXPECT_NEAR(deco->localRotation() - before, 30.0f, 3.01f);
    EXPECT_GT(deco->localRotation(), before);
}

TEST_F(HomeFixture, GridCellsGetTheFixedMetricsAndKeepTheirSideMargins) {
    ds::GridLayoutGroup* grid = nullptr;
    Build({true, true, true, true, true}, [&](ds::Scene&, ds::View* canvas) {
        ds::View* v = canvas->CreateChild("Grid");
        grid = v->AddComponent<ds::GridLayoutGroup>();
        // The side margins are set before the component is added, so they are in place when it
        // writes its metrics. They differ from each other and from the 50 used at top and bottom,
        // so a swapped or overwritten side would be noticed.
        grid->padding.left = 32;
        grid->padding.right = 28;
        v->AddComponent<KZ_UpdateGridCell>();
    });
    EXPECT_EQ(grid->cellSize, (ds::Vec2{155, 155}));
    EXPECT_EQ(grid->spacing, (ds::Vec2{20, 25}));
    EXPECT_EQ(grid->padding.top, 50);
    EXPECT_EQ(grid->padding.bottom, 50);
    EXPECT_EQ(grid->padding.left, 32);
    EXPECT_EQ(grid->padding.right, 28);
}

TEST_F(HomeFixture, MouseEmulationIsSwitchedOffForTheRun) {
    // Switched on first, so that the false below can come only from the component.
    ds::Input::simulateMouseWithTouches = true;
    Build({true, true, true, true, true}, [&](ds::Scene&, ds::View* canvas) {
        canvas->CreateChild("NoMouse")->AddComponent<DisableSimulateMouseAsTouch>();
    });
    EXPECT_FALSE(ds::Input::simulateMouseWithTouches);
    // The switch is static and outlives this test, so it is turned back on for the tests that
    // follow in the same process.
    ds::Input::simulateMouseWithTouches = true;
}
