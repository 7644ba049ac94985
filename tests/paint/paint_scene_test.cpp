// The paint scene on its own: the device's back key closes the colour popup first, then leaves
// for the photo studio (once, however often it is pressed).
#include <gtest/gtest.h>

#include "paint/PaintController.h"
#include "paint/PaintScene.h"
#include "platform/core/Engine.h"
#include "platform/core/View.h"
#include "platform/input/Input.h"
#include "platform/paint/PaintKit.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

namespace {

TEST(PaintScene, TheBackKeyClosesTheColourPopupThenLeavesForTheStudio) {
    ds::Engine engine;
    int studioLoads = 0;
    engine.scenes().Register(3, "home", [&studioLoads](ds::Scene& s) {
        ++studioLoads;
        s.CreateRoot("Home");
    });
    RegisterPaintScene(engine.scenes());
    engine.scenes().LoadSceneNow(4);
    auto frames = [&engine](int n) {
        for (int i = 0; i < n; ++i) {
            ds::Input::BeginFrame();
            engine.Frame(1.0 / 60);
        }
    };
    auto back = [&] {
        ds::Input::BackPressed();
        engine.Frame(1.0 / 60);
        frames(60);
    };
    frames(2);
    PaintController* paint = PaintController::instance;
    ASSERT_NE(paint, nullptr);
    paint->ShowColorPicker();
    frames(30);
    ASSERT_TRUE(paint->objPopupColorPicker->activeSelf());

    back();
    EXPECT_FALSE(paint->objPopupColorPicker->activeSelf());
    EXPECT_EQ(studioLoads, 0) << "the first press only closes the popup";

    ds::Input::BackPressed();
    engine.Frame(1.0 / 60);
    ds::Input::BackPressed();  // a second press while the studio loads changes nothing
    engine.Frame(1.0 / 60);
    frames(60);
    EXPECT_EQ(studioLoads, 1);
    EXPECT_FALSE(ds::PaintKit::CurrentPage()) << "leaving clears the page selection";
    engine.scenes().UnloadAll();
}

}  // namespace
