// A live scene on a chosen screen with a hand-made tab bar: five tab buttons laid out as the home
// scene lays them out (child 0's child 0 the icon, child 1 the mark), a popup holder and one
// inactive template per tab, each a full-screen view with a KZ_PopupAnimation over its content.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/device/Device.h"
#include "platform/input/Input.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "support/FixedScreen.h"
#include "support/GameHarness.h"
#include "ui/home/KZ_TabBarController.h"
#include "ui/popup/KZ_PopupAnimation.h"

namespace home_test {

// Reorders its arguments for FixedScreen, which takes the name after the dpi. The insets default
// to zero, so a test names them only when it needs a notch or home bar.
inline ds::DeviceProfile Profile(const std::string& name, int w, int h, float dpi,
                                 float topInset = 0, float bottomInset = 0) {
    return ds::test::FixedScreen(w, h, dpi, name, topInset, bottomInset);
}

// SetUp builds no scene: each test calls Build() itself, once its hooks, prefabs and screen
// profile are in place. Until then tabs and holder are null.
class HomeFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        // Read before the override below, so that TearDown can put back the profile that was there
        // before the test.
        saved_ = ds::Screen::profile();
        ds::Screen::SetProfile(Profile("phone", 1080, 1920, 400));
        ds::Input::Reset();
        dir_ = ds::test::MakeTempDir("ds-home");
        ds::PrefsStore::SetDefault(std::make_unique<ds::PrefsStore>(dir_ / "prefs.sqlite"));
        KZ_TabBarController::hooks() = {};
    }
    void TearDown() override {
        // Tests install lambdas that capture their own locals by reference. Those locals are gone
        // by now while the engine still lives, so the hooks must go first.
        KZ_TabBarController::hooks() = {};
        ds::Resources::ClearCache();
        ds::PrefsStore::SetDefault(nullptr);
        std::error_code ec;
        // With the error_code overload a failed removal doesn't throw out of TearDown; the result
        // is ignored on purpose.
        std::filesystem::remove_all(dir_, ec);
        ds::Screen::SetProfile(saved_);
        ds::Input::Reset();
    }

    // Builds the scene; `extra` adds more to it. `withTemplate[i]` false leaves tab i without one.
    void Build(std::array<bool, 5> withTemplate = {true, true, true, true, true},
               std::function<void(ds::Scene&, ds::View*)> extra = nullptr) {
        // The arguments are captured by value because the builder is stored in the scene manager.
        // A second Build() in one test registers scene 0 again and points tabs and holder at the
        // new scene.
        engine.scenes().Register(0, "home", [this, withTemplate, extra](ds::Scene& s) {
            ds::View* canvas = s.CreateRoot("Canvas");
            canvas->AddComponent<ds::Canvas>();
            holder = canvas->CreateChild("PopupHolder");
            holder->StretchToParent();
            ds::View* templates = canvas->CreateChild("Templates");
            templates->SetActive(false);
            ds::View* bar = canvas->CreateChild("TabBar");
            tabs = bar->AddComponent<KZ_TabBarController>();
            tabs->popupHolder = holder;
            tabs->defaultPosition = {0, 16};
            tabs->selectedPosition = {0, 42};
            for (int i = 0; i < 5; ++i) {
                ds::View* tab = bar->CreateChild("Tab_" + std::to_string(i));
                tab->AddComponent<ds::Image>();
                tab->AddComponent<ds::Button>();
                // The order of creation fixes the indices: tests reach the icon as
                // child(0)->child(0) and the mark as child(1).
                tab->CreateChild("IconRoot")->CreateChild("Icon");
                tab->CreateChild("Selected")->SetActive(false);
                tabs->listTabButtons[i] = tab;
                // The tab keeps its button, but its entry in listPopupObj is left unset.
                if (!withTemplate[i]) continue;
                ds::View* t = templates->CreateChild("Popup_" + std::to_string(i));
                t->StretchToParent();
                auto* anim = t->AddComponent<KZ_PopupAnimation>();
                anim->content = t->CreateChild("Content");
                // Differs from moveLeft and moveRight, so a test can tell whether a slide
                // direction was written over it.
                anim->animationType = PopupAnimationType::scale;
                tabs->listPopupObj[i] = t;
            }
            if (extra) extra(s, canvas);
        });
        engine.scenes().LoadSceneNow(0);
        Run(0.05);
    }

    // Rounds the frame count instead of cutting it, so a quotient just below a whole number
    // doesn't lose a frame: 0.3 s at 0.01 s gives 30 frames.
    void Run(double seconds, double dt = 0.01) {
        int frames = static_cast<int>(std::lround(seconds / dt));
        for (int i = 0; i < frames; ++i) {
            engine.Frame(dt);
            ds::Input::BeginFrame();
        }
    }

    ds::Engine engine;
    KZ_TabBarController* tabs = nullptr;
    ds::View* holder = nullptr;

  private:
    ds::DeviceProfile saved_;
    std::filesystem::path dir_;
};

}  // namespace home_test
