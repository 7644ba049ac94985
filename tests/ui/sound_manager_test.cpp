// The sound manager against the packaged sounds on the silent audio service: one click per tap
// however a popup is processed or re-shown, the two switches (stored, applied, read back at
// start), effects by index, random music and the one-manager rule across scene loads.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "core/KZ_GameData.h"
#include "platform/audio/Audio.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/scene/Resources.h"
#include "platform/ui/Button.h"
#include "popup_fixture.h"
#include "support/GameHarness.h"
#include "ui/KZ_SoundManager.h"
#include "ui/popup/KZ_PopupCache.h"
#include "ui/popup/PopupKit.h"

namespace {

// Drives the sound manager on the shared audio service and checks it through that service's
// counters, its switches and the track it is playing. The audio service, the preferences default,
// the game data hooks and the any-click hook are shared by the whole process, so each test starts
// from a known state and hands it back afterwards. A test first makes its manager through the
// start helper, which runs the first frames and then zeroes the counters, so later counts belong
// to the test alone. Popups, buttons, taps and the clock come from the popup fixture.
class SoundManagerTest : public popup_test::PopupFixture {
  protected:
    static void SetUpTestSuite() {
        std::string error;
        ASSERT_TRUE(ds::Audio::Get().Init(true, &error)) << error;
    }

    void SetUp() override {
        dir_ = ds::test::MakeTempDir("ds-sound");
        // The store is swapped before a test makes a manager or flips a switch, so those reads and
        // writes go to this test's own folder.
        ds::PrefsStore::SetDefault(std::make_unique<ds::PrefsStore>(dir_ / "prefs.sqlite"));
        KZ_GameData::ResetHooks();
        audio().SetSoundOn(true);
        audio().SetMusicOn(true);
        audio().StopMusic();
        audio().ResetCounters();
        PopupFixture::SetUp();
    }
    // The base class goes first; the engine and its scene are members, so they still exist here
    // and are destroyed only with the fixture.
    void TearDown() override {
        PopupFixture::TearDown();
        audio().SetSoundOn(true);
        audio().SetMusicOn(true);
        audio().StopMusic();
        ds::Button::onAnyClick = nullptr;
        KZ_GameData::ResetHooks();
        // Let go of the store before deleting the folder that holds its database file.
        ds::PrefsStore::ResetDefault();
        ds::Resources::ClearCache();
        std::error_code ec;
        // The error_code overload does not throw, so a folder that cannot be removed does not fail
        // the test.
        std::filesystem::remove_all(dir_, ec);
    }

    static ds::Audio& audio() { return ds::Audio::Get(); }

    // The manager of the splash scene, as the game makes it, after its first frame.
    KZ_SoundManager* StartManager() {
        KZ_SoundManager* m = KZ_SoundManager::CreateIn(*engine.scenes().GetActiveScene());
        // Five frames of 0.01 s let the manager start and apply the stored switches; resetting
        // before them would leave the start-up activity in the counts.
        Run(0.05);
        audio().ResetCounters();
        return m;
    }
    int Clicks() const { return audio().Effects()[0]->OneShotCount(); }

    std::filesystem::path dir_;
};

TEST_F(SoundManagerTest, ATapClicksOnceHoweverOftenItsPopupIsProcessedOrShown) {
    KZ_SoundManager* manager = StartManager();
    int yes = 0;
    ds::Resources::RegisterPrefab("Popups/SoundClickTest", [&] {
        auto root = std::make_unique<ds::View>("SoundClickTest");
        PopupKit::PopupViews p = PopupKit::BuildPopup(root.get(), {.title = "TAP"});
        ds::Button* b = PopupKit::BuildButton(p.body, "YesButton", "Yes");
        b->onClick.AddListener([&] { ++yes; });
        return root;
    });
    KZ_PopupCache* holder = KZ_PopupCache::CreateHolder(canvasView, "Holder", "SoundClickTest");
    // Every opening processes the popup again, as its animator does when it first runs; a page
    // built once and processed by several owners is the same case.
    for (int i = 0; i < 3; ++i) {
        // The time scale is 0, so these waits advance the popup through unscaled time only.
        holder->view()->SetActive(true);
        Run(0.3);
        // The result is the number of buttons found, not of those newly hooked, so a repeat call
        // also returns 2.
        EXPECT_EQ(manager->AddSoundForButtons(holder->objCache.get()), 2);  // yes + close
        EXPECT_EQ(manager->AddSoundForButtons(holder->objCache.get()), 2);
        holder->OnHide();
        Run(0.3);
    }
    holder->view()->SetActive(true);
    Run(0.3);
    ds::View* popup = holder->objCache.get();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Clicks(), 0);  // processing and showing make no sound

