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
