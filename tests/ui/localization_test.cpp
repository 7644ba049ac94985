// The language layer: the packaged files against the index table, lookups, the first-start
// rules with the remote switch, labels following a language change (fonts, capitals, back to
// English), labels finding their line by their English text, and the rating popup's two paths.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/KZ_CharacterItemType.h"
#include "core/KZ_GameData.h"
#include "doll/KZ_LockedItemScriptable.h"
#include "platform/core/Engine.h"
#include "platform/core/View.h"
#include "platform/device/Device.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/render/Png.h"
#include "platform/scene/Resources.h"
#include "platform/services/FakeMailComposer.h"
#include "platform/services/FakeUrlOpener.h"
#include "platform/services/Services.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "popup_fixture.h"
#include "services/ads/KZ_PopupInterReward.h"
#include "support/GameHarness.h"
#include "ui/localization/KZ_Localization.h"
#include "ui/localization/KZ_LocalizeElement.h"
#include "ui/localization/KZ_PopupLanguages.h"
#include "ui/popup/KZ_MainPopupController.h"
#include "ui/popup/KZ_PopupCache.h"
#include "ui/settings/KZ_PopupRate.h"
#include "ui/settings/KZ_PopupSettingController.h"
#include "ui/settings/KZ_RatePrompt.h"
#include "ui/system/DrawnSystemDialogs.h"

