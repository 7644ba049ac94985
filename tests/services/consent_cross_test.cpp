// The consent dialog (muted until accepted, consent stored at the tick, never shown again), the
// cross-promotion rotation and store link, and the game-side main-thread dispatcher.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ServicesTestEnv.h"
#include "core/KZ_GameConfigScriptableObject.h"
#include "core/KZ_GameData.h"
#include "core/KZ_ServiceData.h"
#include "core/RemoteConfigData.h"
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/device/Device.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/FakeUrlOpener.h"
#include "platform/services/Services.h"
#include "platform/ui/Selectable.h"
#include "services/ConsentDialog.h"
#include "services/CrossPromotionPanel.h"
#include "services/KZ_AnalyticsEventManager.h"
#include "services/KZ_CrossController.h"
#include "services/KZ_MainThreadDispatcher.h"
#include "services/KZ_RemoteConfigController.h"
#include "services/KZ_ServiceGDPR.h"
#include "ui/localization/KZ_Localization.h"

namespace {

using services_test::ServicesTestEnv;

// A scene that runs `build`, and frames stepped the way the app steps them.
class SceneTest : public ServicesTestEnv {
  protected:
    // The scenes go first, while the services their views may use are still installed; the engine
    // member itself lives until the fixture is destroyed. Mute is set on the shared Audio object,
    // so a test that ends with the dialog still open would otherwise leave the next one silent.
    void TearDown() override {
        engine.scenes().UnloadAll();
        ds::Audio::Get().SetMuted(false);
        ds::Services::ResetToSandbox();
        ServicesTestEnv::TearDown();
    }
    // The builder runs inside LoadSceneNow, which is why callers can pass lambdas that capture
    // locals by reference and read what those lambdas set right afterwards. Scene 0 is used each
    // time, so a second Load in a test stands for a restart.
    void Load(std::function<void(ds::View*)> build) {
        engine.scenes().Register(0, "t", [build](ds::Scene& s) { build(s.CreateRoot("Root")); });
        engine.scenes().LoadSceneNow(0);
    }
    void Frame(int count = 1) {
        for (int i = 0; i < count; ++i) {
            // Queued work runs before the engine's frame, so something enqueued before Frame() is
            // done within that same step.
            ds::MainThreadDispatcher::Instance().RunPending();
            engine.Frame(1.0 / 60);
        }
    }
    ds::Engine engine;
};

class ConsentTest : public SceneTest {
  protected:
    // One launch of the game: the dialog host is built, and its first frame runs.
    void Launch() {
        // The count starts over with each launch, so a later expectation of 1 speaks of that
        // launch alone.
        gameLoaded = 0;
        Load([this](ds::View* root) {
            gdpr = BuildConsentDialog(root);
            // Set before the first frame, because a launch with stored consent goes on to load the
            // game without any tap.
            gdpr->onLoadGame = [this] { ++gameLoaded; };
        });
        Frame();
    }
    // Covers three ways of not being shown: no host built yet, the dialog object destroyed after
    // OK, and the object present but inactive.
    bool DialogShown() const { return gdpr && gdpr->objGDPR && gdpr->objGDPR->activeInHierarchy(); }
    // Both hooks are static and outlive the test. The switch lambdas capture test locals by
    // reference, so leaving one installed would let a later test call into variables that no
    // longer exist.
    void TearDown() override {
        SceneTest::TearDown();
        KZ_Localization::remoteSwitch() = nullptr;
        KZ_RemoteConfigController::targets() = {};
    }

