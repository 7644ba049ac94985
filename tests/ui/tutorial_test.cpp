// The first-time tutorial: a fresh install shows step 1's tip over its target after 0.5 s;
// steps advance only with the current number and are stored; the later steps wait 15 s and use
// the positions their targets had 0.5 s after the start; a finished tutorial shows nothing; the
// quest counters their actions raise complete steps 3 to 6.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "core/KZ_GameData.h"
#include "core/KZ_Keyname.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/scene/Resources.h"
#include "platform/ui/Image.h"
#include "popup_fixture.h"
#include "support/GameHarness.h"
#include "ui/home/KZ_TabBarController.h"
#include "ui/tutorial/KZ_TutorialController.h"

namespace {

class TutorialTest : public popup_test::PopupFixture {
  protected:
    void SetUp() override {
        dir_ = ds::test::MakeTempDir("ds-tutorial");
        ds::PrefsStore::SetDefault(std::make_unique<ds::PrefsStore>(dir_ / "prefs.sqlite"));
        KZ_GameData::ResetHooks();
        PopupFixture::SetUp();
        ds::Time::SetTimeScale(1);
        KZ_TutorialController::RegisterPrefabs();
    }
    void TearDown() override {
        PopupFixture::TearDown();
        KZ_GameData::ResetHooks();
        ds::PrefsStore::ResetDefault();
        ds::Resources::ClearAll();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    // A tutorial over six buttons in a column, the home tab popup active.
    KZ_TutorialController* Make(int storedStep) {
        KZ_GameData::SetTutorialStep(storedStep);
        home = canvasView->CreateChild("HomePopup");
        home->StretchToParent();
        for (int i = 0; i < 6; ++i) {
            targets[i] = home->CreateChild("Target" + std::to_string(i));
            targets[i]->Place({0.5f, 0}, {0, 200.0f + 200 * i}, {200, 120});
        }
        ds::View* v = canvasView->CreateChild("Tutorial");
        v->StretchToParent();
        ds::View* holder = v->CreateChild("Holder");
        holder->StretchToParent();
        auto* t = v->AddComponent<KZ_TutorialController>();
        t->tutorialHolder = holder;
        t->homeTabPopup = home;
        for (int i = 0; i < 6; ++i) t->listTargets[i] = targets[i];
        this->holder = holder;
        return t;
    }
    static ds::Vec2 Centre(const ds::View* v) {
        return v->localToWorld().Apply(v->rect().center());
    }
    int Tips() const { return static_cast<int>(holder->children().size()); }

    std::filesystem::path dir_;
    ds::View* home = nullptr;
    ds::View* holder = nullptr;
    ds::View* targets[6] = {};
};

TEST_F(TutorialTest, AFreshInstallShowsStepOneOverItsTargetWithTheDimBehind) {
    KZ_TutorialController* t = Make(1);
    Run(0.4);
    EXPECT_EQ(Tips(), 0);
    Run(0.2);
    ASSERT_EQ(Tips(), 2);
    EXPECT_EQ(holder->children()[0]->name(), "TutorialBG");
    ds::View* tip = t->GetTutorialObject();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->name(), "TipDialog1");
    ds::Vec2 centre = Centre(targets[0]);
    EXPECT_NEAR(tip->position().x, centre.x, 0.5f);
    EXPECT_NEAR(tip->position().y, centre.y, 0.5f);
    auto* band = t->GetTutorialBG()->Find("Top")->GetComponent<ds::Image>();
    EXPECT_LT(band->color().r, 0.2f) << "the dim is dark";
    EXPECT_FALSE(band->raycastTarget()) << "the dim never blocks a touch";
}

TEST_F(TutorialTest, StepsAdvanceOnlyWithTheCurrentNumberAndAreStored) {
    KZ_TutorialController* t = Make(2);
    // The home page listens: its first-doll hint gives way while a tip stands.
    std::vector<bool> heard;
    t->onTipChanged = [&] { heard.push_back(t->IsTipShown()); };
    Run(0.6);
    EXPECT_TRUE(t->IsTipShown());
    EXPECT_EQ(heard, std::vector<bool>{true});
    t->NextStep(3);
    EXPECT_EQ(t->tutorialStep, 2);
    EXPECT_EQ(KZ_GameData::tutorialStep(), 2);
    t->NextStep(2);
    EXPECT_EQ(t->tutorialStep, 3);
    EXPECT_EQ(KZ_GameData::tutorialStep(), 3);
    EXPECT_FALSE(t->IsTipShown());
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
    Run(0.1);
    EXPECT_EQ(Tips(), 0);
    Run(0.5);
    ASSERT_NE(t->GetTutorialObject(), nullptr);
    EXPECT_EQ(t->GetTutorialObject()->name(), "TipDialog3");
}

TEST_F(TutorialTest, LaterStepsWaitAndUseTheTargetsEarlyPositionsOnlyOnTheHomeTab) {
    KZ_TutorialController* t = Make(3);
    Run(0.6);
    ds::Vec2 early = Centre(targets[3]);
    targets[3]->SetAnchoredPosition({0, 900});  // the button moves after the start
    t->NextStep(3);
    Run(14.5);
    EXPECT_EQ(Tips(), 0);
    Run(1);
    ASSERT_EQ(Tips(), 1) << "no dim after step 3";
    EXPECT_NEAR(t->GetTutorialObject()->position().y, early.y, 0.5f);
    EXPECT_TRUE(t->view()->activeSelf());
    // Away from the home tab the tip hides; the tab bar brings it back.
    home->SetActive(false);
    t->NextStep(4);
    Run(15.5);
    EXPECT_FALSE(t->view()->activeSelf());
}

TEST_F(TutorialTest, AFinishedTutorialShowsNothingAndQuestCountersCompleteTheLaterSteps) {
    Make(7);
    Run(20);
    EXPECT_EQ(Tips(), 0);

    KZ_GameData::hooks() = {};
    ds::DestroyImmediate(canvasView->Find("Tutorial"));
    KZ_TutorialController* t = Make(3);
    Run(0.6);
    KZ_GameData::SetQuestCountSpin(1);  // not this step
    EXPECT_EQ(t->tutorialStep, 3);
    KZ_GameData::SetQuestCountPhoto(0);  // the daily reset does not count
    EXPECT_EQ(t->tutorialStep, 3);
    KZ_GameData::SetQuestCountPhoto(1);
    EXPECT_EQ(t->tutorialStep, 4);
    KZ_GameData::SetQuestCountAddDoll(1);
    KZ_GameData::SetQuestCountSpin(2);
    KZ_GameData::SetQuestCountLogin(1);
    EXPECT_EQ(t->tutorialStep, 7);
    EXPECT_EQ(KZ_GameData::tutorialStep(), 7);
    // The tab bar reaches the tutorial through its hooks.
    ASSERT_TRUE(KZ_TabBarController::hooks().currentStep);
    EXPECT_EQ(KZ_TabBarController::hooks().currentStep(), 7);
}

}  // namespace