namespace {

// Adds to the popup fixture a preference store in a temporary directory, a remote switch that
// tests can flip and a live KZ_Localization. Tests make texts with Label() and change the language
// with Choose().
class LocalizationTest : public popup_test::PopupFixture {
  protected:
    // The store and the cleared hooks come before PopupFixture::SetUp, so whatever the base sets
    // up already works against this test's own preferences.
    void SetUp() override {
        dir_ = ds::test::MakeTempDir("ds-loc");
        ds::PrefsStore::SetDefault(std::make_unique<ds::PrefsStore>(dir_ / "prefs.sqlite"));
        KZ_GameData::ResetHooks();
        savedLang_ = ds::Application::systemLanguage();
        PopupFixture::SetUp();
        remoteOn = true;
        // Reads remoteOn at each call, so a test only has to change the field. It is installed
        // before the localization component is made, so the component never starts without it.
        KZ_Localization::remoteSwitch() = [this] { return remoteOn; };
        loc = canvasView->CreateChild("Localization")->AddComponent<KZ_Localization>();
    }
    void TearDown() override {
        PopupFixture::TearDown();
        // The switch captures this fixture, which is destroyed after the test, so it must not stay
        // behind in the static slot.
        KZ_Localization::remoteSwitch() = nullptr;
        ds::Application::SetSystemLanguage(savedLang_);
        // The text scale is global and the settings test changes it.
        ds::Text::SetTextScale(1);
        ds::Services::ResetToSandbox();
        KZ_GameData::ResetHooks();
        // The store is replaced before its directory is deleted below.
        ds::PrefsStore::ResetDefault();
        ds::Resources::ClearAll();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    // The view is off while the text is set, so the label first becomes active with its final
    // text. No KZ_LocalizeElement is added here: a text that is a line of the table, such as
    // "Settings", gets one by itself, and "120" gets none.
    ds::Text* Label(const std::string& text) {
        ds::View* v = canvasView->CreateChild("Label");
        v->SetActive(false);
        auto* t = v->AddComponent<ds::Text>();
        t->SetText(text);
        v->SetActive(true);
        return t;
    }

    // The order matters: the stored index decides which file is loaded, and the refresh then
    // writes the loaded lines to the labels. -1 is English; the other languages count from 0, for
    // example 1 for French and 6 for German.
    void Choose(int language) {
        KZ_GameData::SetSelectedLanguageIndex(language);
        loc->LoadLocalizeData();
        loc->RefreshAllLocalizeElement();
    }

    std::filesystem::path dir_;
    std::string savedLang_;
    bool remoteOn = true;
    // Owned by its view in the scene. The line break test destroys that view and points loc at a
    // new component.
    KZ_Localization* loc = nullptr;
};

TEST_F(LocalizationTest, EveryLanguageFileHasTheIndexTableLinesAndTheNamedLinesSitWhereCodeLooks) {
    std::optional<std::string> table = ds::Resources::LoadText("LocalizationDatas/en");
    ASSERT_TRUE(table);
    size_t count = SplitLocalizeLines(*table).size();
    ASSERT_GT(count, 74u);
    EXPECT_EQ(loc->indexTableSize(), static_cast<int>(count));
    // Lines are matched between languages by position alone, so one missing or extra line would
    // shift every lookup after it. Equal counts and no empty lines guard against that.
    for (const std::string& id : loc->languageIds) {
        std::optional<std::string> text = ds::Resources::LoadText("LocalizationDatas/" + id);
        ASSERT_TRUE(text) << id;
        std::vector<std::string> lines = SplitLocalizeLines(*text);
        EXPECT_EQ(lines.size(), count) << id;
        for (size_t i = 0; i < lines.size(); ++i)
            EXPECT_FALSE(lines[i].empty()) << id << " line " << i;
    }
    // The constants are positions in this table. Inserting or removing a line above one of them
    // would make the code show another word, so each is pinned to its English text.
    const std::vector<std::string> en = SplitLocalizeLines(*table);
    struct Named {
        int index;
        const char* english;
    } named[] = {{KZ_Localization::localizeFreeSpinIndex, "Free spin"},
                 {KZ_Localization::localizeRefreshTimeIndex, "Refresh in:"},
                 {KZ_Localization::localizeItemQualityCommonIndex, "Common"},
                 {KZ_Localization::localizeItemQualityRareIndex, "Rare"},
                 {KZ_Localization::localizeItemQualityEpicIndex, "Epic"},
                 {KZ_Localization::localizeItemQualityLegendaryIndex, "Legendary"},
                 {KZ_Localization::localizeDayCountSigninIndex, "Day"},
                 {KZ_Localization::localizeHintTextIsExistIndex, "*This name already exists"},
                 {KZ_Localization::localizeHintTextMaximumIndex, "*Maximum 12 characters"}};
    for (const Named& n : named) EXPECT_EQ(en[n.index], n.english);
}

TEST_F(LocalizationTest, LookupsGiveNothingInEnglishAndBeyondTheFile) {
    EXPECT_FALSE(loc->GetTextWithIndex(0));  // never chosen: English
    Choose(1);
    ASSERT_TRUE(loc->GetTextWithIndex(0));
    EXPECT_EQ(*loc->GetTextWithIndex(0), "Réglages");
    // n is the number of loaded lines, so n - 1 is the last valid index, while n and -1 must both
    // give nothing. Tr turns such a miss into its second argument.
    int n = static_cast<int>(loc->localizeData.size());
    EXPECT_TRUE(loc->GetTextWithIndex(n - 1));
    EXPECT_FALSE(loc->GetTextWithIndex(n));
    EXPECT_FALSE(loc->GetTextWithIndex(-1));
    EXPECT_EQ(Tr(n + 5, "Fallback"), "Fallback");
    EXPECT_EQ(Tr(KZ_Localization::localizeFreeSpinIndex, "Free spin"), "Tour gratuit");
    // Back in English the same index that gave "Tour gratuit" finds nothing, and the caller's own
    // text is shown.
    Choose(-1);
    EXPECT_EQ(Tr(KZ_Localization::localizeFreeSpinIndex, "Free spin"), "Free spin");
}

// The split is at the line feed only: the input gives "a\r", "b", an empty line and "c". Dropping
// the empty one would move "c" from index 3 to 2 and break lookups by position.
TEST_F(LocalizationTest, SplitKeepsACarriageReturnAndEveryEmptyLine) {
    std::vector<std::string> lines = SplitLocalizeLines("a\r\nb\n\nc");
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "a\r");
    EXPECT_EQ(lines[2], "");
}

TEST_F(LocalizationTest, ALineBreakIsAnEscapeInTheFileAndABreakOnTheLabel) {
    // The literals are escaped twice, once for C++ and once for the file. "Tap\\nhere" is a
    // backslash and an n in the file and becomes a real break; "C:\\\\new" holds two backslashes,
    // which become one, and the n after them stays a letter.
    struct Case {
        const char* line;
        const char* shown;
    } cases[] = {
        {"Tap\\nhere", "Tap\nhere"},     // the break
        {"a\\n\\nb", "a\n\nb"},          // two in a row
        {"C:\\\\new", "C:\\new"},        // an escaped backslash is not a break
        {"50\\% off\\", "50\\% off\\"},  // other and trailing backslashes stay
        {"plain", "plain"},
    };
    for (const Case& c : cases) EXPECT_EQ(UnescapeLocalizeLine(c.line), c.shown) << c.line;

    // An authored label that breaks over two lines finds its escaped line and shows the
    // language's own break; back in English it has its authored text again.
    ds::Resources::RegisterText("LocalizationDatas/en", "Settings\nTap the star\\nto rate");
    ds::Resources::RegisterText("LocalizationDatas/fr", "Réglages\nTouche l'étoile\\npour noter");
    // The first component was made before these texts were registered, so it is destroyed at once
    // and a new one is made on the two-line tables. The check below makes sure that the static
    // instance is the new one.
    ds::Engine::Get().DestroyNow(loc->view());
    loc = canvasView->CreateChild("Localization2")->AddComponent<KZ_Localization>();
    ASSERT_EQ(KZ_Localization::instance, loc);
    // Created after the new component, and with a real line break, while the registered line holds
    // the escape. The label is found only if the table's line is unescaped before the two are
    // compared.
    ds::Text* label = Label("Tap the star\nto rate");
    Choose(1);
    EXPECT_EQ(label->text(), "Touche l'étoile\npour noter");
    Choose(-1);
    EXPECT_EQ(label->text(), "Tap the star\nto rate");
}

TEST_F(LocalizationTest, CodeBuiltTextsFillTheirPatternInTheLanguageAndFollowAChange) {
    struct Mark {
        const char* pattern;
        std::vector<std::string> args;
        const char* shown;
    } marks[] = {
        {"Day {0}", {"3"}, "Day 3"},
        {"{0} plus {1}?", {"a{1}", "b"}, "a{1} plus b?"},  // an argument is never read again
        {"{1} before {0}", {"x", "y"}, "y before x"},
        {"{0} and {2}", {"x"}, "x and {2}"},  // a mark without its argument stays
        {"{name} {0", {"x"}, "{name} {0"},
    };
    // Marks are filled in a single pass by their number, not their order of appearance. In the
    // last case neither "{name}" nor the unclosed "{0" is a numbered mark, so both stay as
    // written.
    for (const Mark& m : marks) EXPECT_EQ(FormatMarks(m.pattern, m.args), m.shown) << m.pattern;

    ds::Text* day = Label("");
    // The label keeps the pattern and its arguments, not just the finished text. A language change
    // can then look up "Day {0}" again and refill it, which gives "Tag 2" and later "День 2"
    // without another call.
    KZ_LocalizeElement::SetPattern(day, "Day {0}", {"2"});
    EXPECT_EQ(day->text(), "Day 2");
    Choose(6);
    EXPECT_EQ(day->text(), "Tag 2");
    EXPECT_EQ(TrText("GOOD TRY!"), "GUT VERSUCHT!");
    // TrFormat translates the pattern; the words put into it are translated by the caller first.
    EXPECT_EQ(TrFormat("What is {0} plus {1}?", {TrText("four"), TrText("five")}),
              "Was ist vier plus fünf?");
    // A text that isn't in the table comes back unchanged, so callers can pass any string.
    EXPECT_EQ(TrText("Not a line of the table"), "Not a line of the table");
    Choose(3);
    EXPECT_EQ(day->text(), "День 2");
    EXPECT_EQ(TrText("SKIRTS"), "ЮБКИ");
    // Set again while a language is on: straight into the language.
    KZ_LocalizeElement::SetPattern(day, "Day {0}", {"5"});
    EXPECT_EQ(day->text(), "День 5");
    Choose(-1);
    EXPECT_EQ(day->text(), "Day 5");
}

// The video offer between item tabs names the item's category in words, never as the art's
// folder name ("fronthair"): in English from the index table, in every language from its file.
TEST_F(LocalizationTest, TheVideoOfferNamesTheItemCategoryInThePlayersWords) {
    // An index of 0 or more means that the English word is a line of the table, which the
    // translations below depend on.
    for (int c = 0; c < KZ_Const::CATEGORY_COUNT; ++c)
        EXPECT_GE(loc->IndexOfAuthoredText(KZ_CharacterItemTypeWord(c)), 0)
            << KZ_CharacterItemTypeWord(c);
    // A missing translation falls back to the English word, so the check is that the two differ. A
    // new language file therefore needs a wording of its own for each category.
    for (int language = 0; language < KZ_Localization::kLanguageCount; ++language) {
        Choose(language);
        for (int c = 0; c < KZ_Const::CATEGORY_COUNT; ++c)
            EXPECT_NE(TrText(KZ_CharacterItemTypeWord(c)), KZ_CharacterItemTypeWord(c))
                << "language " << language << " has no word for " << KZ_CharacterItemTypeName(c);
    }

    // The view stays off for the whole test. The offer is filled by hand and refreshed only
    // through the explicit RefreshData() call.
    ds::View* view = canvasView->CreateChild("Offer");
    view->SetActive(false);
    auto* offer = view->AddComponent<KZ_PopupInterReward>();
    offer->txtDescription = view->CreateChild("Description")->AddComponent<ds::Text>();
    KZ_LockedItemScriptable pool;
    // The order counts: while the front hair is locked it is the item offered, and once it is
    // owned the shoes are next. The shoes are not unlocked in this test.
    pool.lockedItems.push_back({{KZ_CharacterItemType::fronthair, 4}, "fronthair_04"});
    pool.lockedItems.push_back({{KZ_CharacterItemType::shoe, 2}, "shoe_02"});
    offer->lockedItemsData = &pool;
    struct Case {
        int language;
        bool frontHairOwned;
        const char* shown;
    } cases[] = {
        {-1, false, "Watch this video to unlock a new front hair"},
        {-1, true, "Watch this video to unlock a new pair of shoes"},
        {6, false, "Schau das Video und schalte frei: Pony"},
        {4, false, "동영상을 보고 새 앞머리 잠금 해제"},
        {9, true, "動画を見て新しいくつを解放"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        Choose(c.language);
        // Written in each case, since the unlock state carries over from the case before.
        KZ_GameData::SetCharacterItemUnlockState(KZ_CharacterItemType::fronthair, 4,
                                                 c.frontHairOwned ? 1 : 0);
        offer->RefreshData();
        EXPECT_EQ(offer->txtDescription->text(), c.shown);
    }
}

TEST_F(LocalizationTest, FirstStartTakesTheDeviceLanguageOnceAndOnlyWithTheRemoteSwitch) {
    // keyAfter separates two ways of ending at -1. With "nl" English is stored as the outcome and
    // the key exists; with the switch off nothing is stored, so a later start may still choose.
    struct Case {
        const char* device;
        bool remote;
        bool keyAfter;
        int stored;
    } cases[] = {{"fr", true, true, 1},
                 {"nl", true, true, -1},
                 {"vi", true, true, 0},
                 {"ja", true, true, 9},
                 {"fr", false, false, -1}};
    for (const Case& c : cases) {
        // Without the key the next call counts as a first start, so the cases don't depend on each
        // other.
        ds::PrefsStore::Default().DeleteKey("keySelectedLanguageIndex");
        ds::Application::SetSystemLanguage(c.device);
        remoteOn = c.remote;
        loc->LoadDataOnStartGame();
        EXPECT_EQ(KZ_GameData::HasSelectedLanguageIndex(), c.keyAfter) << c.device << c.remote;
        EXPECT_EQ(loc->currentLanguageIndex, c.stored) << c.device << c.remote;
    }
    // Switch off on the first start, on later: the device language is applied then, once.
    ds::Application::SetSystemLanguage("de");
    // The last case above ran with the switch off and left no key, so "de" is still free to be
    // taken and stores 6.
    remoteOn = true;
    loc->LoadDataOnStartGame();
    EXPECT_EQ(KZ_GameData::selectedLanguageIndex(), 6);
    // Now the key exists, and a changed device language no longer has any effect.
    ds::Application::SetSystemLanguage("es");
    loc->LoadDataOnStartGame();
    EXPECT_EQ(KZ_GameData::selectedLanguageIndex(), 6);
}

TEST_F(LocalizationTest, LabelsFollowTheLanguageWithTheirFontCapitalsAndBackToTheirEnglish) {
    // The first two labels share one line of the table and differ only in capitals; the ribbon's
    // translation must be put in capitals too. The number is not a line, so it gets no element and
    // no language change touches it.
    ds::Text* settings = Label("Settings");
    ds::Text* ribbon = Label("SETTINGS");
    ds::Text* number = Label("120");
    ASSERT_NE(settings->view()->GetComponent<KZ_LocalizeElement>(), nullptr);
    EXPECT_EQ(settings->view()->GetComponent<KZ_LocalizeElement>()->wordIndex, 0);
    EXPECT_EQ(number->view()->GetComponent<KZ_LocalizeElement>(), nullptr);

    Choose(1);
    EXPECT_EQ(settings->text(), "Réglages");
    EXPECT_EQ(ribbon->text(), "RÉGLAGES");
    EXPECT_EQ(settings->fontFamily(), ds::FontFamily::Main);
    Choose(0);
    EXPECT_EQ(settings->text(), "Cài đặt");
    // Capitals have to work beyond ASCII: "đ" becomes "Đ" here, and the Russian word below is in
    // capitals as well.
    EXPECT_EQ(ribbon->text(), "CÀI ĐẶT");
    EXPECT_EQ(settings->fontFamily(), ds::FontFamily::Vietnamese);
    Choose(3);
    EXPECT_EQ(ribbon->text(), "НАСТРОЙКИ");
    Choose(-1);
    EXPECT_EQ(settings->text(), "Settings");
    EXPECT_EQ(ribbon->text(), "SETTINGS");
    // The Vietnamese font must not stick to the label after the language has changed.
    EXPECT_EQ(settings->fontFamily(), ds::FontFamily::Main);
    EXPECT_EQ(number->text(), "120");

    // An index beyond the file leaves the label as it is.
    ds::Text* odd = Label("Odd");
    // Attached by hand with an index far past the loaded lines, so the lookup gives nothing to
    // write.
    KZ_LocalizeElement::Attach(odd, 100000);
    Choose(2);
    EXPECT_EQ(odd->text(), "Odd");
}

TEST_F(LocalizationTest, TheLanguagePopupStoresTheChoiceAndRefreshesLabels) {
    KZ_PopupLanguages::RegisterPrefab();
    const ds::View* tmpl = ds::Resources::LoadPrefab("Popups/PopupLanguages");
    ASSERT_NE(tmpl, nullptr);
    ds::Text* label = Label("Gallery");
    ds::View* popup = canvasView->AddChild(ds::InstantiateDetached(tmpl));
    popup->SetActive(true);
    Run(0.3);
    auto* languages = popup->GetComponent<KZ_PopupLanguages>();
    // The first row is English, so a row's number is one more than the language index it stores:
    // row 7 stores 6 and row 0 stores -1.
    ASSERT_EQ(languages->languageImages.size(), 11u);
    languages->OnLanguageSelected(7);  // German
    EXPECT_EQ(KZ_GameData::selectedLanguageIndex(), 6);
    EXPECT_EQ(label->text(), "Galerie");
    // The selected row is marked by the sprite on its image.
    EXPECT_EQ(languages->languageImages[7]->sprite(), ds::Sprites::Get("ui/radio_on"));
    languages->OnLanguageSelected(0);
    EXPECT_EQ(KZ_GameData::selectedLanguageIndex(), -1);
    EXPECT_EQ(label->text(), "Gallery");
}

TEST_F(LocalizationTest, RatingOpensTheStoreFromFourStarsAndTheMailBelow) {
    // The test keeps its own shared pointers to the fakes, so it can read what they recorded after
    // the popups are gone.
    auto url = std::make_shared<ds::FakeUrlOpener>();
    auto mail = std::make_shared<ds::FakeMailComposer>();
    ds::Services::Get().url = url;
    ds::Services::Get().mail = mail;
    KZ_PopupRate::RegisterPrefab();
    const ds::View* tmpl = ds::Resources::LoadPrefab("Popups/PopupRate");
    ASSERT_NE(tmpl, nullptr);
    // Each star count gets a new popup, because the submit button must start disabled every time.
    for (int stars = 1; stars <= 5; ++stars) {
        ds::View* popup = canvasView->AddChild(ds::InstantiateDetached(tmpl));
        popup->SetActive(true);
        Run(0.3);
        auto* rate = popup->GetComponent<KZ_PopupRate>();
        ASSERT_EQ(rate->listButtons.size(), 5u);
        EXPECT_FALSE(rate->btnOk->interactable()) << "submit waits for a star";
        rate->OnStarTapped(stars);
        EXPECT_TRUE(rate->btnOk->interactable());
        rate->OnOkTapped();
        Run(0.3);
        ds::DestroyImmediate(popup);
    }
    // Four and five stars open the store, which makes two links; one, two and three stars each
    // write a mail, which makes three.
    ASSERT_EQ(url->opened.size(), 2u);
    EXPECT_EQ(url->opened[0], "market://details?id=" + ds::Application::identifier());
    EXPECT_EQ(mail->mails.size(), 3u);
}

TEST_F(LocalizationTest, TheGameAsksForARatingAfterAWinFromTheRemoteLevelAndStopsOnceRated) {
    int shown = 0;
    int firstLevel = 2;
    KZ_RatePrompt::showPopup() = [&] { ++shown; };
    KZ_RatePrompt::firstShowLevel() = [&] { return firstLevel; };
    struct Case {
        // A prompt is due only when a win was noted in this run and the level has reached the
        // first level set remotely.
        const char* what;
        bool happy;
        int level, first;
        bool due;
    } cases[] = {
        {"a win at the remote level", true, 2, 2, true},
        {"below the remote level", true, 1, 2, false},
        {"a remote level of 5", true, 4, 5, false},
        {"no win before the screen", false, 9, 2, false},
    };
    for (const Case& c : cases) {
        // Clears the noted win as well. Without it the last case would still see the win of the
        // case before.
        KZ_RatePrompt::ResetRun();
        firstLevel = c.first;
        if (c.happy) KZ_RatePrompt::NoteHappyMoment();
        EXPECT_EQ(KZ_RatePrompt::IsDue(c.level), c.due) << c.what;
    }
    // Asking books the next time a few battles on, and only once per run.
    KZ_RatePrompt::ResetRun();
    firstLevel = 2;
    KZ_RatePrompt::NoteHappyMoment();
    // Asking at level 3 books the next prompt for level 3 + kLevelsBetweenAsks. The booking
    // outlasts ResetRun(), as the next run shows.
    EXPECT_TRUE(KZ_RatePrompt::AskIfDue(3));
    EXPECT_EQ(shown, 1);
    KZ_RatePrompt::NoteHappyMoment();
    EXPECT_FALSE(KZ_RatePrompt::AskIfDue(9)) << "twice in one run";
    KZ_RatePrompt::ResetRun();  // the next run
    KZ_RatePrompt::NoteHappyMoment();
    // One level too early. A refused ask doesn't use up the run's single prompt, so the ask one
    // level later succeeds without another ResetRun().
    EXPECT_FALSE(KZ_RatePrompt::AskIfDue(3 + KZ_RatePrompt::kLevelsBetweenAsks - 1));
    KZ_RatePrompt::NoteHappyMoment();
    EXPECT_TRUE(KZ_RatePrompt::AskIfDue(3 + KZ_RatePrompt::kLevelsBetweenAsks));
    EXPECT_EQ(shown, 2);
    // A rating sent through the popup ends the asking for good.
    KZ_PopupRate::RegisterPrefab();
    ds::View* popup = canvasView->AddChild(
        ds::InstantiateDetached(ds::Resources::LoadPrefab("Popups/PopupRate")));
    popup->SetActive(true);
    Run(0.3);
    auto* rate = popup->GetComponent<KZ_PopupRate>();
    // Two stars take the mail path, so a low rating must end the asking just as a high one does.
    rate->OnStarTapped(2);
    rate->OnOkTapped();
    Run(0.3);
    KZ_RatePrompt::ResetRun();
    // With a new run and a fresh win, neither the limit per run nor a missing win can explain the
    // refusal below.
    KZ_RatePrompt::NoteHappyMoment();
    EXPECT_FALSE(KZ_RatePrompt::AskIfDue(50));
    EXPECT_EQ(shown, 2);
    KZ_RatePrompt::ResetRun();
    // Both functions capture locals of this test by reference, so they are cleared before those go
    // out of scope.
    KZ_RatePrompt::showPopup() = nullptr;
    KZ_RatePrompt::firstShowLevel() = nullptr;
}

TEST_F(LocalizationTest, SettingsHideTheLanguageButtonWithoutTheRemoteSwitchAndFlipTheSwitches) {
    KZ_PopupSettingController::RegisterPrefab();
    const ds::View* tmpl = ds::Resources::LoadPrefab("Popups/PopupSetting");
    ASSERT_NE(tmpl, nullptr);
    for (bool remote : {false, true}) {
        // Set before the popup is activated, so the layout is made with the wanted state of the
        // switch.
        remoteOn = remote;
        ds::View* popup = canvasView->AddChild(ds::InstantiateDetached(tmpl));
        popup->SetActive(true);
        Run(0.3);
        auto* s = popup->GetComponent<KZ_PopupSettingController>();
        EXPECT_EQ(s->objBtnLanguage->activeSelf(), remote);
        // Without the language button the rate button stands alone in the middle of its row.
        ASSERT_TRUE(s->objBtnRate);
        // Compares two truths: x is 0 exactly when the switch is off. With the language button
        // shown, the rate button must stand off the middle.
        EXPECT_EQ(s->objBtnRate->anchoredPosition().x == 0, !remote);
        // Compared with the state before the tap, not with a fixed value. The second round starts
        // from what the first one left, so both directions are covered.
        bool sound = KZ_GameData::soundOn();
        s->OnSoundTapped();
        EXPECT_EQ(KZ_GameData::soundOn(), !sound);
        EXPECT_EQ(s->imgSoundBG->sprite(),
                  ds::Sprites::Get(!sound ? "ui/switch_on" : "ui/switch_off"));
        s->OnTextSizeTapped(150);
        EXPECT_EQ(KZ_GameData::textSizePercent(), 150);
        EXPECT_FLOAT_EQ(ds::Text::textScale(), 1.5f);
        // A size that isn't offered is ignored, and the stored 150 stays.
        s->OnTextSizeTapped(130);  // not offered
        EXPECT_EQ(KZ_GameData::textSizePercent(), 150);
        // The size is stored and global, so it goes back to 100 before the next round opens its
        // popup.
        s->OnTextSizeTapped(100);
        ds::DestroyImmediate(popup);
    }
}

}  // namespace

namespace {

// The desktop share sheet is drawn by the game, so its words follow the player's language: the
// picture's kind and size line, the targets and Cancel.
TEST_F(LocalizationTest, TheDrawnShareSheetSpeaksThePlayersLanguage) {
    std::filesystem::path png = dir_ / "sharedimg.png";
    // Four bytes per pixel for a picture 2 wide and 3 high. The sheet's kind line must show these
    // same numbers.
    ASSERT_TRUE(
        ds::Png::Save(ds::ImageRGBA{2, 3, std::vector<uint8_t>(2 * 3 * 4, 0xFF)}, png.string()));
    Choose(6);
    DrawnSystemDialogs sheet;
    // Starts as a word that no target uses, so the empty answer from Cancel can be told from no
    // answer at all.
    std::string picked = "none";
    sheet.ShowShareSheet({png.string(), "characterscreenshot", {"Messages", "Copy"}},
                         [&](const std::string& target) { picked = target; });
    Run(0.1);
    // Returns a text naming the path when a label is missing, so the comparison fails with a
    // readable message instead of following a null pointer.
    auto text = [&](const std::string& path) {
        ds::View* v = engine.scenes().FindView("SystemShareSheet/Sheet/" + path);
        auto* t = v ? v->GetComponent<ds::Text>() : nullptr;
        return t ? t->text() : "<no label at " + path + ">";
    };
    // The escapes are UTF-8 bytes: C2 B7 is the middle dot and C3 97 the multiplication sign.
    EXPECT_EQ(text("Kind"), "PNG-Bild \xC2\xB7 2 \xC3\x97 3");
    EXPECT_EQ(text("Targets/MessagesTarget/Label"), "Nachrichten");
    EXPECT_EQ(text("Targets/CopyTarget/Label"), "Kopieren");
    EXPECT_EQ(text("CancelButton/Label"), "Abbrechen");
    // The title is the file's own name, so it isn't translated.
    EXPECT_EQ(text("Title"), "sharedimg.png");
    ds::View* cancel = engine.scenes().FindView("SystemShareSheet/Sheet/CancelButton");
    ASSERT_NE(cancel, nullptr);
    // Runs the button's handler directly, without simulating a tap on the screen.
    cancel->GetComponent<ds::Button>()->onClick.Invoke();
    EXPECT_EQ(picked, "") << "Cancel answers with no target";
}

}  // namespace