    ds::Ref<KZ_ServiceGDPR> gdpr;
    int gameLoaded = 0;
};

TEST_F(ConsentTest, FirstStartIsMutedUntilAcceptedAndTheNextStartAsksNothing) {
    Launch();
    ASSERT_TRUE(DialogShown());
    EXPECT_TRUE(ds::Audio::Get().IsMuted());
    EXPECT_EQ(gdpr->txtTitle->text(), ds::Application::productName() + " GDPR");
    const std::string company = ds::Application::companyName();
    // Works out the expected form independently of Possessive. back() needs a company name that is
    // not empty.
    const std::string possessive = company + (company.back() == 's' ? "'" : "'s");
    EXPECT_NE(gdpr->txtMessage->text().find("I hereby consent to " + possessive + " processing"),
              std::string::npos);
    EXPECT_NE(gdpr->txtMessage->text().find("targeted advertisements"), std::string::npos);
    EXPECT_EQ(gdpr->txtMessage->text().find("s's"), std::string::npos);

    ds::PointerEventData tap;
    gdpr->btnOK->OnPointerClick(tap);  // faded and not usable before the tick
    Frame(2);
    EXPECT_TRUE(DialogShown());
    EXPECT_EQ(gdpr->btnOK->currentState(), ds::Selectable::State::Disabled);

    gdpr->btnAccept->OnPointerClick(tap);
    // The choice is written at the tick, before OK is tapped.
    // TickWithoutOkStillCountsOnTheNextStart depends on this.
    EXPECT_EQ(ds::PrefsStore::Default().GetInt("keyAcceptedGDPR", 0), 1);
    // Comparing the whole list also shows that the choice was passed on just once.
    EXPECT_EQ(consent->choices, std::vector<bool>{true});
    EXPECT_FALSE(gdpr->btnAccept->interactable());
    EXPECT_TRUE(gdpr->btnOK->interactable());
    EXPECT_TRUE(ds::Audio::Get().IsMuted()) << "sound returns with OK, not with the tick";

    gdpr->btnOK->OnPointerClick(tap);
    EXPECT_FALSE(ds::Audio::Get().IsMuted());
    EXPECT_EQ(gameLoaded, 0) << "one frame passes first";
    Frame(2);
    EXPECT_FALSE(gdpr->objGDPR) << "the dialog is destroyed";
    EXPECT_EQ(gameLoaded, 1);

    // The preferences are kept between the two launches, so the stored key alone has to suppress
    // the dialog and leave the sound on.
    Launch();
    EXPECT_FALSE(DialogShown());
    EXPECT_FALSE(ds::Audio::Get().IsMuted());
    Frame();
    EXPECT_EQ(gameLoaded, 1);
}

// The dialog shows before the player's language is loaded: it reads the stored choice, else (when
// the remote localisation switch is on, as for the rest of the game) the device language, from
// the files itself; untranslated devices and a switch that is off get the English text.
TEST_F(ConsentTest, TheDialogSpeaksTheStoredOrTheDeviceLanguage) {
    // The system language is shared by the whole process, so it is saved here and put back at the
    // end.
    const std::string saved = ds::Application::systemLanguage();
    const std::string product = ds::Application::productName();
    const std::string company = ds::Application::companyName();
    const std::string english = "I hereby consent to " + KZ_ServiceGDPR::Possessive(company);
    bool remoteOn = false;
    // The lambda reads remoteOn at the time of the call, so each row can flip the switch without
    // installing a new hook.
    KZ_Localization::remoteSwitch() = [&remoteOn] { return remoteOn; };
    // A stored choice beats both device and switch: index 1 gives French on a German device with
    // the switch off. A stored -1 is also a choice, and gives English although the device is
    // French and the switch is on. The device names cover a hyphen, an underscore and a bare
    // language code, and "nl" stands for a language without a translation.
    struct Case {
        const char* device;
        int stored;  // -2: no choice stored yet
        bool remote;
        std::string title, messageStart, ok;
        ds::FontFamily font;
    } cases[] = {
        {"de-DE", -2, true, product + " – Datenschutz",
         "Ich willige ein, dass " + company + " meine", "OK", ds::FontFamily::Main},
        {"ja_JP", -2, true, product + " プライバシー", company + "が、", "OK",
         ds::FontFamily::Main},
        {"vi", -2, true, product + " – Quyền riêng tư", "Tôi đồng ý để " + company, "OK",
         ds::FontFamily::Vietnamese},
        {"ko", -2, true, product + " 개인정보 보호", company + "이(가)", "확인",
         ds::FontFamily::Main},
        {"de", 1, false, product + " – RGPD", "J'accepte que " + company, "OK",
         ds::FontFamily::Main},
        {"fr", -1, true, product + " GDPR", english, "OK", ds::FontFamily::Main},
        {"nl", -2, true, product + " GDPR", english, "OK", ds::FontFamily::Main},
        {"de-DE", -2, false, product + " GDPR", english, "OK", ds::FontFamily::Main},
        {"vi", -2, false, product + " GDPR", english, "OK", ds::FontFamily::Main},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.device) + (c.remote ? " switch on" : " switch off"));
        ds::Application::SetSystemLanguage(c.device);
        // An earlier row may have stored an index. The key is removed first, so that -2 really
        // means no key, which behaves differently from a stored -1.
        ds::PrefsStore::Default().DeleteKey("keySelectedLanguageIndex");
        if (c.stored > -2) KZ_GameData::SetSelectedLanguageIndex(c.stored);
        remoteOn = c.remote;
        Launch();
        ASSERT_TRUE(DialogShown());
        EXPECT_EQ(gdpr->txtTitle->text(), c.title);
        // rfind with position 0 can match only at the very start, so this is a "starts with" test
        // that does not scan the message.
        EXPECT_EQ(gdpr->txtMessage->text().rfind(c.messageStart, 0), 0u)
            << gdpr->txtMessage->text();
        EXPECT_EQ(gdpr->txtOK->text(), c.ok);
        // The font has to follow the language actually shown and not the device: "vi" with the
        // switch off expects English text in the Main font.
        EXPECT_EQ(gdpr->txtMessage->fontFamily(), c.font);
        EXPECT_EQ(gdpr->txtTitle->fontFamily(), c.font);
        engine.scenes().UnloadAll();
    }
    ds::Application::SetSystemLanguage(saved);
}