    Tap(popup->FindDeep("YesButton")->position());
    EXPECT_EQ(yes, 1);
    EXPECT_EQ(Clicks(), 1);
    // The total over all effects is checked too, since the click's own counter would miss a
    // second, different sound.
    EXPECT_EQ(audio().OneShotsPlayed(), 1);  // and nothing else played with it

    Tap(popup->FindDeep("CloseButton")->position());
    EXPECT_EQ(Clicks(), 2);
}

TEST_F(SoundManagerTest, AButtonProcessedOnItsOwnStillClicksOnce) {
    KZ_SoundManager* manager = StartManager();
    ds::Button* b = PopupKit::BuildButton(canvasView, "Lone", "Go");
    b->view()->Place({0.5f, 0.5f}, {0, 0}, {400, 140});
    // With one listener added per call, these four calls and the one below would make a single tap
    // click five times.
    for (int i = 0; i < 4; ++i) manager->AddSoundForButton(b);
    // Even a hook someone cleared is put back by the next processing.
    ds::Button::onAnyClick = nullptr;
    manager->AddSoundForButton(b);
    Run(0.05);
    Tap(b->view()->position());
    EXPECT_EQ(Clicks(), 1);
}

TEST_F(SoundManagerTest, SwitchesAreStoredAppliedAndMusicRestartsWhenOn) {
    KZ_SoundManager* manager = StartManager();
    ds::PrefsStore& prefs = ds::PrefsStore::Default();

    KZ_GameData::SetSoundOn(false);
    // The fallback of -1 tells a key that was never written from a stored 0.
    EXPECT_EQ(prefs.GetInt("keySound", -1), 0);
    EXPECT_FALSE(manager->IsSoundEnabled());
    EXPECT_FALSE(audio().IsSoundOn());
    manager->PlaySound(0);
    manager->PlaySound(18);
    ds::Button* b = PopupKit::BuildButton(canvasView, "Lone", "Go");
    Run(0.05);
    Tap(b->view()->position());
    EXPECT_EQ(audio().OneShotsPlayed(), 0);

    KZ_GameData::SetSoundOn(true);
    EXPECT_EQ(prefs.GetInt("keySound", -1), 1);
    manager->PlaySound(18);
    // Still 1 although effect 18 was also requested while sound was off: the muted request is
    // neither counted nor played later.
    EXPECT_EQ(audio().Effects()[18]->OneShotCount(), 1);

    KZ_GameData::SetMusicOn(false);
    EXPECT_EQ(prefs.GetInt("keyMusic", -1), 0);
    EXPECT_FALSE(audio().IsMusicPlaying());
    manager->PlayRandomMusic();  // a switched-off source plays nothing
    EXPECT_FALSE(audio().IsMusicPlaying());
    // Read after the refused request above, so the comparison below measures only the switch
    // turning on.
    const int startsBefore = audio().MusicStarts();

    KZ_GameData::SetMusicOn(true);
    EXPECT_EQ(prefs.GetInt("keyMusic", -1), 1);
    EXPECT_EQ(audio().MusicStarts(), startsBefore + 1);  // exactly one track started
    ASSERT_TRUE(audio().IsMusicPlaying());
    const auto& tracks = audio().MusicTracks();
    // Any track may be picked here, so only membership in the list is checked.
    EXPECT_NE(std::find(tracks.begin(), tracks.end(), audio().CurrentMusic()), tracks.end());
}

TEST_F(SoundManagerTest, StartAppliesTheStoredSwitches) {
    struct Case {
        int storedSound, storedMusic;  // -1: never written (defaults on)
        bool soundOn, musicPlaying;
    } cases[] = {{-1, -1, true, true},
                 {0, 1, false, true},
                 {1, 0, true, false},
                 {0, 0, false, false},
                 {2, 2, false, false}};  // only exactly 1 is true
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.storedSound) + "/" + std::to_string(c.storedMusic));
        ds::PrefsStore& prefs = ds::PrefsStore::Default();
        // Keys written by the previous case are removed, so -1 really means a missing key.
        prefs.DeleteKey("keySound");
        prefs.DeleteKey("keyMusic");
        if (c.storedSound >= 0) prefs.SetInt("keySound", c.storedSound);
        if (c.storedMusic >= 0) prefs.SetInt("keyMusic", c.storedMusic);
        // Music left from the previous case would otherwise pass for music started by this one.
        audio().StopMusic();

        KZ_SoundManager* m = StartManager();
        EXPECT_EQ(m->IsSoundEnabled(), c.soundOn);
        EXPECT_EQ(audio().IsSoundOn(), c.soundOn);
        EXPECT_EQ(audio().IsMusicPlaying(), c.musicPlaying);
        if (c.musicPlaying) {
            EXPECT_EQ(audio().CurrentMusic(), audio().MusicTracks()[0]);
        }
        // Destroyed at once, not at a frame's end: while an instance is registered, the next
        // case's manager would count as a later one and remove itself.
        ds::DestroyImmediate(m->view());
        EXPECT_EQ(KZ_SoundManager::instance, nullptr);
        // Both switches go back on so each case must turn them off itself; otherwise 2/2 would
        // pass on the state left by 0/0.
        audio().SetSoundOn(true);
        audio().SetMusicOn(true);
    }
}

