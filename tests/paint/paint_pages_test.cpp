// The page list and the gallery's locks: page counts and the add-page limit, design unlocks by
// video, and what the buttons show.
#include <gtest/gtest.h>

#include "core/KZ_GameData.h"
#include "doll/DollMakerServices.h"
#include "paint/PaintController.h"
#include "paint/PopupPaintGallery.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Canvas.h"

namespace {

// Runs PaintPageManager and PopupPaintGallery on a bare canvas scene with fresh preferences and a
// fake video service. Tests set watch to decide whether a video pays out, and read places to see
// which placements were asked for.
class PaintPagesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ds::PrefsStore::ResetDefault();
        DollMakerServices::ResetHooks();
        // The reward callback runs inside showVideo, so a test can check counts and locks right
        // after the tap. With watch false the request is still logged in places but r is dropped,
        // as for a video closed early.
        DollMakerServices::hooks().showVideo = [this](const std::string& place,
                                                      std::function<void()> r) {
            places.push_back(place);
            if (watch) r();
        };
        engine.scenes().Register(0, "t", [this](ds::Scene& s) {
            root = s.CreateRoot("Canvas");
            root->AddComponent<ds::Canvas>();
        });
        engine.scenes().LoadSceneNow(0);
    }
    // Scenes are unloaded while the hooks and members still exist. The hooks go next, since the
    // showVideo lambda holds this and must not outlive the fixture.
    void TearDown() override {
        engine.scenes().UnloadAll();
        DollMakerServices::ResetHooks();
        ds::PrefsStore::ResetDefault();
    }
    // Builds the manager by hand with MAX_PAGE_COUNT buttons. Selected has to be the first child
    // of its button, because the tests read the selection mark as child(0).
    PaintPageManager* Pages() {
        ds::View* v = root->CreateChild("Pages");
        auto* m = v->AddComponent<PaintPageManager>();
        for (int i = 0; i < PaintPageManager::MAX_PAGE_COUNT; ++i) {
            ds::View* b = v->CreateChild("Page" + std::to_string(i));
            b->CreateChild("Selected");
            m->listPageButtons.push_back(b);
        }
        m->objAddPageButton = v->CreateChild("Add");
        return m;
    }
    int Shown(PaintPageManager* m) {
        int n = 0;
        for (auto& b : m->listPageButtons) n += b->activeSelf() ? 1 : 0;
        return n;
    }

    ds::Engine engine;
    ds::View* root = nullptr;
    bool watch = true;
    std::vector<std::string> places;
};

}  // namespace

TEST_F(PaintPagesTest, ADesignStartsWithTwoPagesAndGrowsToFiveByVideoOnly) {
    PaintPageManager* m = Pages();
    m->UpdateData(ds::PageConfig{"dress_a", "PaintDressOutline/dress_a"});
    EXPECT_EQ(Shown(m), 2);
    EXPECT_TRUE(m->listPageButtons[0]->child(0)->activeSelf()) << "page 0 selected";
    EXPECT_FALSE(m->listPageButtons[1]->child(0)->activeSelf());
    EXPECT_TRUE(m->objAddPageButton->activeSelf());

    watch = false;  // a video not watched to the end adds nothing
    m->OnCreateTapped();
    EXPECT_EQ(KZ_GameData::GetPaintPageCount("dress_a"), 2);
    watch = true;
    // Three rewards take the count from 2 to 5. With the unwatched tap before them that makes the
    // four places expected below; the late tap further down comes after that check.
    for (int i = 0; i < 3; ++i) m->OnCreateTapped();
    EXPECT_EQ(places, std::vector<std::string>(4, "paint_dress"));
    EXPECT_EQ(KZ_GameData::GetPaintPageCount("dress_a"), 5);
    EXPECT_EQ(Shown(m), 5);
    EXPECT_FALSE(m->objAddPageButton->activeSelf()) << "no add-page button at five pages";
    m->OnCreateTapped();  // a reward arriving late does not pass the limit
    EXPECT_EQ(KZ_GameData::GetPaintPageCount("dress_a"), 5);
    EXPECT_EQ(KZ_GameData::GetPaintPageCount("dress_b"), 2) << "each design counts its own pages";

    KZ_GameData::SetPaintSelectedPage("dress_a", 3);
    m->RefreshView();
    EXPECT_TRUE(m->listPageButtons[3]->child(0)->activeSelf());
    EXPECT_FALSE(m->listPageButtons[0]->child(0)->activeSelf());
}

TEST_F(PaintPagesTest, TheFirstDesignIsFreeAndTheOthersUnlockByVideo) {
    ds::View* v = root->CreateChild("PopupPaintGallery");
    std::vector<ds::PageConfig> designs;
    for (char c : std::string("abcdefgh"))
        designs.push_back({std::string("dress_") + c, std::string("PaintDressOutline/dress_") + c});
    PopupPaintGallery* g = PopupPaintGallery::Build(v, designs);
    v->SetActive(true);
    engine.Frame(1.0 / 60);
    ASSERT_EQ(g->listButtons.size(), 8u);
    // True only when all four widgets agree on the open state, so a false result does not tell
    // which one differs. The loop below therefore looks at interactable directly.
    auto unlocked = [&](int i) {
        return g->listButtons[i]->interactable() && g->listEditButtons[i]->activeSelf() &&
               !g->listAdButtons[i]->activeSelf() && !g->listLockIcons[i]->activeSelf();
    };
    EXPECT_TRUE(unlocked(0));
    for (int i = 1; i < 8; ++i) EXPECT_FALSE(g->listButtons[i]->interactable()) << i;
    EXPECT_TRUE(g->listAdButtons[4]->activeSelf());

    watch = false;
    g->OnAdTapped(4);
    EXPECT_FALSE(unlocked(4));
    watch = true;
    g->OnAdTapped(4);
    EXPECT_EQ(places, (std::vector<std::string>{"paint_unlock", "paint_unlock"}));
    EXPECT_TRUE(unlocked(4));
    EXPECT_TRUE(KZ_GameData::IsPaintDressUnlocked(4));
    EXPECT_FALSE(unlocked(3));
    // Design 0 is open without a stored flag, so no preference key may appear for it even after
    // another design has been unlocked.
    EXPECT_FALSE(ds::PrefsStore::Default().HasKey("keynamePaintDressUnlocked0"));
}
