// The naming popup, built as the game builds it, in the doll maker (scene 2) and the photo
// studio (scene 3): the two rules with names counted in text units, the status lines (localised
// or the English fallback), typing through the keyboard, saving from the doll maker and renaming
// in the studio.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/KZ_GameData.h"
#include "core/UserData.h"
#include "doll/KZ_SaveCharacterPreview.h"
#include "doll/SaveCharacterPreviewViews.h"
#include "platform/core/Engine.h"
#include "platform/device/Device.h"
#include "platform/input/Input.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "support/FixedScreen.h"
#include "support/GameHarness.h"
#include "ui/popup/KZ_PopupCache.h"

namespace {

constexpr const char* kMaxLine = "*Maximum 12 characters";
constexpr const char* kExistsLine = "*This name already exists";

KZ_CharacterDecoreData Doll(int id, const std::string& name) {
    KZ_CharacterDecoreData d;
    d.characterId = id;
    d.characterName = name;
    return d;
}

class SavePreview : public ::testing::Test {
  protected:
    void SetUp() override {
        savedProfile_ = ds::Screen::profile();
        ds::Screen::SetProfile(ds::test::FixedScreen(1080, 1920, 160));
        ds::Input::Reset();
        dir_ = ds::test::MakeTempDir("ds-naming");
        ds::PrefsStore::SetDefault(std::make_unique<ds::PrefsStore>(dir_ / "prefs.sqlite"));
        KZ_SaveCharacterPreview::ResetHooks();
        auto& h = KZ_SaveCharacterPreview::hooks();
        h.userData = [this] { return &user; };
        h.saveUserData = [this] { ++userSaves; };
        h.selectedCharacter = [this] { return &selected; };
        h.saveDecoreData = [this](const std::string& name) { savedNames.push_back(name); };
        h.dollMakerCharacterId = [] { return 7; };
        h.loadListCharacters = [this] { ++listRebuilds; };
        h.loadToScene = [this](int scene, float duration) { loads.push_back({scene, duration}); };
    }
    void TearDown() override {
        KZ_SaveCharacterPreview::ResetHooks();
        ds::InputField::onRequestKeyboard = nullptr;
        ds::Input::Reset();
        ds::PrefsStore::ResetDefault();
        ds::Screen::SetProfile(savedProfile_);
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    void LoadScene(int index) {
        engine.scenes().Register(index, "scene" + std::to_string(index), [this](ds::Scene& s) {
            canvas = s.CreateRoot("Canvas");
            canvas->AddComponent<ds::Canvas>();
            s.CreateRoot("EventSystem")->AddComponent<ds::EventSystem>();
        });
        engine.scenes().LoadSceneNow(index);
        ds::Input::BeginFrame();
    }
    void Run(int frames = 3) {
        for (int i = 0; i < frames; ++i) {
            engine.Frame(1.0 / 60);
            ds::Input::BeginFrame();
        }
    }
    // Opens a naming popup in scene `scene` (built the first time).
    KZ_SaveCharacterPreview* Open(int scene) {
        if (!popup) {
            LoadScene(scene);
            popup = SaveCharacterPreviewViews::Build(canvas);
        }
        popup->view()->SetActive(true);
        Run(30);  // past the show animation
        return popup;
    }
    void Close() {
        popup->view()->SetActive(false);
        Run(1);
    }
    std::string Status() const { return popup->txtStatus->text(); }
    bool CanSave() const { return popup->btnSave->IsInteractable(); }

    ds::Engine engine;
    ds::View* canvas = nullptr;
    KZ_SaveCharacterPreview* popup = nullptr;
    UserData user;
    KZ_CharacterDecoreData selected = Doll(-1, "Character 4");
    int userSaves = 0, listRebuilds = 0;
    std::vector<std::string> savedNames;
    std::vector<std::pair<int, float>> loads;

  private:
    ds::DeviceProfile savedProfile_;
    std::filesystem::path dir_;
};

TEST(TextUnits, CountUtf16CodeUnits) {
    struct Case {
        const char* text;
        int units;
    } cases[] = {
        {"", 0},
        {"Lily", 4},
        {"Nguyễn Thị Ánh", 14},     // precomposed Vietnamese: one unit per letter
        {"Nguye\u0302\u0303n", 8},  // the same letter decomposed counts its marks
        {"김민지", 3},              // Hangul syllables
        {"さくら", 3},
        {"Алиса", 5},
        {"🌸", 2},  // beyond the BMP: a surrogate pair
        {"a\xff"
         "b",
         3},  // a stray byte counts as one
    };
    for (const Case& c : cases)
        EXPECT_EQ(KZ_SaveCharacterPreview::TextUnitCount(c.text), c.units) << c.text;
}

TEST_F(SavePreview, NamingRulesInTextUnits) {
    user.listCharacters = {Doll(1, "Lily"), Doll(2, "김민지"), Doll(3, "ABCDEFGHIJKLM"),
                           Doll(4, " ")};
    selected = Doll(9, "New doll");
    Open(2);
    struct Case {
        const char* name;
        const char* status;  // "" = allowed
    } cases[] = {
        {"", ""},                          // empty: the doll keeps its own name
        {"  ", ""},                        // spaces are a name like any other
        {" ", kExistsLine},                // ...and one doll already has this one
        {"ABCDEFGHIJKL", ""},              // 12
        {"ABCDEFGHIJKLX", kMaxLine},       // 13
        {"ABCDEFGHIJKLM", kMaxLine},       // too long wins over already used
        {"Nguyễn Thị Á", ""},              // 12 units, 17 bytes
        {"Nguyễn Thị Ánh", kMaxLine},      // 14 units
        {"가나다라마바사아자차카타", ""},  // 12 syllables, 36 bytes
        {"가나다라마바사아자차카타파", kMaxLine},
        {"🌸🌸🌸🌸🌸🌸", ""},  // 6 emoji = 12 units
        {"🌸🌸🌸🌸🌸🌸a", kMaxLine},
        {"Lily", kExistsLine},
        {"lily", ""},   // letter case makes another name
        {"Lily ", ""},  // exact match only
        {"김민지", kExistsLine},
    };
    for (const Case& c : cases) {
        popup->inputName->SetText(c.name);
        EXPECT_EQ(Status(), c.status) << c.name;
        EXPECT_EQ(CanSave(), std::string(c.status).empty()) << c.name;
        EXPECT_EQ(popup->txtLength->text(),
                  std::to_string(KZ_SaveCharacterPreview::TextUnitCount(c.name)) + "/12")
            << c.name;
    }
}

TEST_F(SavePreview, TypingAThirteenthCharacterBlocksAndDeletingItFrees) {
    Open(2);
    std::vector<bool> keyboard;
    ds::InputField::onRequestKeyboard = [&](bool on) { keyboard.push_back(on); };
    popup->inputName->SetText("");
    ds::Vec2 field = popup->inputName->view()->position();
    ds::Input::PointerDown(0, field);
    Run(1);
    ds::Input::PointerUp(0, field);
    Run(1);
    ASSERT_TRUE(popup->inputName->isFocused());
    EXPECT_EQ(keyboard, std::vector<bool>{true});

    ds::Input::TextInput("Hồng Nhung ");  // 11 units
    Run(1);
    ds::Input::TextInput("L");
    Run(1);
    EXPECT_EQ(Status(), "");
    EXPECT_TRUE(CanSave());
    ds::Input::TextInput("y");
    Run(1);
    EXPECT_EQ(popup->inputName->text(), "Hồng Nhung Ly");
    EXPECT_EQ(Status(), kMaxLine);
    EXPECT_FALSE(CanSave());
    ds::Input::KeyDown(ds::Key::Backspace);
    Run(1);
    EXPECT_EQ(Status(), "");
    EXPECT_TRUE(CanSave());
}

TEST_F(SavePreview, TheDefaultNameIsSelectedOnFocusSoTypingReplacesIt) {
    selected = Doll(-1, "character1");
    Open(2);
    ASSERT_EQ(popup->inputName->text(), "character1");
    ds::Vec2 field = popup->inputName->view()->position();
    auto tap = [&] {
        ds::Input::PointerDown(0, field);
        Run(1);
        ds::Input::PointerUp(0, field);
        Run(1);
    };
    tap();
    ASSERT_TRUE(popup->inputName->isFocused());
    EXPECT_TRUE(popup->inputName->HasSelection());
    ds::Input::TextInput("Mia");
    Run(1);
    EXPECT_EQ(popup->inputName->text(), "Mia");
    EXPECT_EQ(popup->txtLength->text(), "3/12");
    EXPECT_TRUE(CanSave());

    tap();  // a tap on the focused field places the caret: typing inserts
    EXPECT_FALSE(popup->inputName->HasSelection());
    ds::Input::KeyDown(ds::Key::End);
    ds::Input::TextInput("!");
    Run(1);
    EXPECT_EQ(popup->inputName->text(), "Mia!");
    ds::Input::KeyDown(ds::Key::SelectAll);
    ds::Input::KeyDown(ds::Key::Backspace);
    Run(1);
    EXPECT_EQ(popup->inputName->text(), "");
    ds::Input::TextInput("Rosa");
    ds::Input::KeyDown(ds::Key::Home);
    ds::Input::KeyDown(ds::Key::Delete);
    Run(1);
    EXPECT_EQ(popup->inputName->text(), "osa");
}

TEST_F(SavePreview, StatusLinesAreLocalisedWithTheEnglishFallback) {
    user.listCharacters = {Doll(1, "Lily")};
    std::map<int, std::string> texts = {{74, "*Tối đa 12 ký tự"}};
    KZ_SaveCharacterPreview::hooks().localizedText = [&](int index) {
        auto it = texts.find(index);
        return it == texts.end() ? std::string() : it->second;
    };
    Open(2);
    popup->inputName->SetText("ABCDEFGHIJKLMN");
    EXPECT_EQ(Status(), "*Tối đa 12 ký tự");
    popup->inputName->SetText("Lily");
    EXPECT_EQ(Status(), kExistsLine);  // line 73 has no translation
    texts[73] = "*Tên này đã tồn tại";
    popup->inputName->SetText("Lily ");
    popup->inputName->SetText("Lily");
    EXPECT_EQ(Status(), "*Tên này đã tồn tại");
}

TEST_F(SavePreview, DollMakerSavesUnderTheNameAndOpensTheStudio) {
    user.listCharacters = {Doll(1, "Lily"), Doll(4, "Character 4"), Doll(7, "Mia")};
    selected = Doll(7, "Mia");  // saved before: its own name stays its own
    Open(2);
    EXPECT_EQ(popup->inputName->text(), "Mia");
    EXPECT_EQ(Status(), "");
    EXPECT_TRUE(CanSave());
    popup->inputName->SetText("Character 4");  // another doll's name
    EXPECT_EQ(Status(), kExistsLine);
    EXPECT_FALSE(CanSave());

    popup->inputName->SetText("Rose");
    ASSERT_TRUE(CanSave());
    ds::Vec2 save = popup->btnSave->view()->position();
    ds::Input::PointerDown(0, save);
    Run(1);
    ds::Input::PointerUp(0, save);
    Run(1);
    EXPECT_EQ(savedNames, std::vector<std::string>{"Rose"});
    EXPECT_EQ(KZ_GameData::selectedCharacterId(), 7);
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0].first, 3);
    EXPECT_FLOAT_EQ(loads[0].second, 1.0f);
    EXPECT_EQ(userSaves, 0);  // the doll maker writes the record itself
    Run(30);
    EXPECT_FALSE(popup->view()->activeSelf());  // hidden by its animation

