/*
 * Builds the language popup as a registered prefab and carries a tap on a pill through to the
 * stored choice. The pill's listener hands its entry number to OnLanguageSelected, which stores
 * the language, has the localisation load its lines, reapplies them to the labels, moves the mark
 * and hides the popup. Entry numbers run one ahead of stored language indices, so every crossing
 * between the two shifts by one.
 */
#include "ui/localization/KZ_PopupLanguages.h"

#include "core/KZ_GameData.h"
#include "platform/core/View.h"
#include "platform/scene/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "services/KZ_AnalyticsEventManager.h"
#include "ui/localization/KZ_Localization.h"
#include "ui/popup/KZ_MainPopupController.h"
#include "ui/popup/KZ_PopupAnimation.h"
#include "ui/popup/KZ_PopupCache.h"
#include "ui/popup/PopupKit.h"

// RegisterPrefab reads LanguageNames() at the same positions, so both lists must keep the same
// order and this one must not be longer.
const std::vector<std::string>& KZ_PopupLanguages::EntryNames() {
    static const std::vector<std::string> names{"English",    "Vietnamese", "French",  "Spanish",
                                                "Russian",    "Korean",     "Chinese", "German",
                                                "Indonesian", "Portuguese", "Japanese"};
    return names;
}

void KZ_PopupLanguages::OnEnable() {
    // The template is built with every mark off, so the chosen one has to be set each time the
    // popup shows.
    RefreshSelected();
    KZ_AnalyticsEventManager{}.LogEvent("popup_language_show");
}

void KZ_PopupLanguages::RefreshSelected() {
    // A stored -1 gives entry 0, English; a stored 3 gives entry 4, Russian.
    int chosen = KZ_GameData::selectedLanguageIndex() + 1;
    for (size_t i = 0; i < languageImages.size(); ++i)
        if (ds::Image* img = languageImages[i].get())
            img->SetSprite(static_cast<int>(i) == chosen ? selectedImage : deselectImage);
}

void KZ_PopupLanguages::RefreshAllLocalizeElement() {
    if (KZ_Localization* loc = KZ_Localization::instance) loc->RefreshAllLocalizeElement();
}

void KZ_PopupLanguages::OnLanguageSelected(int index) {
    // Must come before LoadLocalizeData, which takes no argument and loads whatever language is
    // stored.
    KZ_GameData::SetSelectedLanguageIndex(index - 1);
    if (KZ_Localization* loc = KZ_Localization::instance) loc->LoadLocalizeData();
    RefreshAllLocalizeElement();
    RefreshSelected();
    if (auto* anim = view()->GetComponent<KZ_PopupAnimation>()) anim->OnHide();
    if (index >= 0 && index < static_cast<int>(languageImages.size()))
        if (ds::Image* img = languageImages[index].get())
            KZ_AnalyticsEventManager{}.LogEvent("popup_language_selected", "language",
                                                img->view()->name());
}

void KZ_PopupLanguages::RegisterPrefab() {
    std::string path = std::string(KZ_PopupCache::kFolder) + KZ_MainPopupController::kLanguages;
    ds::Resources::RegisterPrefab(path, [] {
        auto root = std::make_unique<ds::View>(KZ_MainPopupController::kLanguages);
        PopupKit::PopupViews p =
            PopupKit::BuildPopup(root.get(), {.title = "LANGUAGE", .panelSize = {920, 1340}});
        auto* c = root->AddComponent<KZ_PopupLanguages>();
        ds::Ref<KZ_PopupLanguages> self = c;
        const auto& names = EntryNames();
        const auto& shown = KZ_Localization::LanguageNames();
        // Two columns of pills; each name is written in its own language.
        for (size_t i = 0; i < names.size(); ++i) {
            int col = static_cast<int>(i % 2), row = static_cast<int>(i / 2);
            ds::Image* pill = PopupKit::BuildImage(p.body, "Language" + std::to_string(i),
                                                   "ui/tab_pill", ds::Color::Hex(0xF3ECFF));
            // Rows are 172 apart for pills 140 high, leaving a gap of 32. Entry 5 falls in column
            // 1, row 2: x = 205, y = -70 - 344 = -414.
            pill->view()->Place({0.5f, 1}, {col == 0 ? -205.0f : 205.0f, -70.0f - row * 172.0f},
                                {390, 140});
            // The view's name is what OnLanguageSelected logs, so the analytics value stays
            // English although the label doesn't.
            ds::Image* mark = PopupKit::BuildImage(pill->view(), names[i], "ui/radio_off");
            mark->view()->Place({0, 0.5f}, {56, 0}, {68, 68});
            ds::Text* label =
                PopupKit::BuildText(pill->view(), "Name", shown[i], 38, ds::FontStyle::Bold);
            label->SetAlignment(ds::TextAnchor::MiddleLeft);
            label->SetBestFit(true, 22);
            label->SetWrap(false);
            if (i == 1) label->SetFontFamily(ds::FontFamily::Vietnamese);
            label->view()->Place({0, 0.5f}, {140, 0}, {232, 100});  // clear of the mark
            auto* b = pill->view()->AddComponent<ds::Button>();
            // A copy per pill, captured by value, so each listener keeps its own entry number
            // after the loop ends.
            int index = static_cast<int>(i);
            b->onClick.AddListener([self, index] {
                if (self) self->OnLanguageSelected(index);
            });
            // Pushed in loop order: a mark's position is its entry number, which RefreshSelected
            // and OnLanguageSelected rely on.
            c->languageImages.push_back(mark);
        }
        return root;
    });
}
