// The container lifted above a bottom banner, and the home tab's choice of the doll to show,
// against a live user data manager.
#include <functional>

#include "core/KZ_GameData.h"
#include "core/KZ_ServiceData.h"
#include "core/hub/KZ_UserDataManager.h"
#include "home_fixture.h"
#include "ui/home/HomeLook.h"
#include "ui/home/KZ_HomeController.h"
#include "ui/home/KZ_UIContainer.h"
#include "ui/home/TabBarFollower.h"

using home_test::HomeFixture;
using home_test::Profile;

namespace {

class HomeDataFixture : public HomeFixture {
  protected:
    // Builds the scene with a user data manager (its bottom banner bar `barHeight` tall, hidden
    // at 0) and a container the scene put at y = -30.
    void BuildWithManager(bool bannerBottom, float barHeight) {
        Build({true, true, true, true, true}, [&](ds::Scene& s, ds::View* canvas) {
            // The manager survives scene loads, so a second build keeps the first one.
            manager = KZ_UserDataManager::instance;
            if (!manager)
                manager = s.CreateRoot("UserDataManager")->AddComponent<KZ_UserDataManager>();
            manager->isBannerBottom = bannerBottom;
            ds::View* bar = canvas->CreateChild("BannerBottom");
            // As the manager builds it: centred on the bottom edge, half of it on screen.
            bar->SetAnchors({0, 0}, {1, 0});
            bar->SetPivot({0.5f, 0.5f});
            bar->SetSizeDelta({0, barHeight});
            bar->SetActive(barHeight > 0);
            manager->objBannerBottom = bar;
            container = canvas->CreateChild("UIContainer");
            container->StretchToParent();
            container->SetLocalPosition({0, -30});
            container->AddComponent<KZ_UIContainer>();
        });
    }
    KZ_UserDataManager* manager = nullptr;
    ds::View* container = nullptr;
};

}  // namespace

