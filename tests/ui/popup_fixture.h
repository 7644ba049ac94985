// A live scene with one overlay canvas and an event system on a 1080 × 1920 phone screen (canvas
// units equal pixels, y up), the game's time scale at 0 so that only unscaled timing moves, a
// recorder for the animator's callbacks and a small hand-made popup (root + dim + content).
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/device/Device.h"
#include "platform/input/Input.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "support/TestStart.h"
#include "ui/popup/KZ_PopupAnimation.h"

namespace popup_test {

// One callback of an animator: which one, its argument and the unscaled time it fired at.
struct Event {
    std::string what;  // "start", "completed", "settled"
    bool isShow;
    double t;
};

class PopupFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        savedProfile_ = ds::Screen::profile();
        SetScreen("test", 1080, 1920, 400);  // a phone: 5.5 inches
        ds::Input::Reset();
        engine.scenes().Register(0, "popup", [this](ds::Scene& s) {
            canvasView = s.CreateRoot("Canvas");
            canvas = canvasView->AddComponent<ds::Canvas>();
            s.CreateRoot("EventSystem")->AddComponent<ds::EventSystem>();
        });
        engine.scenes().LoadSceneNow(0);
        ds::Input::BeginFrame();
        ds::Time::SetTimeScale(0);  // popups must not depend on the game's time scale
    }
    void TearDown() override {
        ds::Time::SetTimeScale(1);
        ds::Input::Reset();
        ds::Screen::SetProfile(savedProfile_);
        KZ_PopupAnimation::requestInterstitial = nullptr;
    }

    static void SetScreen(const std::string& name, int w, int h, float dpi) {
        ds::Screen::SetProfile(ds::test::FixedScreen(w, h, dpi, name));
    }

    // Runs frames of `dt` seconds for `seconds` of the manual clock.
    void Run(double seconds, double dt = 0.01) {
        int frames = static_cast<int>(std::lround(seconds / dt));
        for (int i = 0; i < frames; ++i) {
            engine.Frame(dt);
            ds::Input::BeginFrame();
        }
    }
    double Now() const { return ds::Time::unscaledTime(); }

    struct Popup {
        ds::View* root = nullptr;
        ds::View* content = nullptr;
        ds::Image* background = nullptr;
        KZ_PopupAnimation* anim = nullptr;
    };
    // An inactive full-screen popup under `parent` (the canvas by default): a dim background and a
    // 600 × 400 content at `contentPos` from the centre.
    Popup MakePopup(PopupAnimationType type, ds::View* parent = nullptr,
                    ds::Vec2 contentPos = {0, 100}) {
        Popup p;
        p.root = (parent ? parent : canvasView)->CreateChild("Popup");
        p.root->SetActive(false);
        p.root->StretchToParent();
        p.anim = p.root->AddComponent<KZ_PopupAnimation>();
        ds::View* bg = p.root->CreateChild("Background");
        bg->StretchToParent();
        p.background = bg->AddComponent<ds::Image>();
        p.background->SetColor(ds::Color::Hex(0x1E0F22, 0.9f));
        p.content = p.root->CreateChild("Content");
        p.content->Place({0.5f, 0.5f}, contentPos, {600, 400});
        p.anim->content = p.content;
        p.anim->background = p.background;
        p.anim->animationType = type;
        return p;
    }

    // Records every callback of `anim` into `events`.
    void Record(KZ_PopupAnimation* anim) {
        anim->onAnimationStart = [this](bool s) { events.push_back({"start", s, Now()}); };
        anim->onCompleted = [this](bool s) { events.push_back({"completed", s, Now()}); };
        anim->onAnimationCompleted = [this](bool s) { events.push_back({"settled", s, Now()}); };
    }
    // "start+ completed+ settled+ start- ..." — the order of the recorded callbacks.
    std::string Sequence() const {
        std::string out;
        for (auto& e : events) out += (out.empty() ? "" : " ") + e.what + (e.isShow ? "+" : "-");
        return out;
    }
    const Event* Find(const std::string& what, bool isShow) const {
        for (auto& e : events)
            if (e.what == what && e.isShow == isShow) return &e;
        return nullptr;
    }

    void Tap(ds::Vec2 p) {
        ds::Input::PointerDown(0, p);
        Run(0.01);
        ds::Input::PointerUp(0, p);
        Run(0.01);
    }

    ds::Engine engine;
    ds::View* canvasView = nullptr;
    ds::Canvas* canvas = nullptr;
    std::vector<Event> events;

  private:
    ds::DeviceProfile savedProfile_;
};

}  // namespace popup_test
