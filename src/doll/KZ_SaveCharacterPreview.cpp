/*
 * Runs one naming popup for two scenes, told apart by the active scene's build index. RefreshList
 * copies the saved names and ids into two parallel lists, CheckStatusName tests the input against
 * them, and StartSaving writes the result through the hooks. The lists must be filled before a
 * check: Awake does it in the doll maker, OnEnable in the photo studio. StartSaving does not test
 * the name again; it relies on the save button being off while a rule fails.
 */
#include "doll/KZ_SaveCharacterPreview.h"

#include <algorithm>

#include "core/KZ_GameData.h"
#include "core/KZ_SceneType.h"
#include "core/UserData.h"
#include "platform/core/Engine.h"
#include "platform/input/Utf8.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "ui/popup/KZ_PopupAnimation.h"

namespace {

int ActiveSceneIndex() {
    ds::Scene* s = ds::Engine::Get().scenes().GetActiveScene();
    return s ? s->buildIndex() : -1;
}

}  // namespace

// One static set serves every instance of the popup, so a hook set once holds until it is replaced
// or ResetHooks empties them all.
KZ_SaveCharacterPreview::Hooks& KZ_SaveCharacterPreview::hooks() {
    static Hooks h;
    return h;
}

void KZ_SaveCharacterPreview::ResetHooks() {
    hooks() = Hooks{};
}

// Walks the bytes one code point at a time. For "a🌸" the first step adds 1 unit and moves 1 byte,
// the second adds 2 units and moves 4 bytes, giving 3.
int KZ_SaveCharacterPreview::TextUnitCount(std::string_view utf8) {
    int units = 0;
    size_t i = 0;
    while (i < utf8.size()) {
        uint32_t cp = 0;
        size_t len = ds::utf8::DecodeAt(utf8, i, &cp);
        if (len == 0) {
            ++units;  // stray byte: the input never lets one through, count it anyway
            ++i;
            continue;
        }
        units += cp > 0xFFFF ? 2 : 1;  // beyond the BMP a character is a surrogate pair
        i += len;
    }
    return units;
}

void KZ_SaveCharacterPreview::Awake() {
    if (ActiveSceneIndex() == KZ_SceneType::character) RefreshList();
    // Subscribes once, in Awake rather than OnEnable, so reopening the popup does not add a second
    // listener.
    if (ds::InputField* input = inputName.get()) {
        ds::Ref<KZ_SaveCharacterPreview> self = this;
        input->onValueChanged.AddListener([self](const std::string&) {
            if (self) self->CheckStatusName();
        });
    }
}

void KZ_SaveCharacterPreview::OnEnable() {
    SetStatus("");
    if (ds::Button* b = btnSave.get()) b->SetInteractable(true);
    std::string name;
    if (ActiveSceneIndex() == KZ_SceneType::decore) {
        RefreshList();
        // Cleared first, so a doll found at an earlier opening is not renamed when characterId now
        // matches no record.
        last.reset();
        if (UserData* data = hooks().userData ? hooks().userData() : nullptr) {
            for (const KZ_CharacterDecoreData& doll : data->listCharacters) {
                if (doll.characterId != characterId) continue;
                // A copy, not a pointer into listCharacters, so it stays valid if that list is
                // rebuilt while the popup is open.
                last = doll;
                break;
            }
        }
        if (last) name = last->characterName;
    } else if (const KZ_CharacterDecoreData* selected =
                   hooks().selectedCharacter ? hooks().selectedCharacter() : nullptr) {
        name = selected->characterName;
    }
    // Set without notifying, so the listener does not run; the explicit check below brings the
    // counter, status and button up to date, whether or not the name changed.
    if (ds::InputField* input = inputName.get()) input->SetTextWithoutNotify(name);
    CheckStatusName();
}

// Both lists are cleared before the record is asked for, so without user data they end up empty
// and no name counts as taken.
void KZ_SaveCharacterPreview::RefreshList() {
    listCharacterNames.clear();
    listCharacterIds.clear();
    UserData* data = hooks().userData ? hooks().userData() : nullptr;
    if (!data) return;
    for (const KZ_CharacterDecoreData& doll : data->listCharacters) {
        listCharacterNames.push_back(doll.characterName);
        listCharacterIds.push_back(doll.characterId);
    }
}

