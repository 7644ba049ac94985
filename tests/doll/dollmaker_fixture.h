// The doll maker (scene 2) as the game builds it, on a preference store of its own, with a user
// data manager standing in for the splash scene's and the ad, interstitial and analytics calls
// caught: a rewarded video waits in `videos` until the test grants it (or never does).
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/KZ_GameData.h"
#include "core/hub/KZ_UserDataManager.h"
#include "doll/DollContent.h"
#include "doll/DollMakerScene.h"
#include "doll/DollMakerServices.h"
#include "doll/KZ_CharacterDecoreController.h"
#include "doll/KZ_CharacterDecorePage.h"
#include "doll/KZ_CharacterSkinController.h"
#include "doll/KZ_ItemButton.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "support/GameHarness.h"
#include "support/TestStart.h"

namespace dollmaker_test {

constexpr int kSkin = 0, kFront = 1, kBack = 2, kEye = 3, kSubface = 6, kShirt = 7, kCoat = 8,
              kPant = 9, kDress = 11, kShoe = 13, kHat = 14;

class DollMakerFixture : public ::testing::Test {
  protected:
    using Video = ds::test::CaughtServices::Video;

    void SetUp() override {
        dir_ = ds::test::MakeTempDir("ds-dollmaker");
        ds::PrefsStore::SetDefault(std::make_unique<ds::PrefsStore>(dir_ / "prefs.sqlite"));
        KZ_GameData::ResetHooks();
        caught.Install();
        KZ_CharacterSkinController::Rng().seed(11);
        KZ_CharacterSkinController::MAX_FREE_RANDOM_COUNT = 3;
        std::string error;
        ASSERT_TRUE(ds::Sprites::LoadIndexes(&error)) << error;
        ASSERT_TRUE(DollContent::Load(&error)) << error;
        content = DollContent::Get();

        // The splash scene's manager, without its start of the game.
        manager = ds::test::StartUserDataManager(engine);
        ASSERT_NE(manager, nullptr);
        RegisterDollMakerScene(engine.scenes());
    }

    void TearDown() override {
        DollMakerServices::ResetHooks();
        KZ_GameData::ResetHooks();
        ds::PrefsStore::ResetDefault();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    // Opens the doll maker on the manager's selected doll and lets it start.
    void OpenDollMaker() {
        // Let what the last scene queued start before it goes: the engine's start queue keeps
        // components that a scene load destroyed between two frames.
        Frames(1);
        engine.scenes().LoadSceneNow(2);
        Frames(2);
        doll = KZ_CharacterSkinController::instance;
        ASSERT_NE(doll, nullptr);
        tabs = dynamic_cast<KZ_CharacterDecoreController*>(doll->decoreController.get());
        ASSERT_NE(tabs, nullptr);
    }
    // A saved doll with `items`, selected for editing.
    KZ_CharacterDecoreData SaveAndSelect(const KZ_ItemArray& items, ds::Color hair,
                                         const std::string& paint = "") {
        KZ_CharacterDecoreData d;
        d.characterId = 7;
        d.characterName = "Rosie";
        d.listSelectedItemId = items;
        d.hairR = hair.r;
        d.hairG = hair.g;
        d.hairB = hair.b;
        d.paintImagePath = paint;
        d.iconImageName = paint.empty() ? "" : "icon_" + paint;
        manager->userData().listCharacters.push_back(d);
        manager->SaveData();
        KZ_GameData::SetCurrentCharacterIdCount(7);
        manager->SetSelectedCharacter(d);
        return d;
    }
    void Frames(int n, double dt = 1.0 / 60) {
        for (int i = 0; i < n; ++i) engine.Frame(dt);
    }
    // The open page of category `c` (opening its tab).
    KZ_CharacterDecorePage* OpenTab(int c) {
        tabs->OnDecoreTabClicked(c);
        Frames(1);
        ds::View* page = tabs->GetScrollItemWithDecoreId(c);
        return page ? page->GetComponent<KZ_CharacterDecorePage>() : nullptr;
    }
    // The button of item `item` of category `c` (its tab opened).
    KZ_ItemButton* Button(int c, int item) {
        KZ_CharacterDecorePage* page = OpenTab(c);
        if (!page) return nullptr;
        for (auto& b : page->itemButtons)
            if (b && !b->isNoneItem && b->decoreItemIndex == item) return b.get();
        return nullptr;
    }
    // The first item of category `c` with condition `cond`; -1 when none.
    int FirstItem(int c, ItemConditionType cond) const {
        for (int i = 0; i < content->decoreConfig.ItemCount(c); ++i)
            if (content->UnlockCondition(c, i) == cond) return i;
        return -1;
    }
    static bool Shows(const ds::Ref<ds::View>& v) { return v && v->activeInHierarchy(); }

    ds::Engine engine;
    const DollContent* content = nullptr;
    KZ_UserDataManager* manager = nullptr;
    KZ_CharacterSkinController* doll = nullptr;
    KZ_CharacterDecoreController* tabs = nullptr;
    ds::test::CaughtServices caught;
    std::vector<Video>& videos = caught.videos;
    std::vector<std::string>& inters = caught.inters;
    std::vector<std::string>& events = caught.events;

  private:
    std::filesystem::path dir_;
};

}  // namespace dollmaker_test
