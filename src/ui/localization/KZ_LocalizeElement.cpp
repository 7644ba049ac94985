#include "ui/localization/KZ_LocalizeElement.h"

#include "platform/core/View.h"
#include "ui/localization/KZ_Localization.h"

KZ_LocalizeElement* KZ_LocalizeElement::Attach(ds::Text* label, int wordIndex, bool upper) {
    if (!label || !label->view()) return nullptr;
    if (auto* e = label->view()->GetComponent<KZ_LocalizeElement>()) return e;
    // The fields go in through the constructor: AddComponent wakes it at once on an active view.
    return label->view()->AddComponent<KZ_LocalizeElement>(wordIndex, upper);
}

void KZ_LocalizeElement::Awake() {
    ds::Text* label = view()->GetComponent<ds::Text>();
    text = label;
    if (label && initText.empty()) initText = label->text();
}

void KZ_LocalizeElement::RefreshLocalize() {
    if (KZ_Localization* loc = KZ_Localization::instance) loc->RefreshLocalizeElement(*this);
}

void KZ_LocalizeElement::SetPattern(ds::Text* label, const std::string& english,
                                    std::vector<std::string> args) {
    if (!label || !label->view()) return;
    std::string shown = FormatMarks(english, args);
    KZ_Localization* loc = KZ_Localization::instance;
    int index = loc ? loc->IndexOfAuthoredText(english) : -1;
    KZ_LocalizeElement* e = label->view()->GetComponent<KZ_LocalizeElement>();
    if (index < 0) {
        if (e) e->wordIndex = -1;  // no longer follows a line
        label->SetText(shown);
        return;
    }
    label->SetText(shown);
    if (!e) e = label->view()->AddComponent<KZ_LocalizeElement>(index, false);
    e->text = label;
    e->wordIndex = index;
    e->initText = shown;
    e->args = std::move(args);
    e->languageId = KZ_Localization::DEFAULT_LANGUAGE_INDEX;
    e->RefreshLocalize();
    // Already English: RefreshLocalize stopped at the equal language, the text is right.
}
