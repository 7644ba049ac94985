// A label that follows the game's language: it remembers its authored (English) text when it is
// created and, whenever it is shown, asks the localisation to apply the current language.
#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/Text.h"

class KZ_LocalizeElement : public ds::ComponentT<KZ_LocalizeElement> {
  public:
    KZ_LocalizeElement() = default;
    KZ_LocalizeElement(int index, bool upper) : wordIndex(index), SetUpperAll(upper) {}

    std::string wordId;   // a readable name for the line (not used by the code)
    int wordIndex = -1;   // line of the text; -1 leaves the label untouched
    int languageId = -1;  // language last applied to this label
    bool SetUpperAll = false;
    std::string initText;  // the authored text, taken when created
    // For a line that is a pattern ("Day {0}"): what goes in place of {0}, {1}, ...
    std::vector<std::string> args;
    ds::Ref<ds::Text> text;

    // Gives `label` an element for line `wordIndex` (or returns its existing one).
    static KZ_LocalizeElement* Attach(ds::Text* label, int wordIndex, bool upper = false);
    // Shows `english` (a pattern of the index table) with `args` on `label` and keeps it in the
    // player's language from then on, also across a language change. Without the pattern in
    // the table the label just shows the English.
    static void SetPattern(ds::Text* label, const std::string& english,
                           std::vector<std::string> args);

    void RefreshLocalize();

    void Awake() override;
    void OnEnable() override { RefreshLocalize(); }
};
