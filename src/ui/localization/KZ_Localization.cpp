/*
 * Translates texts by line number: a text's line in the English index table is also its line in
 * each language file. Awake loads that table and hooks new labels, so that a label whose authored
 * text is in the table gets a KZ_LocalizeElement. LoadDataOnStartGame settles the language and
 * loads its lines into localizeData, and RefreshLocalizeElement writes them to the labels. Code
 * that makes its own texts goes through Tr, TrText and TrFormat, which fall back to English when
 * no line is found.
 */
#include "ui/localization/KZ_Localization.h"

#include <algorithm>
#include <cctype>

#include "core/KZ_GameData.h"
#include "platform/core/Engine.h"
#include "platform/core/View.h"
#include "platform/device/Device.h"
#include "platform/log/Log.h"
#include "platform/scene/Resources.h"
#include "ui/localization/KZ_LocalizeElement.h"

KZ_Localization* KZ_Localization::instance = nullptr;

namespace {

// The casts matter because std::isspace is undefined for negative char values, which UTF-8 bytes
// can be. A text of blanks alone gives an empty string.
std::string Trimmed(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return std::string(s.substr(b, e - b));
}

// Works byte by byte; in the C locale only ASCII letters change, so multi-byte UTF-8 characters
// stay whole.
std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Whether the authored text is written in capitals (a ribbon or button label): it then shows
// its translation in capitals too.
bool IsAllCaps(std::string_view s) {
    bool letter = false;
    for (char c : s) {
        auto u = static_cast<unsigned char>(c);
        if (std::islower(u)) return false;
        if (std::isupper(u)) letter = true;
    }
    // A text without letters, such as "123", does not count as capitals.
    return letter;
}

// Capitals for the scripts the languages use: ASCII, Latin-1/Latin Extended-A/Vietnamese
// letters (their upper case sits one or 0x20 below) and Cyrillic. Scripts without case
// (Hangul, Han, kana) pass unchanged.
std::string Upper(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        uint32_t cp;
        int len;
        // The lead byte gives the length: 110 in its top bits means two bytes, 1110 three. For é,
        // bytes C3 A9, this gives (3 << 6) | 0x29 = 0xE9, whose capital 0xC9 is written back below
        // as C3 89.
        if (c < 0x80)
            cp = c, len = 1;
        else if ((c >> 5) == 6 && i + 1 < s.size())
            cp = ((c & 0x1F) << 6) | (s[i + 1] & 0x3F), len = 2;
        else if ((c >> 4) == 14 && i + 2 < s.size())
            cp = ((c & 0x0F) << 12) | ((s[i + 1] & 0x3F) << 6) | (s[i + 2] & 0x3F), len = 3;
        else {
            // Reached by a four-byte character, a cut-off sequence or a stray byte: the rest of
            // the text is copied as it stands and the conversion ends.
            out.append(s.substr(i));
            break;
        }
        uint32_t up = cp;
        // 0xF7 is the division sign and has no capital. In Latin Extended-A a capital is often
        // even with its small letter one above (0x161 to 0x160), but in 0x139-0x148 and
        // 0x179-0x17E the parity is reversed (0x17E to 0x17D), hence two branches. Cyrillic 0x451
        // goes down by 80 to 0x401.
        if (cp >= 'a' && cp <= 'z')
            up = cp - 32;
        else if (cp >= 0xE0 && cp <= 0xFE && cp != 0xF7)
            up = cp - 32;
        else if (cp >= 0x100 && cp <= 0x17F && (cp & 1) && cp != 0x131 && cp != 0x138 &&
                 cp != 0x149)
            up = (cp >= 0x139 && cp <= 0x148) || (cp >= 0x179 && cp <= 0x17E) ? cp : cp - 1;
        else if (cp >= 0x100 && cp <= 0x17F && !(cp & 1) &&
                 ((cp >= 0x13A && cp <= 0x148) || cp >= 0x17A))
            up = cp - 1;
        else if (cp == 0x1A1 || cp == 0x1B0)
            up = cp - 1;  // ơ ư
        else if (cp >= 0x1EA0 && cp <= 0x1EF9 && (cp & 1))
            up = cp - 1;  // Vietnamese tones
        else if (cp >= 0x430 && cp <= 0x44F)
            up = cp - 32;
        else if (cp >= 0x450 && cp <= 0x45F)
            up = cp - 80;
        if (up == cp) {
            out.append(s.substr(i, len));
        } else if (up < 0x80) {
            out.push_back(static_cast<char>(up));
        } else if (up < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (up >> 6)));
            out.push_back(static_cast<char>(0x80 | (up & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xE0 | (up >> 12)));
            out.push_back(static_cast<char>(0x80 | ((up >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (up & 0x3F)));
        }
        // Steps by the length read from the source, not by the bytes written.
        i += len;
    }
    return out;
}

}  // namespace

