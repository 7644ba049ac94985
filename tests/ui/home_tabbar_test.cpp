// The tab bar's selection rules: the start tab, the same tab ignored, the carousel directions,
// one popup per tab, the tablet quest page, disabled tabs and the tutorial tip around tab changes.
#include <vector>

#include "home_fixture.h"
#include "ui/home/TabPopupType.h"

using home_test::HomeFixture;

namespace {

bool MarkOn(KZ_TabBarController* tabs, int i) {
    return tabs->listTabButtons[i]->child(1)->activeSelf();
}
ds::Vec2 IconAt(KZ_TabBarController* tabs, int i) {
    return tabs->listTabButtons[i]->child(0)->child(0)->localPosition();
}

}  // namespace

TEST_F(HomeFixture, StartsOnTheHomeTabWithItsOwnShowAndNoSlide) {
    Build();
    EXPECT_EQ(tabs->lastSelectedIndex, TabPopupType::home);
    KZ_PopupAnimation* home = tabs->popupCaches[TabPopupType::home].get();
    ASSERT_NE(home, nullptr);
    EXPECT_TRUE(home->view()->activeSelf());
    // Its configured type ran (a scale), no slide direction was chosen.
    EXPECT_EQ(home->animationType, PopupAnimationType::scale);
    EXPECT_EQ(holder->childCount(), 1u) << "only the start tab is instantiated";
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(MarkOn(tabs, i), i == TabPopupType::home) << i;
        EXPECT_EQ(IconAt(tabs, i).y, i == TabPopupType::home ? 42.0f : 16.0f) << i;
    }
    Run(0.3);
    EXPECT_FLOAT_EQ(home->content->localScale().x, 1.0f);
}

TEST_F(HomeFixture, TappingTheSelectedTabDoesNothing) {
    int steps = 0;
    KZ_TabBarController::hooks().nextStep = [&](int) { ++steps; };
    Build();
    KZ_PopupAnimation* home = tabs->popupCaches[TabPopupType::home].get();
    Run(0.3);
    tabs->OnSelectTab(TabPopupType::home);
    Run(0.3);
    EXPECT_EQ(steps, 0) << "no tutorial step";
    EXPECT_TRUE(home->view()->activeSelf());
    EXPECT_EQ(home->animationType, PopupAnimationType::scale) << "no slide";
    EXPECT_EQ(holder->childCount(), 1u);
}

// Each switch: the new page enters from the side of its index, the old one leaves to the other
// side and is drawn beneath it; the old one is switched off once its slide ended.
TEST_F(HomeFixture, SlidesByIndexOrder) {
    struct Case {
        int from, to;
        PopupAnimationType incoming, outgoing;
    } cases[] = {
        {0, 4, PopupAnimationType::moveRight, PopupAnimationType::moveLeft},
        {4, 0, PopupAnimationType::moveLeft, PopupAnimationType::moveRight},
        {2, 3, PopupAnimationType::moveRight, PopupAnimationType::moveLeft},
        {3, 1, PopupAnimationType::moveLeft, PopupAnimationType::moveRight},
    };
    Build();
    int steps = 0;
    KZ_TabBarController::hooks().nextStep = [&](int step) { steps += step == 2; };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
        tabs->OnSelectTab(c.from);
        Run(0.3);
        tabs->OnSelectTab(c.to);
        KZ_PopupAnimation* in = tabs->popupCaches[c.to].get();
        KZ_PopupAnimation* out = tabs->popupCaches[c.from].get();
        ASSERT_NE(in, nullptr);
        ASSERT_NE(out, nullptr);
        EXPECT_EQ(in->animationType, c.incoming);
        EXPECT_EQ(out->animationType, c.outgoing);
        EXPECT_LT(out->view()->GetSiblingIndex(), in->view()->GetSiblingIndex());
        EXPECT_EQ(tabs->lastSelectedIndex, c.to);
        EXPECT_TRUE(MarkOn(tabs, c.to));
        EXPECT_FALSE(MarkOn(tabs, c.from));
        Run(0.3);
        EXPECT_FALSE(out->view()->activeSelf());
        EXPECT_TRUE(in->view()->activeSelf());
        EXPECT_FLOAT_EQ(in->content->anchoredPosition().x, in->initialPositionX);
    }
    EXPECT_GE(steps, 4) << "every real switch completes the tutorial's tab step";
}