std::string KZ_SaveCharacterPreview::TypedName() const {
    ds::InputField* input = inputName.get();
    return input ? input->text() : std::string();
}

// Skips the entry whose id is the doll being named and goes on searching. With self 5 and "Ann"
// saved under ids 5 and 7, the first match is passed over and the second returns true. When self
// is -1 there is no own entry, so any match counts.
bool KZ_SaveCharacterPreview::IsNameHasExist() const {
    const std::string name = TypedName();
    int self = -1;
    if (ActiveSceneIndex() == KZ_SceneType::character) {
        self = hooks().dollMakerCharacterId ? hooks().dollMakerCharacterId() : -1;
    } else {
        self = characterId;
    }
    for (size_t i = 0; i < listCharacterNames.size(); ++i) {
        if (listCharacterNames[i] != name) continue;
        bool own = self != -1 && i < listCharacterIds.size() && listCharacterIds[i] == self;
        if (!own) return true;
    }
    return false;
}

std::string KZ_SaveCharacterPreview::StatusText(int index, const char* fallback) const {
    std::string text = hooks().localizedText ? hooks().localizedText(index) : std::string();
    return text.empty() ? std::string(fallback) : text;
}

void KZ_SaveCharacterPreview::SetStatus(const std::string& text) {
    if (ds::Text* status = txtStatus.get()) status->SetText(text);
}

// Length is tested first, so a name that breaks both rules shows the length text. The limit is
// inclusive: 12/12 can be saved, 13/12 cannot.
void KZ_SaveCharacterPreview::CheckStatusName() {
    const int units = TextUnitCount(TypedName());
    if (ds::Text* counter = txtLength.get())
        counter->SetText(std::to_string(units) + "/" + std::to_string(maxCharacterLength));
    bool canSave = false;
    if (units > maxCharacterLength) {
        SetStatus(StatusText(kTextIndexMaxLength, textFormatMaxCharacterLength));
    } else if (IsNameHasExist()) {
        SetStatus(StatusText(kTextIndexNameExists, textThisNameIsExist));
    } else {
        SetStatus("");
        canSave = true;
    }
    if (ds::Button* b = btnSave.get()) b->SetInteractable(canSave);
}

void KZ_SaveCharacterPreview::StartSaving() {
    const std::string name = TypedName();
    if (ActiveSceneIndex() == KZ_SceneType::character) {
        // The doll is saved before the scene change is requested, and its id is asked for only
        // after the save.
        if (hooks().saveDecoreData) hooks().saveDecoreData(name);
        LoadImageDecoreScreen();
    } else if (last) {
        // The record's own entry takes the name (an empty one too), found again by id: the list
        // may have changed since the popup opened.
        last->characterName = name;
        if (UserData* data = hooks().userData ? hooks().userData() : nullptr) {
            for (KZ_CharacterDecoreData& doll : data->listCharacters) {
                if (doll.characterId != last->characterId) continue;
                doll.characterName = name;
                break;
            }
        }
        // The new name must be in listCharacters by now, because the record is written first and
        // the doll list rebuilt after it.
        if (hooks().saveUserData) hooks().saveUserData();
        if (hooks().loadListCharacters) hooks().loadListCharacters();
    }
    Hide();
}

void KZ_SaveCharacterPreview::LoadImageDecoreScreen() {
    if (hooks().dollMakerCharacterId)
        KZ_GameData::SetSelectedCharacterId(hooks().dollMakerCharacterId());
    if (hooks().loadToScene) hooks().loadToScene(KZ_SceneType::decore, 1.0f);
}

// Closes through the popup animation when there is one, otherwise switches the view off at once.
void KZ_SaveCharacterPreview::Hide() {
    if (KZ_PopupAnimation* anim = view()->GetComponentInParent<KZ_PopupAnimation>())
        anim->OnHide();
    else
        view()->SetActive(false);
}
