// The home scene (3) opened on the photo studio, as the game builds it, on a preference store of
// its own, with a user data manager standing in for the splash scene's. Videos wait in `videos`
// until the test grants them; events are caught. Touches are fed through ds::Input at canvas
// points (the screen is the 1080 × 1920 reference, so a canvas unit is a pixel).
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/KZ_GameData.h"
#include "core/hub/KZ_UserDataManager.h"
#include "doll/DollContent.h"
#include "doll/DollMakerServices.h"
#include "platform/core/Engine.h"
#include "platform/device/Device.h"
#include "platform/input/Input.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputField.h"
#include "studio/KZ_CharacterCell.h"
#include "studio/KZ_ImageDecoreManager.h"
#include "studio/KZ_ItemImageDecore.h"
#include "studio/StudioEntry.h"
#include "support/GameHarness.h"
#include "support/TestStart.h"
#include "ui/home/HomeScene.h"
#include "ui/popup/KZ_PopupAnimation.h"

namespace studio_test {

class StudioFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        saved_ = ds::Screen::profile();
        ds::Screen::SetProfile(ds::test::FixedScreen(1080, 1920, 400, "phone"));
        ds::Input::Reset();
        dir_ = ds::test::MakeTempDir("ds-studio");
        ds::PrefsStore::SetDefault(std::make_unique<ds::PrefsStore>(dir_ / "prefs.sqlite"));
        KZ_GameData::ResetHooks();
        caught.Install();
        std::string error;
        ASSERT_TRUE(ds::Sprites::LoadIndexes(&error)) << error;
        ASSERT_TRUE(DollContent::Load(&error)) << error;
        manager = ds::test::StartUserDataManager(engine);
        ASSERT_NE(manager, nullptr);
        ds::EventSystem::Install(engine);
        RegisterHomeScene(engine.scenes());
    }

    void TearDown() override {
        DollMakerServices::ResetHooks();
        KZ_GameData::ResetHooks();
        ds::Resources::ClearCache();
        ds::PrefsStore::ResetDefault();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
        ds::Screen::SetProfile(saved_);
        ds::Input::Reset();
    }

    // Opens the studio (scene 3 built on it) and lets it start.
    void OpenStudio() {
        Frames(1);
        StudioEntry::RequestOnNextLoad();
        engine.scenes().LoadSceneNow(3);
        Frames(3);
        studio = KZ_ImageDecoreManager::instance;
        ASSERT_NE(studio, nullptr);
        ASSERT_TRUE(studio->isActiveAndEnabled());
    }

    // A saved doll with the default look.
    KZ_CharacterDecoreData SaveDoll(int id, const std::string& name) {
        KZ_CharacterDecoreData d;
        d.characterId = id;
        d.characterName = name;
        manager->userData().listCharacters.push_back(d);
        manager->SaveData();
        return d;
    }

    void Frames(int n, double dt = 1.0 / 60) {
        for (int i = 0; i < n; ++i) {
            engine.Frame(dt);
            ds::Input::BeginFrame();
        }
    }
    void Run(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }

    // Canvas point (from the picture's centre) → screen pixels.
    static ds::Vec2 Screen(ds::Vec2 canvas) { return {540 + canvas.x, 960 + canvas.y}; }
    void Down(ds::Vec2 c) {
        ds::Input::PointerDown(0, Screen(c));
        Frames(1);
    }
    void Move(ds::Vec2 c) {
        ds::Input::PointerMove(0, Screen(c));
        Frames(1);
    }
    void Up(ds::Vec2 c) {
        ds::Input::PointerUp(0, Screen(c));
        Frames(1);
    }
    void Tap(ds::Vec2 c) {
        Down(c);
        Up(c);
    }
    // A press at `from`, moved to `to` in `steps`, released there.
    void Drag(ds::Vec2 from, ds::Vec2 to, int steps = 6) {
        Down(from);
        for (int i = 1; i <= steps; ++i) Move(from + (to - from) * (static_cast<float>(i) / steps));
        Up(to);
    }

    ds::Engine engine;
    KZ_UserDataManager* manager = nullptr;
    KZ_ImageDecoreManager* studio = nullptr;
    ds::test::CaughtServices caught;
    std::vector<ds::test::CaughtServices::Video>& videos = caught.videos;
    std::vector<std::string>& events = caught.events;

  private:
    ds::DeviceProfile saved_;
    std::filesystem::path dir_;
};

}  // namespace studio_test
