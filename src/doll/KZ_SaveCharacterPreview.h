// The naming popup. In the doll maker it names the doll being saved, then opens the photo
// studio; in the photo studio it renames a saved doll (characterId, set by the doll's cell).
// Two rules hold the save button: a name is at most 12 text units long, and no saved doll may
// already have it (exact, case-sensitive match). The status line under the input says which rule
// failed; it is checked again on every change of the input.
//
// Text units are UTF-16 code units, the length the phones' own string types report (Java,
// NSString, C#), so a name measures the same here as anywhere else on the device. A character of
// the Basic Multilingual Plane counts 1 (Latin, Vietnamese letters with their marks precomposed,
// Cyrillic, every Korean syllable, CJK); one beyond it counts 2 (emoji, rare CJK). So
// "Nguyễn Thị Ánh" is 14, "김민지" is 3 and "🌸🌸🌸🌸🌸🌸" is 12. Names are compared byte for
// byte, without Unicode normalisation: a mark typed as a separate code point counts (and
// compares) on its own. The keyboards we know of send letters precomposed.
//
// Reaches the records, the doll maker, the doll list and the localisation through hooks().
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/KZ_CharacterDecoreData.h"
#include "platform/core/Component.h"

namespace ds {
class Button;
class InputField;
class Text;
}  // namespace ds
struct UserData;

class KZ_SaveCharacterPreview : public ds::ComponentT<KZ_SaveCharacterPreview> {
  public:
    static constexpr int maxCharacterLength = 12;
    static constexpr const char* textFormatMaxCharacterLength = "*Maximum 12 characters";
    static constexpr const char* textThisNameIsExist = "*This name already exists";
    // Localised line numbers of the two status texts.
    static constexpr int kTextIndexNameExists = 73;
    static constexpr int kTextIndexMaxLength = 74;

    // What the popup asks of the screens around it; an empty entry is skipped.
    struct Hooks {
        // The saved dolls (the user data manager's user record) and writing them back.
        std::function<UserData*()> userData;
        std::function<void()> saveUserData;
        // The user data manager's selected doll: its name fills the input in the doll maker.
        std::function<const KZ_CharacterDecoreData*()> selectedCharacter;
        // The doll maker: save its doll under a name (an empty name keeps the doll's own), and
        // the id of its doll.
        std::function<void(const std::string& name)> saveDecoreData;
        std::function<int()> dollMakerCharacterId;
        // The photo studio's doll list rebuild (KZ_ScrollCharacters::LoadListCharacters).
        std::function<void()> loadListCharacters;
        // Scene change through the loading popup (KZ_UserDataHub::LoadToScene).
        std::function<void(int sceneId, float duration)> loadToScene;
        // Localised text by line number; "" when it has none.
        std::function<std::string(int index)> localizedText;
    };
    static Hooks& hooks();
    static void ResetHooks();

    // Length of a UTF-8 name in text units (UTF-16 code units). A byte that starts no valid
    // UTF-8 sequence counts 1. O(n).
    static int TextUnitCount(std::string_view utf8);

    // ---- set in the scene ---------------------------------------------------------------------
    ds::Ref<ds::InputField> inputName;
    ds::Ref<ds::Text> txtStatus;
    ds::Ref<ds::Button> btnSave;
    // "5/12" beside the input (optional).
    ds::Ref<ds::Text> txtLength;

    // Names of all saved dolls, in list order, and their ids (same order).
    std::vector<std::string> listCharacterNames;
    std::vector<int> listCharacterIds;
    // Photo studio: the id of the doll being renamed, set before the popup opens.
    int characterId = -1;
    // Photo studio: that doll as found when the popup opened.
    std::optional<KZ_CharacterDecoreData> last;

    // Refills listCharacterNames from the saved dolls.
    void RefreshList();
    // Applies the two rules to the input: status line and save button.
    void CheckStatusName();
    // Whether another saved doll has exactly the typed name: the doll being named never takes
    // its own name away.
    bool IsNameHasExist() const;
    // The save button: the doll maker saves and goes to the photo studio; the photo studio
    // renames `last` and rebuilds its list. The popup closes either way.
    void StartSaving();
    // Selects the doll maker's doll and goes to the photo studio.
    void LoadImageDecoreScreen();

    // Doll maker: fills the name list; follows the input.
    void Awake() override;
    // Clears the status, enables saving, puts the doll's name into the input and checks it.
    void OnEnable() override;

  private:
    std::string TypedName() const;
    std::string StatusText(int index, const char* fallback) const;
    void SetStatus(const std::string& text);
    void Hide();
};
