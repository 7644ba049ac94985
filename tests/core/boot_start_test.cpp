// The start of the game on the manual clock: start-up scene → splash (hub, user data manager,
// consent) → the start sequence and its loading popup → the main screen.
#include <gtest/gtest.h>

#include "boot_fixture.h"
#include "core/KZ_SceneType.h"
#include "core/KZ_ServiceData.h"
#include "platform/ui/Button.h"
#include "services/KZ_CrossController.h"
#include "services/KZ_MainThreadDispatcher.h"
#include "services/KZ_RemoteConfigController.h"
#include "services/KZ_SocialEventManager.h"
#include "services/ads/KZ_AdsController.h"
#include "ui/popup/KZ_PopupAnimation.h"
#include "ui/popup/LoadingController.h"

namespace {

using boot_test::BootFixture;
// Tolerances below are counted in frames, since a change is only noticed once the frame it falls
// in has run.
constexpr double kFrame = 1.0 / 60.0;

// Adds nothing to the base, so each test calls Boot() itself and can first set preferences, such
// as the consent flag, that start-up reads.
class BootStart : public BootFixture {};

TEST_F(BootStart, SplashHoldsTheLongLivedPiecesAndTheHubStartsInItsOrder) {
    Boot();
    KZ_GameService* hub = KZ_GameService::instance;
    ASSERT_NE(hub, nullptr);
    ASSERT_NE(KZ_UserDataManager::instance, nullptr);
    EXPECT_NE(KZ_MainThreadDispatcher::Instance(), nullptr);
    EXPECT_NE(KZ_SocialEventManager::instance, nullptr);

    // The configuration controller serves as the sign that the hub has started; the checks that
    // follow read its other services at once.
    RunUntil([&] { return hub->configController() != nullptr; }, 1);
    EXPECT_NE(hub->analyticsEvent(), nullptr);
    EXPECT_NE(dynamic_cast<KZ_AdsController*>(hub->adsController()), nullptr);
    EXPECT_EQ(attribution->revenueReportingStarts, 1);
    // The ads and popups reach the hub through the hooks it filled.
    EXPECT_EQ(KZ_AdsHooks::AdsController(), hub->adsController());
    EXPECT_TRUE(static_cast<bool>(KZ_PopupAnimation::requestInterstitial));

    // The app-open ad comes 0.1 s after start-up, the banner at 1 s, the preload at 1.2 s.
    EXPECT_EQ(hub->appOpenAd(), nullptr);
    EXPECT_EQ(ads->Created(ds::AdFormat::AppOpen), 0);
    // RunUntil returns only the seconds of its own wait, so later moments are sums: 0.1 for the
    // app-open ad, about 0.9 more to the banner at 1.0, and about 0.2 more to the preload at 1.2.
    double appOpen = RunUntil([&] { return hub->appOpenAd() != nullptr; }, 2);
    EXPECT_NEAR(appOpen, 0.1, 2 * kFrame);
    EXPECT_EQ(ads->Created(ds::AdFormat::AppOpen), 1);
    EXPECT_EQ(ads->LastBanner(), nullptr);
    double banner = RunUntil([&] { return ads->LastBanner() != nullptr; }, 2);
    EXPECT_NEAR(appOpen + banner, 1.0, 2 * kFrame);
    EXPECT_EQ(ads->Created(ds::AdFormat::Interstitial), 0);
    double preload = RunUntil([&] { return ads->Created(ds::AdFormat::Interstitial) == 1; }, 2);
    EXPECT_NEAR(appOpen + banner + preload, 1.2, 2 * kFrame);
}

TEST_F(BootStart, StartGameOpensTheMainScreenWhenTheBarPassesItsMark) {
    Boot();
    // Half a second is far short of the 5 s fallback, so the call below is what starts the game.
    Run(0.5);
    Manager().StartGame();
    ASSERT_TRUE(Shown("UserDataManager/PopupLoading"));
    // 0.8 s delay, then 68 % of a 2 s bar: 0.8 + 1.36 = 2.16 s.
    double opened = RunUntil([&] { return ActiveScene() == KZ_SceneType::main; }, 5);
    EXPECT_NEAR(opened, 2.16, 3 * kFrame);
    EXPECT_TRUE(Shown("UserDataManager/PopupLoading")) << "the bar is not full yet";
    double hidden = RunUntil([&] { return !Shown("UserDataManager/PopupLoading"); }, 2);
    // The full bar takes 0.8 + 2 = 2.8 s, so the popup stays for about 0.64 s after the main
    // screen has opened beneath it.
    EXPECT_NEAR(opened + hidden, 2.8, 3 * kFrame);
    EXPECT_TRUE(Manager().isGameStarted);
    EXPECT_TRUE(Shown("Canvas/Profile/Name"));
}

TEST_F(BootStart, LoadToSceneLoadsAtSixtyEightPercentAndHidesWhenFull) {
    AddTargetScenes();
    Boot();
    Manager().StartGame();
    // The start sequence uses the same popup and bar, so it has to finish before LoadToScene can
    // be timed by itself.
    RunUntil([&] { return !Manager().IsLoading(); }, 5);
    ASSERT_EQ(ActiveScene(), KZ_SceneType::main);

    Manager().LoadToScene(KZ_SceneType::home, 1);
    ds::Image* fill = Manager().imageLoadingProcess.get();
    ASSERT_NE(fill, nullptr);
    // The start sequence left the bar full, so a new load has to set it back to 0.
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0);
    double loaded = RunUntil([&] { return ActiveScene() == KZ_SceneType::home; }, 3);
    // A 1 s bar begins after a delay of 0.2 s. The scene loads at 0.2 + 0.68 = 0.88 s and the
    // popup hides at 0.2 + 1 = 1.2 s.
    EXPECT_NEAR(loaded, 0.2 + 0.68, 3 * kFrame);
    EXPECT_GT(fill->fillAmount(), 0.68f);
    double hidden = RunUntil([&] { return !Shown("UserDataManager/PopupLoading"); }, 2);
    EXPECT_NEAR(loaded + hidden, 1.2, 3 * kFrame);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 1);
}

