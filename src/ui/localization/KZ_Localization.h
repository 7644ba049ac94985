// The game's texts in the player's language. Texts are authored in English in the screens; ten
// further languages come as line-indexed text assets "LocalizationDatas/<id>" (line n = word
// index n, the same in every language). The English master of those lines is the asset
// "LocalizationDatas/en": it is the index table, never loaded as a language.
//
// Labels follow the language through KZ_LocalizeElement. A label whose authored text is a line
// of the index table gets its element by itself the first time it wakes (AutoLocalize), so a
// screen only has to write its English words; a label built with LocalizeElement::Attach names
// its index explicitly. Code that builds texts at run time asks GetTextWithIndex and shows its
// own English when it gets nothing (Tr does both).
//
// Lives on the long-lived manager view of the splash scene; `instance` is the live one.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/Text.h"

class KZ_LocalizeElement;

class KZ_Localization : public ds::ComponentT<KZ_Localization> {
  public:
    static KZ_Localization* instance;

    static constexpr int DEFAULT_LANGUAGE_INDEX = -1;
    static constexpr int kLanguageCount = 10;
    // Named lines looked up by code.
    static constexpr int localizeFreeSpinIndex = 20;
    static constexpr int localizeRefreshTimeIndex = 22;
    static constexpr int localizeWardrobeAdTextIndex = 37;
    static constexpr int localizeItemQualityCommonIndex = 39;
    static constexpr int localizeItemQualityRareIndex = 40;
    static constexpr int localizeItemQualityEpicIndex = 41;
    static constexpr int localizeItemQualityLegendaryIndex = 42;
    static constexpr int localizeDayCountSigninIndex = 44;
    static constexpr int localizeHintTextIsExistIndex = 73;
    static constexpr int localizeHintTextMaximumIndex = 74;

    // Folder of the language assets and the id of the English index table.
    static constexpr const char* kFolder = "LocalizationDatas/";
    static constexpr const char* kIndexTableId = "en";

    // Whether the remote switch "is_enable_localize" is on; filled by the service hub (off when
    // unfilled, as the remote default).
    static std::function<bool()>& remoteSwitch();

    // ---- set in the scene ---------------------------------------------------------------------
    ds::FontFamily mainFont = ds::FontFamily::Main;
    ds::FontFamily vnFont = ds::FontFamily::Vietnamese;
    std::vector<std::string> languageIds = DefaultLanguageIds();
    static const std::vector<std::string>& DefaultLanguageIds();
    // The language names shown in the language popup, by index + 1 (entry 0 is English).
    static const std::vector<std::string>& LanguageNames();

    // ---- state --------------------------------------------------------------------------------
    std::vector<std::string> localizeData;
    int currentLanguageIndex = DEFAULT_LANGUAGE_INDEX;
    bool loadedOnStart = false;  // LoadDataOnStartGame has run

    // Start of the game: the device language on the very first start (when the remote switch
    // allows it), else the stored choice.
    void LoadDataOnStartGame();
    // Stores the device's language as the choice (creating the key), then loads it.
    void LoadFirstTime();
    // Loads the stored language's lines (nothing for English). A missing asset logs one line and
    // leaves the texts in English.
    void LoadLocalizeData();
    // The game's language index for the device language (-1 for anything not translated).
    static int GetSystemLanguageIndex();
    static int LanguageIndexForCode(std::string_view twoLetterCode);
    // The language of what shows before or while the player's language is loaded (the consent
    // dialog), by the same rules as LoadDataOnStartGame: once that has run, the loaded
    // language; before it, the stored choice, else the device language when the remote switch
    // is on, else English.
    static int StartLanguageIndex();
    // The index table line `english` in language `languageIndex`, read from the files at once
    // (no instance needed); none for English, an unknown language, a missing file or line. Sets
    // the label's font when `label` is given.
    static std::optional<std::string> TextInLanguage(int languageIndex, std::string_view english,
                                                     ds::Text* label = nullptr);

    // Line `index` of the loaded language; none in English or outside the file.
    std::optional<std::string> GetTextWithIndex(int index) const;
    ds::FontFamily GetCurrentFont() const;

    // Applies the current language to one label (see KZ_LocalizeElement).
    void RefreshLocalizeElement(KZ_LocalizeElement& element);
    void ResetTextElementToInit(ds::Text* text, const std::string& initText);
    // Every KZ_LocalizeElement of the loaded scenes, shown or not.
    void RefreshAllLocalizeElement();

    // Word index of an authored English text (case and surrounding spaces ignored); -1 none.
    int IndexOfAuthoredText(std::string_view text) const;
    int indexTableSize() const { return static_cast<int>(indexTable_.size()); }

    void Awake() override;
    void OnDestroy() override;

  private:
    void LoadIndexTable();
    std::vector<std::string> indexTable_;
    std::unordered_map<std::string, int> indexByText_;  // lower-case English → line
};

// The localised line `index`, else `fallback` (what code-built texts show). Also sets the
// label's font when `label` is given.
std::string Tr(int index, const std::string& fallback, ds::Text* label = nullptr);

// The text of the index table line whose English is `english`, in the current language, else
// `english` itself: for texts that code sets after the label was made (a result, a count). Also
// sets the label's font when `label` is given.
std::string TrText(std::string_view english, ds::Text* label = nullptr);
// TrText of a pattern, then "{0}", "{1}", ... replaced by `args` (each at most once per mark;
// a mark without an argument stays as it is).
std::string TrFormat(std::string_view english, const std::vector<std::string>& args,
                     ds::Text* label = nullptr);
std::string FormatMarks(std::string pattern, const std::vector<std::string>& args);

// Splits a language asset into its lines: at every line feed, nothing else parsed (a carriage
// return before the feed stays part of the line).
std::vector<std::string> SplitLocalizeLines(std::string_view content);
// A text that breaks over lines is kept on one line of the asset with "\n" for each break;
// "\\" stands for one backslash. Any other backslash is kept as it is.
std::string UnescapeLocalizeLine(std::string_view line);
// The lines of a language asset as the labels show them (split, then unescaped).
std::vector<std::string> LocalizeLinesOf(std::string_view content);