TEST_F(HomeFixture, EachTabPopupIsMadeOnceAndReused) {
    Build();
    tabs->OnSelectTab(0);
    Run(0.3);
    KZ_PopupAnimation* store = tabs->popupCaches[0].get();
    KZ_PopupAnimation* home = tabs->popupCaches[2].get();
    for (int i = 0; i < 3; ++i) {
        tabs->OnSelectTab(2);
        Run(0.3);
        tabs->OnSelectTab(0);
        Run(0.3);
    }
    EXPECT_EQ(tabs->popupCaches[0].get(), store);
    EXPECT_EQ(tabs->popupCaches[2].get(), home);
    EXPECT_EQ(holder->childCount(), 2u);
}

// A quick second tap while the first slide still runs still sends the previous page away.
TEST_F(HomeFixture, AQuickSecondSwitchLeavesOnlyTheLastPage) {
    Build();
    tabs->OnSelectTab(3);
    Run(0.05);
    tabs->OnSelectTab(4);
    Run(0.4);
    for (int i = 0; i < 5; ++i) {
        KZ_PopupAnimation* p = tabs->popupCaches[i].get();
        if (p) {
            EXPECT_EQ(p->view()->activeSelf(), i == 4) << i;
        }
    }
}

TEST_F(HomeFixture, TheQuestTabUsesTheTabletPageOnTablets) {
    ds::Resources::RegisterPrefab(KZ_TabBarController::kTabletQuestPath, [] {
        auto v = std::make_unique<ds::View>("TabletQuest");
        v->AddComponent<KZ_PopupAnimation>()->content = v->CreateChild("Content");
        return v;
    });
    struct Case {
        ds::DeviceProfile device;
        const char* expected;
    } cases[] = {
        {home_test::Profile("tablet", 1536, 2048, 264), "TabletQuest"},
        {home_test::Profile("phone", 1080, 2340, 400), "Popup_4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device.name);
        ds::Screen::SetProfile(c.device);
        Build();
        tabs->OnSelectTab(TabPopupType::quest);
        ASSERT_NE(tabs->popupCaches[TabPopupType::quest].get(), nullptr);
        EXPECT_EQ(tabs->popupCaches[TabPopupType::quest]->view()->name(), c.expected);
    }
}

TEST_F(HomeFixture, TabsWithoutAPopupAreDisabledAndIgnored) {
    Build({false, false, true, true, false});
    for (int i = 0; i < 5; ++i) {
        auto* button = tabs->listTabButtons[i]->GetComponent<ds::Button>();
        EXPECT_EQ(button->interactable(), i == 2 || i == 3) << i;
    }
    tabs->OnSelectTab(TabPopupType::store);
    EXPECT_EQ(tabs->lastSelectedIndex, TabPopupType::home);
    EXPECT_EQ(tabs->popupCaches[TabPopupType::store].get(), nullptr);
    EXPECT_TRUE(MarkOn(tabs, TabPopupType::home));
}

// Tutorial steps 4-6 show their tip only on the home tab: away hides it at once, back shows it
// after 0.5 s, and leaving within that time cancels the pending show.
TEST_F(HomeFixture, TheTutorialTipFollowsTheHomeTab) {
    std::vector<bool> tip;
    int step = 5;
    KZ_TabBarController::hooks().currentStep = [&] { return step; };
    KZ_TabBarController::hooks().setTipActive = [&](bool on) { tip.push_back(on); };
    Build();
    tabs->OnSelectTab(TabPopupType::decore);
    EXPECT_EQ(tip, std::vector<bool>{false});
    tabs->OnSelectTab(TabPopupType::home);
    Run(0.4);
    EXPECT_EQ(tip.size(), 1u) << "not before 0.5 s";
    Run(0.2);
    EXPECT_EQ(tip, (std::vector<bool>{false, true}));

    tabs->OnSelectTab(TabPopupType::decore);
    tabs->OnSelectTab(TabPopupType::home);
    Run(0.3);
    tabs->OnSelectTab(TabPopupType::decore);
    Run(1.0);
    EXPECT_EQ(tip, (std::vector<bool>{false, true, false, false}))
        << "the pending show was cancelled";

    step = 3;  // outside the tip steps nothing is touched
    tabs->OnSelectTab(TabPopupType::home);
    Run(1.0);
    EXPECT_EQ(tip.size(), 4u);
}