TEST_F(BootStart, TheBarRunsOnUnscaledTimeAndItsActionRunsOnce) {
    Boot();
    int runs = 0;
    ds::Time::SetTimeScale(0);  // a popup that stopped the game
    // With the time scale at 0, a bar on scaled time would never move. The 0.5 s and 0.1 s
    // together fit well within the 1 s run, so the popup must be gone by then.
    Manager().ShowLoadingPopup(
        0.5f, [&] { ++runs; }, 0.1f);
    Run(1);
    ds::Time::SetTimeScale(1);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(Shown("UserDataManager/PopupLoading"));

    // A bar of no length still runs its action before it hides.
    Manager().ShowLoadingPopup(
        0, [&] { ++runs; }, 0);
    Run(0.1);
    EXPECT_EQ(runs, 2);
    EXPECT_FALSE(Shown("UserDataManager/PopupLoading"));
}

TEST_F(BootStart, TheGameStartsOnceFromWhicheverSourceComesFirst) {
    // act runs one second after the boot, while startsBy is counted from the boot itself and so
    // includes that second.
    struct Case {
        const char* what;
        std::function<void()> act;  // what happens at 1 s
        double startsBy;            // game time of the start
    } cases[] = {
        {"no ad answers: the 5 s fallback", [] {}, 5.0},
        {"the app-open load fails in the splash scene",
         [this] { ads->Last(ds::AdFormat::AppOpen)->FailLoad(); }, 1.0},
        {"the launch ad is dismissed",
         [this] {
             // Loading, half a second of waiting, then opening and closing the ad puts the
             // dismissal at 1.0 + 0.5 = 1.5 s.
             auto* ad = ads->Last(ds::AdFormat::AppOpen);
             ad->SucceedLoad();
             Run(0.5);
             ad->Open();
             ad->Close();
         },
         1.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NewEngine();
        // Preferences outlive the engine, so without this the active day of the previous case
        // would be added to the count checked below.
        KZ_GameData::SetUserActiveDay(0);
        Boot();
        double t0 = ds::Time::unscaledTime();
        Run(1.0);
        ASSERT_NE(ads->Last(ds::AdFormat::AppOpen), nullptr);
        EXPECT_FALSE(Manager().isGameStarted);
        c.act();
        RunUntil([&] { return Manager().isGameStarted; }, 6);
        EXPECT_NEAR(ds::Time::unscaledTime() - t0, c.startsBy, 4 * kFrame);
        // Waiting beyond 5 s gives the fallback the chance to fire after another source has
        // already started the game. A second start would leave the active day at 2.
        Run(7);  // well past the fallback
        EXPECT_EQ(KZ_GameData::userActiveDay(), 1) << "the daily reset ran more than once";
        EXPECT_EQ(ActiveScene(), KZ_SceneType::main);
    }
}

TEST_F(BootStart, ALateAppOpenFailureDoesNotStartTheGameAgain) {
    Boot();
    RunUntil([&] { return Manager().isGameStarted; }, 6);  // the fallback
    // The bar only begins 0.8 s after the start, so at 0.5 s the splash scene is still the active
    // one. That is the scene in which a failed app-open load would normally start the game.
    Run(0.5);
    ASSERT_EQ(ActiveScene(), KZ_SceneType::splash) << "the bar has not reached its mark yet";
    ads->Last(ds::AdFormat::AppOpen)->FailLoad();
    Run(3);
    EXPECT_EQ(KZ_GameData::userActiveDay(), 1);
    // A single start moves the session counter from 1 to 2; a repeated one would make it 3.
    EXPECT_EQ(KZ_GameData::userSession(), 2);
    EXPECT_EQ(ActiveScene(), KZ_SceneType::main);
}

TEST_F(BootStart, TheFallbackWaitsWhileTheAppIsPausedUnderAnAd) {
    Boot();
    Run(1.0);
    engine->SetPaused(true);  // a full-screen ad took over
    // Ten seconds is twice the fallback, so a timer that kept counting through the pause would
    // have started the game.
    Run(10);
    EXPECT_FALSE(Manager().isGameStarted);
    engine->SetPaused(false);
    // 4 of the 5 s were left when the pause began.
    double started = RunUntil([&] { return Manager().isGameStarted; }, 6);
    EXPECT_NEAR(started, 4.0, 3 * kFrame);
}

TEST_F(BootStart, ResumeBeforeTheAppOpenAdExistsDoesNothing) {
    Boot();
    ASSERT_EQ(KZ_GameService::instance->appOpenAd(), nullptr);
    // The pause and the resume both come before the first 0.1 s, when the hub has no app-open ad
    // yet. The resume must cope with that and must not be remembered: the ad made later has no
    // show call.
    engine->SetPaused(true);
    engine->SetPaused(false);
    Run(0.3);
    ASSERT_NE(KZ_GameService::instance->appOpenAd(), nullptr) << "still made 0.1 s in";
    EXPECT_EQ(ads->Created(ds::AdFormat::AppOpen), 1);
    EXPECT_EQ(ads->Last(ds::AdFormat::AppOpen)->showCalls, 0);
}

TEST_F(BootStart, ASecondSplashLoadLeavesOneHubAndOneManager) {
    KZ_ServiceData::SetAcceptedGDPR(false);  // the first start: the dialog waits for an answer
    Boot();
    KZ_GameService* hub = KZ_GameService::instance;
    KZ_UserDataManager* manager = KZ_UserDataManager::instance;
    Run(0.5);
    // Loading the splash again builds its objects a second time. The new copies have to give way,
    // because other code already holds the first hub and the first manager.
    engine->scenes().LoadSceneAsync("splash");
    Run(0.5);
    EXPECT_EQ(engine->FindAll<KZ_GameService>().size(), 1u);
    EXPECT_EQ(engine->FindAll<KZ_UserDataManager>().size(), 1u);
    EXPECT_EQ(engine->FindAll<KZ_MainThreadDispatcher>().size(), 1u);
    EXPECT_EQ(engine->FindAll<KZ_SocialEventManager>().size(), 1u);
    EXPECT_EQ(engine->FindAll<KZ_ServiceGDPR>().size(), 1u) << "one consent dialog";
    // Counting one of each is not enough, as the copy might have replaced the first. Comparing the
    // pointers shows that the original survived.
    EXPECT_EQ(KZ_GameService::instance, hub);
    EXPECT_EQ(KZ_UserDataManager::instance, manager);
    auto* gdpr = engine->FindAll<KZ_ServiceGDPR>().front();
    // The tick has to come before OK, which cannot be pressed until then. Only this answer lets
    // the ads be created.
    gdpr->btnAccept->onClick.Invoke();
    gdpr->btnOK->onClick.Invoke();
    Run(0.5);
    EXPECT_EQ(ads->Created(ds::AdFormat::AppOpen), 1) << "the copy built no second set of ads";
    // The survivors still work: the fallback of the first manager starts the game.
    RunUntil([&] { return manager->isGameStarted; }, 6);
    EXPECT_EQ(KZ_GameData::userSession(), 2);
}

TEST_F(BootStart, ConsentIsAskedOnTheFirstRunOnlyAndMutesUntilAnswered) {
    KZ_ServiceData::SetAcceptedGDPR(false);  // the first start
    Boot();
    Frame();
    ASSERT_TRUE(Shown("ConsentDialog/GDPR"));
    EXPECT_TRUE(ds::Audio::Get().IsMuted());
    // No ad is asked for, let alone shown over the dialog, before it is answered.
    Run(3);
    EXPECT_EQ(ads->Created(ds::AdFormat::AppOpen), 0);
    EXPECT_EQ(ads->Created(ds::AdFormat::Interstitial), 0);
    EXPECT_EQ(ads->LastBanner(), nullptr);
    // Unanswered, it stays over the main screen instead of vanishing with the splash scene.
    Manager().StartGame();
    RunUntil([&] { return ActiveScene() == KZ_SceneType::main; }, 5);
    ASSERT_TRUE(Shown("ConsentDialog/GDPR"));
    EXPECT_TRUE(ds::Audio::Get().IsMuted());

    auto* gdpr = engine->FindAll<KZ_ServiceGDPR>().front();
    ASSERT_FALSE(gdpr->btnOK->interactable());
    gdpr->btnAccept->onClick.Invoke();
    EXPECT_TRUE(gdpr->btnOK->interactable());
    EXPECT_TRUE(ds::Audio::Get().IsMuted()) << "sound returns with OK, not with the tick";
    gdpr->btnOK->onClick.Invoke();
    Run(0.2);
    EXPECT_FALSE(ds::Audio::Get().IsMuted());
    EXPECT_EQ(Find("ConsentDialog"), nullptr) << "the dialog and its canvas are gone";
    EXPECT_TRUE(KZ_ServiceData::acceptedGDPR());
    // Waiting for the banner also covers the app-open ad, which comes earlier in the schedule.
    RunUntil([&] { return ads->LastBanner() != nullptr; }, 2);
    EXPECT_EQ(ads->Created(ds::AdFormat::AppOpen), 1) << "the ads come once it is answered";
    EXPECT_NE(ads->LastBanner(), nullptr);

    // A new engine keeps the stored preferences, so this boot is a second run with the consent
    // already given.
    NewEngine();
    Boot();
    Run(0.2);
    EXPECT_FALSE(Shown("ConsentDialog/GDPR"));
    EXPECT_FALSE(ds::Audio::Get().IsMuted());
}

TEST_F(BootStart, TheMainScreenShowsOnlyButtonsWhoseSceneExists) {
    Boot();
    Manager().StartGame();
    RunUntil([&] { return ActiveScene() == KZ_SceneType::main; }, 5);
    // The button is not merely hidden: with no scene to open, it is not found in the layout at
    // all.
    EXPECT_EQ(Find("Canvas/Buttons/DollMakerButton"), nullptr);
    EXPECT_EQ(Find("Canvas/Buttons/BattleButton"), nullptr);

    AddTargetScenes();
    // The main screen was built before the target scenes were added, so it is loaded again to get
    // its buttons.
    Manager().LoadScene();
    Run(0.1);
    ASSERT_TRUE(Shown("Canvas/Buttons/DollMakerButton"));
    ASSERT_TRUE(Shown("Canvas/Buttons/BattleButton"));
    EXPECT_TRUE(Shown("Canvas/Profile/Name"));

    // The doll maker takes the 0.2 s delay plus 68 % of a 1 s bar, which makes 0.88 s.
    struct Case {
        const char* button;
        int scene;
        const char* mode;
        double loadsAfter;  // the doll maker through the loading popup, the battle after its intro
    } cases[] = {{"DollMakerButton", KZ_SceneType::home, "dollmaker", 0.88},
                 {"BattleButton", KZ_SceneType::battle, "battle", 2.4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // The case before has left the main screen, so each case goes back to it and looks its
        // button up again.
        Manager().LoadScene();
        Run(0.1);
        auto* button = Find(std::string("Canvas/Buttons/") + c.button)->GetComponent<ds::Button>();
        ASSERT_NE(button, nullptr);
        // The event count keeps growing over the cases, so only the difference is checked.
        int before = Logged("general_gamemode");
        button->onClick.Invoke();
        EXPECT_EQ(Logged("general_gamemode"), before + 1);
        double loaded = RunUntil([&] { return ActiveScene() == c.scene; }, 4);
        EXPECT_NEAR(loaded, c.loadsAfter, 3 * kFrame);
    }
    EXPECT_NE(Manager().randomEnemyName, "") << "the battle drew an opponent";
}

}  // namespace

namespace {

TEST_F(BootStart, AnEarlyClosedRewardedAdIsExplainedByANoteThatFadesAway) {
    Boot();
    Run(0.2);
    KZ_UserDataManager& m = Manager();
    ASSERT_TRUE(m.toast);
    EXPECT_FALSE(m.toast->IsShowing());
    // The call goes in through the ads hook, so this also checks that the manager has connected
    // its note to it.
    KZ_AdsHooks::RewardMissed();
    EXPECT_TRUE(m.toast->IsShowing());
    EXPECT_EQ(m.toast->txtMessage->text(), KZ_UserDataManager::kTextRewardMissed);
    // The extra second leaves time for the fade after the note has been up for its full period.
    Run(KZ_Toast::kShowSeconds + 1);
    EXPECT_FALSE(m.toast->IsShowing());
}

}  // namespace

namespace {

// The cross-promotion card is met on the main screen: its button opens it, showing and tapping
// log their events.
TEST_F(BootStart, TheMainScreenHostsTheCrossPromotionCard) {
    Boot();
    Manager().StartGame();
    RunUntil([&] { return ActiveScene() == KZ_SceneType::main; }, 5);
    ds::View* button = Find("Canvas/MoreGamesButton");
    ASSERT_NE(button, nullptr) << "the configuration lists other games";
    EXPECT_FALSE(Shown("Canvas/PopupMoreGames"));
    // Both events are compared with a count taken just before, so each action must log its own
    // event exactly once.
    int shows = Logged("cross_promotion_show");
    button->GetComponent<ds::Button>()->onClick.Invoke();
    Run(0.5);
    ASSERT_TRUE(Shown("Canvas/PopupMoreGames"));
    EXPECT_EQ(Logged("cross_promotion_show"), shows + 1);
    auto* cross = engine->FindAll<KZ_CrossController>().front();
    int clicks = Logged("cross_promotion_click");
    cross->OnStoreTapped();
    EXPECT_EQ(Logged("cross_promotion_click"), clicks + 1);
}

}  // namespace

namespace {

// The banner placement reaches the splash layout: its bottom row stands on a bottom banner.
TEST_F(BootStart, TheBannerPlacementMovesTheSplashLayout) {
    Boot();
    KZ_UserDataManager& m = Manager();
    ASSERT_TRUE(m.uiContainerSplash);
    // The container is put at 0 first, so the height found below comes from SetBannerPosition and
    // not from the boot.
    m.uiContainerSplash->view()->SetLocalPosition({0, 0});
    m.isBannerBottom = true;
    m.SetBannerPosition();
    ASSERT_TRUE(m.isBannerBottom) << "the built-in remote value puts the banner at the bottom";
    EXPECT_GE(m.uiContainerSplash->view()->localPosition().y,
              KZ_UIContainer::positionYForBannerBottom);
}

}  // namespace

namespace {

// The purchase flow finds its waiting panel in the scene that owns the shared popups.
TEST_F(BootStart, TheSharedPopupsCanvasHoldsThePurchaseWaitingPanel) {
    Boot();
    LoadingController* loading = LoadingController::instance();
    ASSERT_NE(loading, nullptr);
    // Sharing a root view means that the waiting panel sits in the same view tree as the manager.
    EXPECT_EQ(loading->view()->root(), Manager().view()->root());
}

}  // namespace