// Empty lines are kept, because a line's position is its word index. "a\n" gives two lines, the
// second empty, and an empty content gives one empty line.
std::vector<std::string> SplitLocalizeLines(std::string_view content) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (;;) {
        size_t nl = content.find('\n', start);
        if (nl == std::string_view::npos) {
            lines.emplace_back(content.substr(start));
            break;
        }
        lines.emplace_back(content.substr(start, nl - start));
        start = nl + 1;
    }
    return lines;
}

std::string UnescapeLocalizeLine(std::string_view line) {
    if (line.find('\\') == std::string_view::npos) return std::string(line);
    std::string out;
    out.reserve(line.size());
    for (size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        // Taking the doubled backslash as a pair lets a file hold a literal backslash followed by
        // n. Any other escape, and a backslash at the very end, stays as written.
        if (c == '\\' && i + 1 < line.size() && (line[i + 1] == 'n' || line[i + 1] == '\\')) {
            out.push_back(line[i + 1] == 'n' ? '\n' : '\\');
            ++i;
        } else {
            out.push_back(c);
        }
    }
    return out;
}

// Splits first and unescapes after: a line break made from an escape must not start a new line, or
// the later indices would shift.
std::vector<std::string> LocalizeLinesOf(std::string_view content) {
    std::vector<std::string> lines = SplitLocalizeLines(content);
    for (std::string& l : lines) l = UnescapeLocalizeLine(l);
    return lines;
}

std::function<bool()>& KZ_Localization::remoteSwitch() {
    static std::function<bool()> f;
    return f;
}

const std::vector<std::string>& KZ_Localization::LanguageNames() {
    // English leads, so each name stands one place after its id in DefaultLanguageIds: Deutsch is
    // 7 here, while "de" is 6 there.
    static const std::vector<std::string> names{
        "English", "Tiếng Việt", "Français",         "Español",   "Русский", "한국어",
        "中文",    "Deutsch",    "Bahasa Indonesia", "Português", "日本語"};
    return names;
}

void KZ_Localization::Awake() {
    // The first live component becomes the instance, and only it installs the label hook; a later
    // one just loads its own table.
    if (!instance) instance = this;
    LoadIndexTable();
    if (instance == this) {
        ds::Text::onAwake() = [](ds::Text& label) {
            KZ_Localization* loc = KZ_Localization::instance;
            // A label that already has an element keeps it, so its index and settings are not
            // replaced by a lookup.
            if (!loc || !label.view() || label.view()->GetComponent<KZ_LocalizeElement>()) return;
            int index = loc->IndexOfAuthoredText(label.text());
            if (index < 0) return;
            KZ_LocalizeElement::Attach(&label, index, IsAllCaps(label.text()));
        };
    }
}

void KZ_Localization::OnDestroy() {
    // Only the owner removes the hook; otherwise the end of a second component would stop new
    // labels from being translated.
    if (instance == this) {
        instance = nullptr;
        ds::Text::onAwake() = nullptr;
    }
}