// On a first start the remote switch arrives while the dialog is up: the dialog then takes the
// device language, as the game will. Once the game has loaded its language the dialog keeps to
// it, so a switch that comes later (the game stays English this run) changes nothing.
TEST_F(ConsentTest, TheDialogFollowsTheRemoteSwitchUntilTheGameHasLoadedItsLanguage) {
    const std::string saved = ds::Application::systemLanguage();
    const std::string product = ds::Application::productName();
    ds::Application::SetSystemLanguage("de-DE");
    RemoteConfigData asset;
    KZ_AnalyticsEventManager logger;
    // Declared after `asset` and `logger`, which it is given to work with, so it is destroyed
    // before them.
    std::unique_ptr<KZ_RemoteConfigController> controller;
    // With no controller the switch reads as off. That gives the "no switch yet" state at the
    // start of each row.
    KZ_Localization::remoteSwitch() = [&controller] {
        return controller && controller->isEnableLocalize;
    };
    // The remote answer, then (when `loadFirst`) the game's start-of-game language load.
    struct Case {
        bool loadFirst;
        const char* remoteValue;
        const char* titleAfterRemote;
    } cases[] = {
        {false, "1", " – Datenschutz"},
        {false, "0", " GDPR"},
        {true, "1", " GDPR"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.loadFirst ? "loaded, then " : "") + "switch " + c.remoteValue);
        // Each key would spoil the next row if it stayed: a stored language overrides the device,
        // stored consent keeps the dialog from showing, and the cached switch value is left over
        // from the previous fetch.
        ds::PrefsStore::Default().DeleteKey("keySelectedLanguageIndex");
        ds::PrefsStore::Default().DeleteKey("keyAcceptedGDPR");
        ds::PrefsStore::Default().DeleteKey("is_enable_localize");
        KZ_Localization* loc = nullptr;
        Load([&](ds::View* root) {
            loc = root->CreateChild("Localization")->AddComponent<KZ_Localization>();
            gdpr = BuildConsentDialog(root);
        });
        Frame();
        ASSERT_TRUE(DialogShown());
        EXPECT_EQ(gdpr->txtTitle->text(), product + " GDPR") << "no switch yet: English";
        // Loading the language first settles this run on English, so the "1" that arrives later
        // must leave the title at " GDPR".
        if (c.loadFirst) {
            loc->LoadDataOnStartGame();
            KZ_ServiceGDPR::RefreshShownTexts();
        }
        // The values are in place before the controller exists, but they take effect only after
        // CompleteFetch ends the fetch and the next Frame runs the queued apply step.
        remote->serverValues = {{"is_enable_localize", c.remoteValue}};
        controller = std::make_unique<KZ_RemoteConfigController>(asset, &logger);
        remote->CompleteFetch(true, true);
        Frame();
        ASSERT_TRUE(controller->appliedOnce);
        EXPECT_EQ(gdpr->txtTitle->text(), product + c.titleAfterRemote);
        // When the game loads its language after the answer, it must reach the same result as the
        // dialog: with "1" the title stays German, with "0" it stays English.
        if (!c.loadFirst) {
            loc->LoadDataOnStartGame();
            KZ_ServiceGDPR::RefreshShownTexts();
            EXPECT_EQ(gdpr->txtTitle->text(), product + c.titleAfterRemote) << "the game agrees";
        }
        // Only a first start whose switch came in time stores the device language.
        EXPECT_EQ(KZ_GameData::HasSelectedLanguageIndex(),
                  std::string(c.remoteValue) == "1" && !c.loadFirst);
        // Dropping the controller makes the switch hook answer "off" again for the next row.
        controller.reset();
        engine.scenes().UnloadAll();
    }
    ds::Application::SetSystemLanguage(saved);
}

