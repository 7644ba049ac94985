// A live scene with one overlay canvas and an event system, on a 1080 × 1920 screen at 160 dpi,
// so canvas units equal screen pixels (y up from the bottom-left). Helpers place boxes by their
// world rect and feed pointer input one frame at a time.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/device/Device.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "support/FixedScreen.h"

namespace ds::test {

class UiFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        savedProfile_ = Screen::profile();
        SetScreen(160);
        Input::Reset();
        engine.scenes().Register(0, "ui", [this](Scene& s) {
            canvasView = s.CreateRoot("Canvas");
            canvas = canvasView->AddComponent<Canvas>();
            events = s.CreateRoot("EventSystem")->AddComponent<EventSystem>();
        });
        engine.scenes().LoadSceneNow(0);
        Input::BeginFrame();
    }
    void TearDown() override {
        // Scenes go while the derived fixture's members still exist (listeners may log into them).
        engine.scenes().UnloadAll();
        Input::Reset();
        Screen::SetProfile(savedProfile_);
    }

    static void SetScreen(float dpi) { Screen::SetProfile(test::FixedScreen(1080, 1920, dpi)); }

    // A child of `parent` covering `world` (a rect in canvas = screen space when the parent
    // chain is unscaled); with `image` it gets a raycast-target Image.
    View* Box(View* parent, const std::string& name, Rect world, bool image = true) {
        View* v = parent->CreateChild(name);
        v->Place({0, 0}, {0, 0}, {world.w, world.h});
        v->SetPosition({world.x, world.y});
        if (image) v->AddComponent<Image>();
        return v;
    }
    View* Box(const std::string& name, Rect world, bool image = true) {
        return Box(canvasView, name, world, image);
    }

    // One frame of the app loop: the input queued since the last frame is handled in it.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            engine.Frame(1.0 / 60.0);
            Input::BeginFrame();
        }
    }
    void Down(Vec2 p, int id = 0) {
        Input::PointerDown(id, p);
        Step();
    }
    void Move(Vec2 p, int id = 0) {
        Input::PointerMove(id, p);
        Step();
    }
    void Up(Vec2 p, int id = 0) {
        Input::PointerUp(id, p);
        Step();
    }
    void Tap(Vec2 p) {
        Down(p);
        Up(p);
    }
    // Press at `from`, move in `steps` frames to `to`, release there.
    void Drag(Vec2 from, Vec2 to, int steps = 8) {
        Down(from);
        for (int i = 1; i <= steps; ++i) Move(Vec2::Lerp(from, to, static_cast<float>(i) / steps));
        Up(to);
    }

    Engine engine;
    View* canvasView = nullptr;
    Canvas* canvas = nullptr;
    EventSystem* events = nullptr;

  private:
    DeviceProfile savedProfile_;
};

}  // namespace ds::test