void KZ_Localization::LoadIndexTable() {
    // Cleared before loading, so after a failed load each lookup gives -1 and labels keep their
    // English.
    indexTable_.clear();
    indexByText_.clear();
    std::optional<std::string> text = ds::Resources::LoadText(std::string(kFolder) + kIndexTableId);
    if (!text) {
        ds::Log::Warn("[localization] no index table {}{}: labels stay in English", kFolder,
                      kIndexTableId);
        return;
    }
    indexTable_ = LocalizeLinesOf(*text);
    for (size_t i = 0; i < indexTable_.size(); ++i) {
        std::string key = Lower(Trimmed(indexTable_[i]));
        // Reserved lines are marked "#"; the first line of a text wins over later repeats.
        if (key.empty() || key[0] == '#') continue;
        // The value is the raw line number, counting skipped lines too, since it must point at the
        // same line of a language file. emplace leaves an existing key alone, which is how the
        // first line wins.
        indexByText_.emplace(std::move(key), static_cast<int>(i));
    }
}

int KZ_Localization::IndexOfAuthoredText(std::string_view text) const {
    // The limit is in bytes and applies before trimming; longer texts are not looked up at all.
    if (text.empty() || text.size() > 200) return -1;
    auto it = indexByText_.find(Lower(Trimmed(text)));
    return it == indexByText_.end() ? -1 : it->second;
}

int KZ_Localization::LanguageIndexForCode(std::string_view code) {
    // Two letters are enough: "pt-BR" becomes "pt" and gives 8. A code missing from the table
    // gives English.
    std::string c = Lower(std::string(code.substr(0, 2)));
    static const std::pair<const char*, int> table[] = {{"vi", 0}, {"fr", 1}, {"es", 2},
                                                        {"ru", 3}, {"ko", 4}, {"zh", 5},
                                                        {"de", 6}, {"pt", 8}, {"ja", 9}};
    for (auto& [k, v] : table)
        if (c == k) return v;
    return DEFAULT_LANGUAGE_INDEX;
}

int KZ_Localization::GetSystemLanguageIndex() {
    return LanguageIndexForCode(ds::Application::systemLanguage());
}

const std::vector<std::string>& KZ_Localization::DefaultLanguageIds() {
    static const std::vector<std::string> ids{"vn", "fr", "es", "ru", "ko",
                                              "zh", "de", "in", "pt", "jp"};
    return ids;
}

// Answers before loading as well: the loaded language if there is one, then the stored choice,
// then the system language when the remote switch is on, and English otherwise. Unlike
// LoadFirstTime it stores nothing.
int KZ_Localization::StartLanguageIndex() {
    if (instance && instance->loadedOnStart) return instance->currentLanguageIndex;
    if (KZ_GameData::HasSelectedLanguageIndex()) return KZ_GameData::selectedLanguageIndex();
    const bool remoteOn = remoteSwitch() && remoteSwitch()();
    return remoteOn ? GetSystemLanguageIndex() : DEFAULT_LANGUAGE_INDEX;
}

