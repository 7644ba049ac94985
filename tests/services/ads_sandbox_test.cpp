// The desktop ad sandbox: its settings (flag and file), load timing on the engine clock, the
// worker-thread notifications, the drawn full-screen card with its pause, countdown and close,
// and the banner bar. The card and the rewarded-interstitial offer are also rendered to PNG
// (build folder: ads_sandbox_card.png, ads_offer_popup.png) for a look by eye.
#include <fstream>

#include "AdsTestEnv.h"
#include "doll/KZ_LockedItemScriptable.h"
#include "platform/dispatch/MainThreadDispatcher.h"
#include "platform/render/Png.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Resources.h"
#include "platform/services/ads/SandboxAdCard.h"
#include "platform/services/ads/SandboxAdNetwork.h"
#include "platform/services/ads/SandboxAdSettings.h"
#include "platform/ui/Button.h"
#include "services/ads/AdsPrefabs.h"
#include "services/ads/KZ_AppOpenAdManager.h"
#include "services/ads/KZ_PopupInterReward.h"
#include "support/RenderFixture.h"

namespace ads_test {
namespace {

using ds::AdFormat;

TEST(AdsSettingsTest, TheFlagSetsTheKeysItNamesAndRefusesBadInputWhole) {
    struct Case {
        const char* text;
        bool ok;
        double fill, latency, countdown;
        bool autoClose;
    };
    const Case cases[] = {
        {"fill=0.8,latency=1.5", true, 0.8, 1.5, 5, false},
        {" fill = 0 , countdown=2 ", true, 0, 1, 2, false},
        {"autoclose=on,latency=0", true, 1, 0, 5, true},
        {"fill=+1", true, 1, 1, 5, false},
        {"fill=1.2", false, 1, 1, 5, false},
        {"latency=-1", false, 1, 1, 5, false},
        {"fill=0.5,speed=3", false, 1, 1, 5, false},  // the good key is not kept either
        {"fill=abc", false, 1, 1, 5, false},
        {"fill", false, 1, 1, 5, false},
        {"", false, 1, 1, 5, false},
        {"autoclose=2", false, 1, 1, 5, false},
        {"seed=1.5", false, 1, 1, 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Built anew for each row, so a value accepted by one row cannot hide a key that the next
        // row fails to set.
        ds::SandboxAdSettings s;
        std::string err;
        EXPECT_EQ(ds::ParseAdsFlag(c.text, s, &err), c.ok);
        // The error text has to agree with the result: left empty on success, filled in on
        // refusal.
        EXPECT_EQ(err.empty(), c.ok);
        EXPECT_DOUBLE_EQ(s.fill, c.fill);
        EXPECT_DOUBLE_EQ(s.latency, c.latency);
        EXPECT_DOUBLE_EQ(s.countdown, c.countdown);
        EXPECT_EQ(s.autoClose, c.autoClose);
    }
}

class AdsSandboxTest : public AdsTestEnv {
  protected:
    void SetUp() override {
        AdsTestEnv::SetUp();
        mainThread = std::this_thread::get_id();
    }
    // Puts a sandbox network in place of the one in the global ad services. The tests that also
    // call MakeController do this first, so that the controller starts out on the sandbox. The
    // seed is set before parsing, so it stays 7 unless the flag names one, which keeps runs
    // repeatable. A bad flag is reported with EXPECT because ASSERT cannot be used in a function
    // that returns a value.
    std::shared_ptr<ds::SandboxAdNetwork> UseSandbox(const std::string& flag) {
        ds::SandboxAdSettings s;
        s.seed = 7;
        std::string err;
        EXPECT_TRUE(ds::ParseAdsFlag(flag, s, &err)) << err;
        auto sandbox = std::make_shared<ds::SandboxAdNetwork>(s);
        ds::AdServices::Get().network = sandbox;
        return sandbox;
    }
    ds::View* Find(const std::string& path) { return engine->scenes().FindView(path); }
    // Fires the button's click event directly, without going through touch input or hit testing. A
    // failed ASSERT leaves just this helper; the calling test carries on.
    void Tap(const std::string& path) {
        ds::View* v = Find(path);
        ASSERT_NE(v, nullptr) << path;
        v->GetComponent<ds::Button>()->onClick.Invoke();
    }
    std::thread::id mainThread;
};

TEST_F(AdsSandboxTest, TheFileIsReadAndTheFlagGoesOnTop) {
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before UseSandbox reads it. Latency is in both sources, and the flag's 0.5 must win
    // over the file's 3; fill and autoclose come from the file alone.
    std::ofstream(dir() / "ads.json") << R"({"fill": 0.25, "latency": 3, "autoclose": true})";
    std::string err;
    ASSERT_TRUE(ds::AdServices::UseSandbox("latency=0.5", &err)) << err;
    auto* sandbox = dynamic_cast<ds::SandboxAdNetwork*>(ds::AdServices::Get().network.get());
    ASSERT_NE(sandbox, nullptr);
    EXPECT_DOUBLE_EQ(sandbox->settings().fill, 0.25);
    EXPECT_DOUBLE_EQ(sandbox->settings().latency, 0.5);
    EXPECT_TRUE(sandbox->settings().autoClose);

    EXPECT_FALSE(ds::AdServices::UseSandbox("fill=9", &err));
    EXPECT_EQ(ds::AdServices::Get().network.get(), sandbox);  // a bad flag changes nothing

    // Broken JSON makes the load return false, leaves the settings at their defaults and logs a
    // line that names the file.
    std::ofstream(dir() / "ads.json") << "{fill: 1";
    ds::SandboxAdSettings s;
    EXPECT_FALSE(ds::LoadAdsFile(dir() / "ads.json", s));
    EXPECT_DOUBLE_EQ(s.fill, 1);
    EXPECT_FALSE(LinesWith("ads.json").empty());
    // A missing file is not an error, since having no ads.json is a normal setup.
    EXPECT_TRUE(ds::LoadAdsFile(dir() / "missing.json", s));
}

TEST_F(AdsSandboxTest, LoadsAnswerAfterTheLatencyOfGameTimeOnAWorkerThread) {
    auto sandbox = UseSandbox("fill=1,latency=1.5");
    auto ad = sandbox->CreateAd(AdFormat::Interstitial, "sandbox/interstitial");
    std::thread::id answeredOn;
    bool loaded = false;
    // This runs on the network's worker thread. It notes the thread there but hands the change of
    // loaded to the dispatcher, so the flag is written on the main thread, where the test reads
    // it.
    ad->onLoaded = [&] {
        answeredOn = std::this_thread::get_id();
        ds::MainThreadDispatcher::Instance().Enqueue([&] { loaded = true; });
    };
    ad->Load({});
    // The checks at 1.4 and 1.7 bracket the 1.5 s latency: the first catches an answer that is too
    // early, the second one that is too late or missing.
    RunUntil(1.4);
    EXPECT_FALSE(loaded);
    EXPECT_FALSE(ad->IsLoaded());
    RunUntil(1.7);
    EXPECT_TRUE(loaded);
    EXPECT_TRUE(ad->IsLoaded());
    // An id that was never written would differ from mainThread too, so this check has meaning
    // because loaded was seen to be true first.
    EXPECT_NE(answeredOn, mainThread);
}

TEST_F(AdsSandboxTest, NoFillAndAnEmptyUnitIdFailWithTheNetworksWords) {
    auto sandbox = UseSandbox("fill=0,latency=0.2");
    std::vector<std::string> messages;
    std::mutex m;
    // The ads are loaded one after the other, each given 0.3 s against a latency of 0.2, so the
    // messages arrive in the order of this list and can be checked by index.
    for (const char* unit : {"sandbox/rewarded", ""}) {
        auto ad = sandbox->CreateAd(AdFormat::Rewarded, unit);
        ad->onFailedToLoad = [&](const ds::AdError& e) {
            // The failure arrives on a worker thread while the vector belongs to the test, hence
            // the lock.
            std::lock_guard lock(m);
            messages.push_back(e.message);
        };
        ad->onLoaded = [&] { ADD_FAILURE() << "fill 0 must not load"; };
        ad->Load({});
        Wait(0.3);
        EXPECT_FALSE(ad->IsLoaded());
    }
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0], "No fill.");
    EXPECT_NE(messages[1].find("empty"), std::string::npos);
}

// Notes the game's pauses and resumes in the order it hears them.
class PauseProbe : public ds::ComponentT<PauseProbe> {
  public:
    // Not owned. It is null between AddComponent and the assignment by the test, and a pause heard
    // in that gap is ignored.
    std::vector<std::string>* log = nullptr;
    void OnApplicationPause(bool paused) override {
        if (log) log->push_back(paused ? "pause" : "resume");
    }
};

TEST_F(AdsSandboxTest, ARewardedCardPausesTheGamePaysAtTheEndOfItsCountdownAndResumesAfterClosed) {
    auto sandbox = UseSandbox("latency=0,countdown=2");
    std::vector<std::string> heard;
    engine->scenes().GetActiveScene()->CreateRoot("Probe")->AddComponent<PauseProbe>()->log =
        &heard;

    for (bool watchToTheEnd : {false, true}) {
        SCOPED_TRACE(watchToTheEnd ? "watched" : "closed early");
        heard.clear();
        auto ad = sandbox->CreateAd(AdFormat::Rewarded, "sandbox/rewarded");
        // Builds a callback that queues its word on the dispatcher instead of writing it at once.
        // The ad's callbacks can come from a worker thread, and heard is also written by
        // PauseProbe on the main thread, so going through the queue keeps the vector on one thread
        // and the words in order.
        auto note = [&heard](const char* what) {
            return [&heard, what] {
                ds::MainThreadDispatcher::Instance().Enqueue(
                    [&heard, what] { heard.push_back(what); });
            };
        };
        ad->onOpening = note("opened");
        ad->onUserEarnedReward = [n = note("earned")](const ds::AdReward&) { n(); };
        ad->onPaid = [n = note("paid")](const ds::AdValue& v) {
            EXPECT_EQ(v.currencyCode, "USD");
            // Micros are millionths of the currency, so the upper bound of 100000 is 0.10 USD.
            EXPECT_GT(v.valueMicros, 0);
            EXPECT_LT(v.valueMicros, 100000);  // a few cents at most
            n();
        };
        ad->onClosed = note("closed");
        ad->Load({});
        Wait(0.2);
        ASSERT_TRUE(ad->IsLoaded());

        ad->Show();
        EXPECT_TRUE(sandbox->IsShowingFullScreen());
        ASSERT_NE(Find("SandboxAd/Close"), nullptr);
        // With a countdown of 2, waiting 2.3 s passes its end and 1.0 s stops halfway. The engine
        // is paused meanwhile, so the card's countdown has to run on while the game stands still.
        Wait(watchToTheEnd ? 2.3 : 1.0);
        EXPECT_TRUE(engine->paused());
        Tap("SandboxAd/Close");
        Wait(0.3);
        EXPECT_FALSE(engine->paused());
        EXPECT_FALSE(sandbox->IsShowingFullScreen());
        EXPECT_EQ(Find("SandboxAd"), nullptr);
        // The pause comes before the opened step, and the resume after the closed step. The reward
        // sits between paid and closed, and is missing altogether when the card was closed early.
        std::vector<std::string> want{"pause", "opened", "paid"};
        if (watchToTheEnd) want.push_back("earned");
        want.insert(want.end(), {"closed", "resume"});
        EXPECT_EQ(heard, want);
    }
}

// Forwards pause and resume to the hub's entry point, as the hub component does.
class HubProbe : public ds::ComponentT<HubProbe> {
  public:
    // Empty until the test sets it, and calls before that are dropped.
    std::function<void(bool)> onPause;
    void OnApplicationPause(bool paused) override {
        if (onPause) onPause(paused);
    }
};

TEST_F(AdsSandboxTest, OnTheSandboxTheGamesOwnAdsNeverTriggerAnAppOpenAdButTheNextResumeDoes) {
    auto sandbox = UseSandbox("latency=0.5,countdown=1,autoclose=1");
    KZ_AdsHooks::hooks().isGameStarted = [] { return true; };  // no launch ad in this run
    MakeController();
    std::unique_ptr<KZ_AppOpenAdManager> appOpen = KZ_AdEntryPoints::InitAppOpenAd(20);
    engine->scenes().GetActiveScene()->CreateRoot("Hub")->AddComponent<HubProbe>()->onPause =
        [&](bool paused) {
            KZ_AdEntryPoints::OnApplicationPause(paused, ads.get(), appOpen.get());
        };
    service().LoadInter();
    Wait(1);
    ASSERT_TRUE(service().IsInter());
    ASSERT_NE(appOpen->appOpenAd, nullptr);

    // Interstitials are held back for the first 20 s, so the clock is moved just past that.
    RunUntil(21);
    ads->ShowInter("tab_item");
    // The flag is up while the card pauses and resumes the game through the hub. That resume finds
    // it set, clears it and opens no app-open ad, which leaves the next resume free to show one.
    EXPECT_TRUE(ads->IsAdShowed());
    Wait(2.5);  // countdown, auto close, closed step, resume
    EXPECT_FALSE(engine->paused());
    EXPECT_EQ(Count("ad_inter_show"), 1);
    EXPECT_EQ(Count("ad_open_show"), 0);
    EXPECT_FALSE(ads->IsAdShowed());  // the resume cleared it
    EXPECT_EQ(Count("paid_ad_impression"), 1);
    EXPECT_EQ(ads_analytics->Param("paid_ad_impression", "network"),
              ds::SandboxAdNetwork::kAdapterClassName);
    EXPECT_EQ(ads_analytics->Param("paid_ad_impression", "adunitid"), "sandbox/interstitial");

    // The player leaves and comes back: the app-open card, once; its own close does not
    // bring it back.
    engine->SetPaused(true);
    engine->SetPaused(false);
    // The count is read with no wait after the resume, so the show has to be logged within the
    // resume call itself.
    EXPECT_EQ(Count("ad_open_show"), 1);
    Wait(2.5);
    EXPECT_FALSE(engine->paused());
    EXPECT_EQ(Find("SandboxAd"), nullptr);
    EXPECT_EQ(Count("ad_open_show"), 1);
    // The bound of 15 leaves room, out of the 20 given to InitAppOpenAd, for the part of the 2.5 s
    // wait that comes after the close.
    EXPECT_GT(appOpen->nextTimeShow, ds::Time::time() + 15);  // the interval runs from its close
}

TEST_F(AdsSandboxTest, TheBannerIsABarOfTheAdaptiveHeightOnTheChosenEdge) {
    auto sandbox = UseSandbox("latency=0.1");
    ds::AdSize size = sandbox->AnchoredAdaptiveBannerSize(540);
    // 540 / 6.4 is 84.375, which is cut to 84.
    EXPECT_EQ(size.height, 84);  // 540 / 6.4, under the 90 and 15 % caps
    // 200 / 6.4 would be about 31, so the lower limit of 50 applies.
    EXPECT_EQ(sandbox->AnchoredAdaptiveBannerSize(200).height, 50);

    float reported = 0;
    // Set before the banner is asked for, so the height report is not missed; reported stays 0 if
    // the hook is not called.
    KZ_AdsHooks::hooks().refreshHeightBannerBG = [&](float h) { reported = h; };
    MakeController();
    ads->ShowBanner();
    Wait(0.3);
    ds::View* bar = Find("SandboxBanner/Bar");
    ASSERT_NE(bar, nullptr);
    EXPECT_GT(reported, 0);
    EXPECT_EQ(bar->anchorMin().y, 0);  // bottom
    EXPECT_EQ(Count("ad_banner_load"), 1);
    ads->OnRemoveAds();
    Wait(0.1);
    EXPECT_EQ(Find("SandboxBanner"), nullptr);
}

// ---- pictures ---------------------------------------------------------------------------------

class AdsPictureTest : public ::testing::Test {
  protected:
    // The cards are drawn from sprites, so the indexes must be loaded first. A failed ASSERT in
    // SetUp keeps the test body from running.
    void SetUp() override {
        std::string err;
        ASSERT_TRUE(ds::Sprites::LoadIndexes(&err)) << err;
    }
    void Save(const ds::ImageRGBA& img, const std::string& name) {
        std::string err;
        EXPECT_TRUE(ds::Png::Save(img, std::string(DS_TEST_BINARY_DIR) + "/" + name, &err)) << err;
    }
};

TEST_F(AdsPictureTest, TheTestAdCardCoversTheGameAndShowsItsCloseButton) {
    // The picture is 540 by 960 pixels, while rectangles and sample points are given in units of a
    // 1080 by 1920 layout, two units to a pixel.
    ds::test::RenderFixture f(540, 960);
    f.AddRect({0, 0, 1080, 1920}, ds::Color::Hex(0x7BD389), nullptr, "Game");  // green game
    ds::View* root = f.root()->CreateChild("SandboxAd");
    root->StretchToParent();
    ds::SandboxAdCard* card = ds::SandboxAdCard::Build(root, AdFormat::Rewarded, "sandbox/rewarded",
                                                       ds::SandboxAdCard::ProductAt(1), 5, false);
    ASSERT_NE(card, nullptr);
    f.Frame();
    ds::ImageRGBA img = f.Frame();
    Save(img, "ads_sandbox_card.png");
    // No game green anywhere near the edges: the dim covers the screen.
    ds::test::Rgba corner = f.At(img, {20, 20});
    // The game's green channel is 0xD3, or 211, so a value under 60 means that the dim hides most
    // of it.
    EXPECT_LT(corner.g, 60) << ds::test::ToString(corner);
    // The card's panel is white, the close button's face too.
    ds::test::Rgba panel = f.At(img, {120, 1000});
    EXPECT_TRUE(ds::test::Near(panel, {255, 255, 255, 255}, 12)) << ds::test::ToString(panel);
    // The point is (917, 1802): 118 units in from the two edges, then 45 further left.
    ds::test::Rgba close = f.At(img, {1080 - 118 - 45, 1920 - 118});
    EXPECT_GT(close.r, 200) << ds::test::ToString(close);
}

TEST_F(AdsPictureTest, TheRewardedInterstitialOfferIsAKitPopupWithItsCountdown) {
    ds::test::RenderFixture f(540, 960);
    f.AddRect({0, 0, 1080, 1920}, ds::Color::Hex(0xFFF6EC), nullptr, "Game");
    AdsPrefabs::RegisterPrefabs();
    const ds::View* prefab = ds::Resources::LoadPrefab(KZ_PopupInterReward::kPrefab);
    ASSERT_NE(prefab, nullptr);
    ds::View* popup = ds::Instantiate(prefab, f.root());
    KZ_LockedItemScriptable none;
    // Set before the popup is switched on. With a list that offers no item to unlock, the offer
    // falls back to the 1000 coins expected below.
    popup->GetComponent<KZ_PopupInterReward>()->lockedItemsData = &none;
    popup->SetActive(true);
    ds::ImageRGBA img;
    // The loop must also stay under one second of game time, because the timer text is still
    // expected to read 5.
    for (int i = 0; i < 40; ++i) img = f.Frame();  // past the 0.15 s show
    Save(img, "ads_offer_popup.png");
    auto* offer = popup->GetComponent<KZ_PopupInterReward>();
    EXPECT_EQ(offer->txtTimer->text(), "Video staring in 5...");
    EXPECT_EQ(offer->txtDescription->text(), "Watch this video to unlock a new 1000 coins");
    ds::test::Rgba centre = f.At(img, {540, 960});
    EXPECT_TRUE(ds::test::Near(centre, {255, 255, 255, 255}, 40) || centre.r > 200)
        << ds::test::ToString(centre);
    // The cache is reached through a static call and so outlives the fixture; emptying it keeps
    // the loaded prefab from lingering into later tests.
    ds::Resources::ClearCache();
}

}  // namespace
}  // namespace ads_test