TEST_F(SoundManagerTest, EffectsPlayByIndexAndOutOfRangeIsIgnored) {
    KZ_SoundManager* manager = StartManager();
    ASSERT_GE(static_cast<int>(manager->listAudios.size()), KZ_SoundManager::kMinEffects);
    EXPECT_EQ(manager->listAudios[0]->Name(), "sfx_00_click");
    EXPECT_EQ(manager->listMusics.size(), 3u);
    // Nine different indices give a total of 9; the check per effect below also catches an index
    // that plays the wrong sound.
    for (int index : {1, 6, 9, 11, 13, 16, 17, 18, 22}) manager->PlaySound(index);
    EXPECT_EQ(audio().OneShotsPlayed(), 9);
    for (int index : {1, 6, 9, 11, 13, 16, 17, 18, 22})
        EXPECT_EQ(manager->listAudios[index]->OneShotCount(), 1) << index;
    const int size = static_cast<int>(manager->listAudios.size());
    // One below the range, the first past its end and one further out: valid indices run from 0 to
    // size - 1, and the total stays at 9.
    for (int index : {-1, size, size + 5}) manager->PlaySound(index);
    EXPECT_EQ(audio().OneShotsPlayed(), 9);
}

TEST_F(SoundManagerTest, RandomMusicDrawsEveryTrackAndNothingWithoutTracks) {
    KZ_SoundManager* manager = StartManager();
    std::vector<int> seen(manager->listMusics.size(), 0);
    // With three tracks and even, independent draws, the chance of missing a given one 60 times is
    // (2/3)^60, about 3 in 100 billion.
    for (int i = 0; i < 60; ++i) {
        manager->PlayRandomMusic();
        auto it = std::find(manager->listMusics.begin(), manager->listMusics.end(),
                            audio().CurrentMusic());
        // Must stop the test here, because an end iterator would index past the last counter
        // below.
        ASSERT_NE(it, manager->listMusics.end());
        ++seen[it - manager->listMusics.begin()];
    }
    for (size_t t = 0; t < seen.size(); ++t) EXPECT_GT(seen[t], 0) << "track " << t;

    // Stopped first, or the last drawn track would still be playing at the final check.
    audio().StopMusic();
    manager->listMusics.clear();
    const int starts = audio().MusicStarts();
    manager->PlayRandomMusic();
    manager->SettingMusic(true);
    EXPECT_EQ(audio().MusicStarts(), starts);
    EXPECT_FALSE(audio().IsMusicPlaying());
}

TEST_F(SoundManagerTest, ALaterManagerRemovesItselfAndTheFirstSurvivesSceneLoads) {
    KZ_SoundManager* first = StartManager();
    ds::Button* tapped = nullptr;
    // The new scene brings its own canvas and event system for the tap, and its builder makes a
    // second manager while the first is alive.
    engine.scenes().Register(2, "later", [&](ds::Scene& s) {
        ds::View* canvas = s.CreateRoot("Canvas");
        canvas->AddComponent<ds::Canvas>();
        s.CreateRoot("EventSystem")->AddComponent<ds::EventSystem>();
        tapped = PopupKit::BuildButton(canvas, "Go", "Go");
        KZ_SoundManager::CreateIn(s);
    });
    engine.scenes().LoadSceneAsync(2);
    Run(0.1);
    ASSERT_NE(tapped, nullptr);
    EXPECT_EQ(KZ_SoundManager::instance, first);
    int managers = 0;
    // Every scene is searched because the survivor need not sit in the active one; a manager
    // already marked for destruction is not counted.
    for (ds::Scene* s : engine.scenes().AllScenes())
        for (const auto& root : s->roots())
            if (root->GetComponent<KZ_SoundManager>() && !root->pendingDestroy()) ++managers;
    EXPECT_EQ(managers, 1);

    audio().ResetCounters();
    // The test never processes this button itself, so one click shows that the surviving manager
    // also serves buttons of a later scene, and that the second left no extra sound.
    Tap(tapped->view()->position());
    EXPECT_EQ(Clicks(), 1);
}

}  // namespace