// Looks a text up in a language other than the loaded one. It needs no instance and reads both
// files at each call, so it suits single texts rather than whole screens.
std::optional<std::string> KZ_Localization::TextInLanguage(int languageIndex,
                                                           std::string_view english,
                                                           ds::Text* label) {
    const std::vector<std::string>& ids = instance ? instance->languageIds : DefaultLanguageIds();
    const bool known = languageIndex >= 0 && languageIndex < static_cast<int>(ids.size());
    // The font is chosen before the files are read, so both failure exits below must put the main
    // font back for the English text.
    if (label)
        label->SetFontFamily(known && languageIndex == 0 ? ds::FontFamily::Vietnamese
                                                         : ds::FontFamily::Main);
    if (!known) return std::nullopt;
    std::optional<std::string> table =
        ds::Resources::LoadText(std::string(kFolder) + kIndexTableId);
    std::optional<std::string> lang =
        ds::Resources::LoadText(std::string(kFolder) + ids[languageIndex]);
    if (!table || !lang) {
        ds::Log::Warn("[localization] language file {} missing: English", ids[languageIndex]);
        if (label) label->SetFontFamily(ds::FontFamily::Main);
        return std::nullopt;
    }
    const std::string key = Lower(Trimmed(english));
    std::vector<std::string> keys = LocalizeLinesOf(*table), lines = LocalizeLinesOf(*lang);
    // Stops at the shorter file, so a key whose translated line does not exist counts as not
    // found.
    for (size_t i = 0; i < keys.size() && i < lines.size(); ++i)
        if (Lower(Trimmed(keys[i])) == key) return lines[i];
    if (label) label->SetFontFamily(ds::FontFamily::Main);
    return std::nullopt;
}

void KZ_Localization::LoadDataOnStartGame() {
    loadedOnStart = true;
    bool remoteOn = remoteSwitch() && remoteSwitch()();
    // With the switch off, or with a language already chosen, the stored index is used; the system
    // language is taken only when the switch is on and nothing was chosen.
    if (!remoteOn || KZ_GameData::HasSelectedLanguageIndex()) {
        LoadLocalizeData();
    } else {
        LoadFirstTime();
    }
}

void KZ_Localization::LoadFirstTime() {
    // Must come before LoadLocalizeData, which takes the language from the stored value.
    KZ_GameData::SetSelectedLanguageIndex(GetSystemLanguageIndex());
    LoadLocalizeData();
}

void KZ_Localization::LoadLocalizeData() {
    int stored = KZ_GameData::selectedLanguageIndex();
    // Checked before use, because the value indexes languageIds below.
    if (stored < DEFAULT_LANGUAGE_INDEX || stored >= static_cast<int>(languageIds.size())) {
        ds::Log::Warn("[localization] stored language {} is unknown: English", stored);
        stored = DEFAULT_LANGUAGE_INDEX;
    }
    currentLanguageIndex = stored;
    // Lines of an earlier language may stay in localizeData; GetTextWithIndex checks for English
    // first and does not read them.
    if (currentLanguageIndex == DEFAULT_LANGUAGE_INDEX) return;
    std::string path = std::string(kFolder) + languageIds[currentLanguageIndex];
    std::optional<std::string> text = ds::Resources::LoadText(path);
    if (!text) {
        ds::Log::Warn("[localization] missing language file {}: texts stay in English", path);
        // Falling back here keeps the main font and stops lines of an earlier language from
        // showing under the new index.
        currentLanguageIndex = DEFAULT_LANGUAGE_INDEX;
        return;
    }
    localizeData = LocalizeLinesOf(*text);
}

// An empty result tells the caller to show its own English; it comes for English itself and for an
// index outside the loaded lines.
std::optional<std::string> KZ_Localization::GetTextWithIndex(int index) const {
    if (currentLanguageIndex == DEFAULT_LANGUAGE_INDEX) return std::nullopt;
    if (index < 0 || index >= static_cast<int>(localizeData.size())) return std::nullopt;
    return localizeData[index];
}

ds::FontFamily KZ_Localization::GetCurrentFont() const {
    return currentLanguageIndex == 0 ? vnFont : mainFont;
}

