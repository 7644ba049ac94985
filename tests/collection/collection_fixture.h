// The collection's screens as the game builds them, on a preference store of their own: a user
// data manager standing in for the splash scene's, the main popup controller with the
// collection's holders, the tip card and the random gift on a canvas that survives scene loads,
// and the rewarded videos caught: each waits in `videos` until the test grants it (or never).
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "collection/CollectionPrefabs.h"
#include "collection/KZ_CollectionHolders.h"
#include "collection/KZ_WardrobeCharacterCell.h"
#include "core/KZ_GameData.h"
#include "core/hub/KZ_UserDataManager.h"
#include "doll/DollContent.h"
#include "doll/DollMakerServices.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/device/Device.h"
#include "platform/input/Input.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "support/FixedScreen.h"
#include "support/GameHarness.h"
#include "ui/popup/KZ_MainPopupController.h"
#include "ui/popup/KZ_PopupCache.h"

namespace collection_test {

// Builds the collection's world anew for each test: a temporary store, caught hooks, loaded
// content, the user data manager from scene 1, then the shared popups wired into that manager.
// Tests derive from it, open screens through `holders` or `popups`, move time with Run, and decide
// with Grant when a video pays. The store, hooks, screen profile and templates are process-wide,
// so TearDown resets them for the next test.
class CollectionFixture : public ::testing::Test {
  protected:
    struct Video {
        std::string place;
        std::function<void()> rewarded;
    };

    void SetUp() override {
        savedProfile_ = ds::Screen::profile();
        ds::Screen::SetProfile(ds::test::FixedScreen(1080, 1920));
        ds::Input::Reset();
        dir_ = ds::test::MakeTempDir("ds-collection");
        // Goes in before the splash scene is loaded, so the manager starts from this test's own
        // preferences.
        ds::PrefsStore::SetDefault(std::make_unique<ds::PrefsStore>(dir_ / "prefs.sqlite"));
        KZ_GameData::ResetHooks();
        DollMakerServices::ResetHooks();
        DollMakerServices& s = DollMakerServices::hooks();
        s.showVideo = [this](const std::string& place, std::function<void()> rewarded) {
            videos.push_back({place, std::move(rewarded)});
        };
        s.logEvent = [this](const std::string& event, const DollMakerServices::Params& p) {
            // Keeps only the first parameter: an event "open" with id=5 and tab=2 is recorded as
            // "open id=5", and one without parameters as just its name.
            events.push_back(p.empty() ? event : event + " " + p[0].first + "=" + p[0].second);
        };
        // A changeable static, set here and again in TearDown, so a test that alters it doesn't
        // affect the next.
        KZ_WardrobeCharacterCell::COUNT_AD_UNLOCK = 3;
        std::string error;
        ASSERT_TRUE(ds::Sprites::LoadIndexes(&error)) << error;
        ASSERT_TRUE(DollContent::Load(&error)) << error;
        content = DollContent::Get();

        engine.scenes().Register(1, "splash", [](ds::Scene& sc) {
            sc.CreateRoot("UserDataManager")->AddComponent<KZ_UserDataManager>();
        });
        // Home and paint are bare roots, enough for code that loads scene 3 or 4 to have somewhere
        // to go.
        engine.scenes().Register(3, "home", [](ds::Scene& sc) { sc.CreateRoot("Home"); });
        engine.scenes().Register(4, "paint", [](ds::Scene& sc) { sc.CreateRoot("Paint"); });
        engine.scenes().LoadSceneNow(1);
        manager = KZ_UserDataManager::instance;
        ASSERT_NE(manager, nullptr);
        // Drops the calls the manager has scheduled, so none fires in the middle of a test's
        // frames.
        manager->CancelInvoke();

        CollectionPrefabs::RegisterPrefabs();
        auto tree = std::make_unique<ds::View>("Shared");
        tree->AddComponent<ds::Canvas>();
        // The popups hang under the scene that survives loads, so a test may change scenes and
        // keep its popup pointers.
        ds::View* root = engine.scenes().dontDestroyScene().AddRoot(std::move(tree));
        popups = KZ_MainPopupController::Build(root);
        holders = CollectionPrefabs::BuildShared(popups);
        manager->mainPopupController = popups;
        manager->popupWardrobe = popups->popupCacheWardrobe;
        Frames(2);
    }

    void TearDown() override {
        // The service hooks capture this fixture, so they are cleared before it is destroyed.
        DollMakerServices::ResetHooks();
        KZ_GameData::ResetHooks();
        KZ_MainPopupController::hooks() = {};
        ds::Resources::ClearAll();  // SetUp registers the collection's templates again
        ds::PrefsStore::ResetDefault();
        ds::Screen::SetProfile(savedProfile_);
        KZ_WardrobeCharacterCell::COUNT_AD_UNLOCK = 3;
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    void Frames(int n, double dt = 1.0 / 60) {
        for (int i = 0; i < n; ++i) {
            engine.Frame(dt);
            ds::Input::BeginFrame();
        }
    }
    // Counts 60 frames to the second, which matches the default step of Frames; a test that wants
    // another step calls Frames itself.
    void Run(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }

    // Grants the oldest waiting video (as the ad network's reward report would).
    void Grant(size_t index = 0) {
        ASSERT_LT(index, videos.size());
        // The entry stays in the list, so indexes hold and a test can report the same reward
        // twice. Index 0 therefore remains the first video shown, even after it has been granted.
        videos[index].rewarded();
    }
    // The id must exist in the loaded content. The reference points into that shared content, so a
    // test that wants other reward items changes a copy.
    const KZ_PremiumCharacterScriptable& Premium(int id) const {
        const KZ_PremiumCharacterScriptable* p = content->FindPremium(id);
        EXPECT_NE(p, nullptr) << id;
        return *p;
    }
    // Writes the unlock directly, with no coins or video involved. An item is identified by the
    // pair of decoreId and itemId, not by itemId alone.
    static void Own(const KZ_ItemInfoData& it) {
        KZ_GameData::SetCharacterItemUnlockState(it.decoreId, it.itemId, 1);
    }
    static bool Owned(const KZ_ItemInfoData& it) {
        return KZ_GameData::IsCharacterItemUnlock(it.decoreId, it.itemId);
    }
    // False for a null view as well as for one hidden by itself or by a parent.
    static bool Shows(const ds::View* v) { return v && v->activeInHierarchy(); }
    static bool Shows(const ds::Ref<ds::View>& v) { return Shows(v.get()); }

    ds::Engine engine;
    const DollContent* content = nullptr;
    KZ_UserDataManager* manager = nullptr;
    KZ_MainPopupController* popups = nullptr;
    KZ_CollectionHolders* holders = nullptr;
    std::vector<Video> videos;
    std::vector<std::string> events;

  private:
    std::filesystem::path dir_;
    ds::DeviceProfile savedProfile_;
};

}  // namespace collection_test