TEST(ConsentText, CompanyPossessiveReadsRight) {
    // A final s in either case takes only an apostrophe, and an empty name stays empty instead of
    // becoming "'s".
    const std::pair<const char*, const char*> cases[] = {
        {"Doll Studio Games", "Doll Studio Games'"}, {"Mia", "Mia's"}, {"BOSS", "BOSS'"}, {"", ""}};
    for (auto [name, want] : cases) EXPECT_EQ(KZ_ServiceGDPR::Possessive(name), want) << name;
}

TEST_F(ConsentTest, TickWithoutOkStillCountsOnTheNextStart) {
    Launch();
    gdpr->OnAcceptTapped();
    // The first launch left the sound muted, since OK was never tapped. The second has to turn it
    // back on itself, as there is no dialog left to do so.
    Launch();  // the app was closed before OK
    EXPECT_FALSE(DialogShown());
    EXPECT_FALSE(ds::Audio::Get().IsMuted());
    EXPECT_TRUE(KZ_ServiceData::acceptedGDPR());
}

class CrossPromotionTest : public SceneTest {
  protected:
    // The base SetUp runs first, then the URL opener is replaced by a fake the test keeps hold of,
    // so it can read `opened`. The middle product has no store id on purpose: it takes its turn in
    // the rotation, but a tap on it leads nowhere.
    void SetUp() override {
        SceneTest::SetUp();
        url = std::make_shared<ds::FakeUrlOpener>();
        ds::Services::Get().url = url;
        config.crossPromotionConfigData.crossProducts = {
            {"Cupcake Studio", "com.example.cupcake", "cross/none", "cupcake_loop"},
            {"Pet Salon", "", "cross/none", "pet_loop"},
            {"Nail Party", "com.example.nails", "cross/none", "nail_loop"}};
    }
    void Build() {
        // The panel is given the address of `config`, so that must be a fixture member; a local
        // would be gone before the later showings.
        Load([this](ds::View* root) { cross = BuildCrossPromotionPanel(root, &config); });
        Frame(2);
    }
    // Hides and shows the panel once; returns the product name it then shows.
    std::string ShowAgain() {
        // Switching the view off and on counts as a new showing. The two frames give the trailer
        // time to start before the name is read.
        cross->view()->SetActive(false);
        cross->view()->SetActive(true);
        Frame(2);
        return cross->txtProductName->text();
    }
    // Relies on the product id being the first parameter of the event and being text; std::get
    // throws if it holds another type.
    std::vector<std::string> ShownIds() {
        std::vector<std::string> out;
        for (const auto& e : analytics->events) {
            if (e.name == "cross_promotion_show")
                out.push_back(std::get<std::string>(e.params[0].value));
        }
        return out;
    }

    KZ_GameConfigScriptableObject config;
    std::shared_ptr<ds::FakeUrlOpener> url;
    ds::Ref<KZ_CrossController> cross;
};

TEST_F(CrossPromotionTest, ShowingsRotateThroughTheProductsAndSurviveRestarts) {
    Build();
    EXPECT_EQ(cross->txtProductName->text(), "Cupcake Studio");
    EXPECT_TRUE(cross->objPreview->activeSelf()) << "shown once the trailer started";
    EXPECT_EQ(ShowAgain(), "Pet Salon");
    EXPECT_EQ(ShowAgain(), "Nail Party");
    EXPECT_EQ(ShowAgain(), "Cupcake Studio");
    // The stored position is the next product to show. Four showings take it from 0 through 1, 2
    // and 0 to 1, so the launch below begins with "Pet Salon".
    EXPECT_EQ(KZ_ServiceData::crossProductIndex(), 1);

    Build();  // next launch
    EXPECT_EQ(cross->txtProductName->text(), "Pet Salon");
    EXPECT_EQ(ShownIds(), (std::vector<std::string>{"com.example.cupcake", "", "com.example.nails",
                                                    "com.example.cupcake", ""}));
}