TEST_F(HomeDataFixture, ContainerSitsAboveABottomBanner) {
    struct Case {
        const char* name;
        bool notch, bannerBottom;
        float barHeight, expectedY;
        bool noAds = false;
    } cases[] = {
        {"banner at the top", false, false, 200, -30},
        {"bottom, no inset", false, true, 0, 150},
        {"bottom, inset", true, true, 0, 250},
        {"bottom, small banner: right on its bar", false, true, 240, 120},
        {"bottom, bar taller than the lift", true, true, 704, 352},
        {"bottom, bar a little taller than the lift", false, true, 348, 174},
        {"no ads: on the bottom edge", false, true, 0, 0, true},
        {"no ads, inset: above the home indicator", true, true, 0, 63, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ds::Screen::SetProfile(c.notch ? Profile("notch", 1080, 2340, 400, 132, 63)
                                       : Profile("phone", 1080, 1920, 400));
        KZ_ServiceData::SetNoAds(c.noAds);
        BuildWithManager(c.bannerBottom, c.barHeight);
        EXPECT_FLOAT_EQ(container->localPosition().y, c.expectedY);
        EXPECT_FLOAT_EQ(container->localPosition().x, 0);
    }
    KZ_ServiceData::SetNoAds(false);
}

TEST_F(HomeDataFixture, ContainerFollowsABannerThatLoadsLater) {
    BuildWithManager(true, 0);
    EXPECT_FLOAT_EQ(container->localPosition().y, 150);
    manager->objBannerBottom->SetActive(true);
    manager->objBannerBottom->SetSizeDelta({0, 600});
    Run(0.02);
    EXPECT_FLOAT_EQ(container->localPosition().y, 300) << "right on the bar's top edge";
}

// A tab page laid out on the tab bar goes with it: when the banner loads after the page was built,
// and when ads are bought away while the page is open (no band is left where the banner was).
TEST_F(HomeDataFixture, APageOnTheTabBarFollowsTheBarWhenTheBannerComesAndGoes) {
    ds::Screen::SetProfile(Profile("phone", 1080, 1920, 400));
    BuildWithManager(true, 0);
    ds::View* page = container->parent()->CreateChild("Page");
    page->StretchToParent();
    float built = HomeLook::TabBarTop();
    EXPECT_FLOAT_EQ(built, 150 + 210) << "the reserve for a banner still loading";
    ds::View* list = page->CreateChild("List");
    list->StretchToParent(0, built, 0, 100);
    ds::View* button = page->CreateChild("Button");
    button->Place({0.5f, 0}, {0, built + 40}, {400, 140});
    TabBarFollower* follow = TabBarFollower::On(page);
    follow->Follow(list);
    follow->Follow(button);
    float listTop = list->WorldRect().yMax();
    auto bottomOf = [page](ds::View* v) { return v->WorldRect().y - page->WorldRect().y; };

    struct Step {
        const char* name;
        std::function<void()> change;
        float tabBarTop;
    } steps[] = {
        {"the banner loads: its bar is 300 tall on screen",
         [&] {
             manager->objBannerBottom->SetActive(true);
             manager->objBannerBottom->SetSizeDelta({0, 600});
         },
         300 + 210},
        {"ads bought away: the bar goes",
         [&] {
             KZ_ServiceData::SetNoAds(true);
             manager->objBannerBottom->SetActive(false);
         },
         210},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        Run(0.02);
        EXPECT_FLOAT_EQ(container->localPosition().y + 210, step.tabBarTop);
        EXPECT_NEAR(bottomOf(list), step.tabBarTop, 0.01f);
        EXPECT_NEAR(list->WorldRect().yMax(), listTop, 0.01f) << "the top edge stays";
        EXPECT_NEAR(bottomOf(button), step.tabBarTop + 40, 0.01f);
    }
    KZ_ServiceData::SetNoAds(false);
}

// Which doll the home tab shows: the stored id, else the first saved doll (whose id is then
// stored), and nothing at all with no saved doll.
TEST_F(HomeDataFixture, HomeTabShowsTheSelectedOrTheFirstSavedDoll) {
    struct Case {
        const char* name;
        std::vector<int> ids;
        int storedId;
        int expectedId;
    } cases[] = {
        {"stored id found", {4, 7, 9}, 7, 7},
        {"stored id deleted", {4, 7, 9}, 5, 4},
        {"no saved doll", {}, 5, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BuildWithManager(true, 0);
        manager->userData().listCharacters.clear();
        for (int id : c.ids) {
            KZ_CharacterDecoreData d;
            d.characterId = id;
            d.characterName = "doll" + std::to_string(id);
            manager->userData().listCharacters.push_back(d);
        }
        KZ_GameData::SetSelectedCharacterId(c.storedId);
        manager->selectedCharacter().characterId = -100;
        ds::View* v = holder->CreateChild("Home");
        auto* home = v->AddComponent<KZ_HomeController>();
        EXPECT_EQ(KZ_HomeController::instance, home);
        home->RefreshCurrentCharacter();
        EXPECT_EQ(KZ_GameData::selectedCharacterId(), c.expectedId);
        EXPECT_EQ(manager->selectedCharacter().characterId, c.ids.empty() ? -100 : c.expectedId);
    }
}

TEST_F(HomeDataFixture, NewDollStartsEmptyAndRoomFollowsTheDoll) {
    EXPECT_EQ(KZ_HomeController::BackgroundFor(-1), "bg/scene_01");
    EXPECT_EQ(KZ_HomeController::BackgroundFor(0), "bg/scene_01");
    EXPECT_EQ(KZ_HomeController::BackgroundFor(5), "bg/scene_02");
    EXPECT_EQ(KZ_HomeController::BackgroundFor(7), "bg/scene_04");

    BuildWithManager(true, 0);
    KZ_CharacterDecoreData saved;
    saved.characterId = 3;
    manager->SetSelectedCharacter(saved);
    auto* home = holder->CreateChild("Home")->AddComponent<KZ_HomeController>();
    home->CreateNewCharacter();
    EXPECT_EQ(manager->selectedCharacter().characterId, -1);
    EXPECT_EQ(KZ_GameData::selectedCharacterId(), -1);
    EXPECT_TRUE(manager->IsLoading()) << "the doll maker opens through the loading popup";
}