void KZ_Localization::RefreshLocalizeElement(KZ_LocalizeElement& element) {
    // The element already shows this language, so its text is not set again.
    if (element.languageId == currentLanguageIndex) return;
    if (element.wordIndex < 0) return;
    // English restores the authored text whatever the table size; a language needs the line.
    if (currentLanguageIndex != DEFAULT_LANGUAGE_INDEX &&
        element.wordIndex >= static_cast<int>(localizeData.size()))
        return;
    ds::Text* label = element.text.get();
    if (!label) return;
    // Recorded only after the checks above, so an element skipped for a missing line or label is
    // tried again at the next refresh.
    element.languageId = currentLanguageIndex;
    if (currentLanguageIndex == DEFAULT_LANGUAGE_INDEX) {
        ResetTextElementToInit(label, element.initText);
        return;
    }
    std::string line = element.args.empty()
                           ? localizeData[element.wordIndex]
                           : FormatMarks(localizeData[element.wordIndex], element.args);
    // Capitals are applied after the arguments are filled in, so the arguments are capitalised
    // too.
    label->SetText(element.SetUpperAll ? Upper(line) : line);
    label->SetFontFamily(GetCurrentFont());
}

void KZ_Localization::ResetTextElementToInit(ds::Text* text, const std::string& initText) {
    if (!text) return;
    text->SetText(initText);
    text->SetFontFamily(mainFont);
}

void KZ_Localization::RefreshAllLocalizeElement() {
    for (KZ_LocalizeElement* e : ds::Engine::Get().FindAll<KZ_LocalizeElement>())
        e->RefreshLocalize();
}

std::string Tr(int index, const std::string& fallback, ds::Text* label) {
    KZ_Localization* loc = KZ_Localization::instance;
    std::optional<std::string> line = loc ? loc->GetTextWithIndex(index) : std::nullopt;
    // The font follows the current language even when the line is missing and the fallback is
    // returned.
    if (label) label->SetFontFamily(loc ? loc->GetCurrentFont() : ds::FontFamily::Main);
    return line ? *line : fallback;
}

std::string TrText(std::string_view english, ds::Text* label) {
    KZ_Localization* loc = KZ_Localization::instance;
    int index = loc ? loc->IndexOfAuthoredText(english) : -1;
    // A text outside the table is returned unchanged, still with the current language's font on
    // the label.
    if (index < 0) {
        if (label) label->SetFontFamily(loc ? loc->GetCurrentFont() : ds::FontFamily::Main);
        return std::string(english);
    }
    std::string text = Tr(index, std::string(english), label);
    // A text written in capitals (a ribbon, a result) shows its translation in capitals too.
    return IsAllCaps(english) ? Upper(text) : text;
}

// Fills the numbered marks: "{0} of {1}" with "3" and "5" gives "3 of 5". Each argument is used
// once, so "{0} {0}" with "a" gives "a {0}", and a mark without an argument stays as written.
std::string FormatMarks(std::string pattern, const std::vector<std::string>& args) {
    // One pass, so an argument that itself holds "{1}" is never replaced again.
    std::string out;
    out.reserve(pattern.size());
    std::vector<bool> used(args.size(), false);
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '{') {
            size_t close = pattern.find('}', i);
            // Accepts one or two characters between the braces: "{12}" has close - i = 3. This
            // rules out "{}" and keeps std::stoi far from overflow.
            if (close != std::string::npos && close > i + 1 && close - i <= 3) {
                std::string_view num(pattern.data() + i + 1, close - i - 1);
                bool digits = std::all_of(num.begin(), num.end(),
                                          [](char c) { return c >= '0' && c <= '9'; });
                // Anything but digits becomes args.size(), which fails the range test below, so
                // the brace is copied as plain text.
                size_t k = digits ? static_cast<size_t>(std::stoi(std::string(num))) : args.size();
                if (k < args.size() && !used[k]) {
                    used[k] = true;
                    out += args[k];
                    // Moves to the closing brace; the loop's own step then passes it.
                    i = close;
                    continue;
                }
            }
        }
        out.push_back(pattern[i]);
    }
    return out;
}

std::string TrFormat(std::string_view english, const std::vector<std::string>& args,
                     ds::Text* label) {
    // The pattern is translated with its marks still in it, as the table is searched for that
    // form. Capitals are applied before the arguments go in, so these keep their own case.
    return FormatMarks(TrText(english, label), args);
}