TEST_F(CrossPromotionTest, TapOpensTheStorePageOnlyForGamesWithAnId) {
    Build();
    ds::PointerEventData tap;
    cross->view()->GetComponent<ds::Button>()->OnPointerClick(tap);
    ShowAgain();  // the game without a store id
    cross->view()->GetComponent<ds::Button>()->OnPointerClick(tap);
    // The exact list and the count of 1 together show that the second tap, on the product without
    // an id, neither opened a page nor logged a click.
    EXPECT_EQ(url->opened, std::vector<std::string>{"market://details?id=com.example.cupcake"});
    EXPECT_EQ(analytics->Count("cross_promotion_click"), 1);
}

TEST_F(CrossPromotionTest, PositionOutsideTheListShowsNothingAndStaysStored) {
    // The list has three products, so 7 lies past its end. The position is neither wrapped round
    // nor reset.
    KZ_ServiceData::SetCrossProductIndex(7);
    Build();
    EXPECT_FALSE(cross->showedProduct);
    EXPECT_FALSE(cross->objPreview->activeSelf());
    EXPECT_EQ(KZ_ServiceData::crossProductIndex(), 7);
    EXPECT_EQ(analytics->Count("cross_promotion_show"), 0);
}

TEST_F(CrossPromotionTest, HidingStopsTheTrailer) {
    Build();
    // The pointer stays valid after hiding, because the view is only deactivated and not
    // destroyed.
    auto* player = cross->videoPlayer.get();
    ASSERT_TRUE(player->isPlaying());
    cross->view()->SetActive(false);
    Frame();
    EXPECT_FALSE(player->isPlaying());
    EXPECT_FALSE(cross->objPreview->activeSelf());
}

class DispatcherWrapperTest : public SceneTest {};

TEST_F(DispatcherWrapperTest, WorkFromAnotherThreadRunsOnTheMainThreadInOrder) {
    Load([](ds::View* root) { root->AddComponent<KZ_MainThreadDispatcher>(); });
    // Clears the remembered pointer, so Instance() has to find the component in the loaded scene.
    KZ_MainThreadDispatcher::instance = nullptr;  // found again by searching the scene
    ASSERT_NE(KZ_MainThreadDispatcher::Instance(), nullptr);
    EXPECT_TRUE(KZ_MainThreadDispatcher::Exists());

    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<std::string> order;
    // Atomic because a misplaced call would raise it from the worker thread. `order` needs no
    // lock: the worker only queues the lambdas, and join() comes before the main thread touches
    // the list.
    std::atomic<int> offMain{0};
    std::thread worker([&] {
        KZ_MainThreadDispatcher::Enqueue([&] {
            if (std::this_thread::get_id() != mainThread) ++offMain;
            order.push_back("first");
        });
        // EnqueueRoutine takes a function that makes the routine, and ActionWrapper turns a plain
        // action into one. The locals captured by reference outlive the queued work, since Frame()
        // runs it before the test returns.
        KZ_MainThreadDispatcher::EnqueueRoutine([&]() -> ds::Routine {
            return KZ_MainThreadDispatcher::ActionWrapper([&] {
                if (std::this_thread::get_id() != mainThread) ++offMain;
                order.push_back("routine");
            });
        });
    });
    worker.join();
    // Queueing alone must not run anything, even once the worker has finished.
    EXPECT_TRUE(order.empty());
    Frame();
    // A single frame is enough for both, and the routine keeps its place behind the plain action.
    EXPECT_EQ(order, (std::vector<std::string>{"first", "routine"}));
    EXPECT_EQ(offMain.load(), 0);
}

TEST_F(DispatcherWrapperTest, RoutineWithoutADispatcherIsDroppedWithALine) {
    // This scene has no dispatcher component and the static pointer is cleared, so the search
    // finds nothing. The routine is then dropped, not kept for a dispatcher that might appear
    // later.
    Load([](ds::View*) {});
    KZ_MainThreadDispatcher::instance = nullptr;
    bool ran = false;
    KZ_MainThreadDispatcher::EnqueueRoutine(
        [&] { return KZ_MainThreadDispatcher::ActionWrapper([&] { ran = true; }); });
    Frame();
    EXPECT_FALSE(ran);
    EXPECT_EQ(LinesWith("no live dispatcher").size(), 1u);
}

}  // namespace