    // Shown again on a doll not saved yet: fresh status, its name, saving allowed.
    selected = Doll(-1, "");
    Open(2);
    EXPECT_EQ(popup->inputName->text(), "");
    EXPECT_EQ(Status(), "");
    EXPECT_TRUE(CanSave());
    popup->StartSaving();
    EXPECT_EQ(savedNames, (std::vector<std::string>{"Rose", ""}));
}

TEST_F(SavePreview, StudioRenamesTheChosenDollAndRebuildsTheList) {
    user.listCharacters = {Doll(1, "Anna"), Doll(2, "Bella"), Doll(3, "Cleo")};
    LoadScene(3);
    popup = SaveCharacterPreviewViews::Build(canvas);
    popup->characterId = 2;
    Open(3);
    EXPECT_EQ(popup->inputName->text(), "Bella");
    EXPECT_EQ(Status(), "");  // its own name is not taken by itself
    EXPECT_TRUE(CanSave());
    popup->inputName->SetText("Anna");
    EXPECT_EQ(Status(), kExistsLine);
    popup->inputName->SetText("bella");
    EXPECT_TRUE(CanSave());
    popup->StartSaving();
    EXPECT_EQ(user.listCharacters[1].characterName, "bella");
    EXPECT_EQ(user.listCharacters[0].characterName, "Anna");
    EXPECT_EQ(userSaves, 1);
    EXPECT_EQ(listRebuilds, 1);
    EXPECT_TRUE(savedNames.empty());
    EXPECT_TRUE(loads.empty());
    Run(30);

    // A doll added meanwhile is in the list at the next opening; an empty name is stored empty.
    user.listCharacters.push_back(Doll(4, "Dora"));
    popup->characterId = 3;
    Open(3);
    popup->inputName->SetText("Dora");
    EXPECT_EQ(Status(), kExistsLine);
    popup->inputName->SetText("");
    ASSERT_TRUE(CanSave());
    popup->StartSaving();
    EXPECT_EQ(user.listCharacters[2].characterName, "");
    EXPECT_EQ(userSaves, 2);
    Run(30);

    // An id no saved doll has: nothing to rename, nothing written.
    popup->characterId = 42;
    Open(3);
    EXPECT_EQ(popup->inputName->text(), "");
    popup->inputName->SetText("Ghost");
    popup->StartSaving();
    EXPECT_EQ(userSaves, 2);
    EXPECT_EQ(listRebuilds, 2);
}

TEST_F(SavePreview, ATemplateCopyOpenedByAHolderSavesItsOwnName) {
    user.listCharacters = {Doll(1, "Lily")};
    SaveCharacterPreviewViews::RegisterPrefabs();
    LoadScene(2);
    KZ_PopupCache* holder = KZ_PopupCache::CreateHolder(canvas, "Holder", "PopupSaveCharacter");
    holder->view()->SetActive(true);
    Run(30);
    ds::View* copy = holder->objCache.get();
    ASSERT_NE(copy, nullptr);
    popup = copy->GetComponent<KZ_SaveCharacterPreview>();
    ASSERT_NE(popup, nullptr);
    // The copy's references point into the copy, so its own input, status and button answer.
    EXPECT_TRUE(popup->inputName->view()->IsChildOf(copy));
    popup->inputName->SetText("Lily");
    EXPECT_EQ(Status(), kExistsLine);
    popup->inputName->SetText("Mina");
    ds::Vec2 save = popup->btnSave->view()->position();
    ds::Input::PointerDown(0, save);
    Run(1);
    ds::Input::PointerUp(0, save);
    Run(1);
    EXPECT_EQ(savedNames, std::vector<std::string>{"Mina"});
    ds::Resources::ClearCache();
}

}  // namespace
