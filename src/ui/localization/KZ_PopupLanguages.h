// The language popup, opened from the settings: one button per language (English first, then
// the ten translations), the chosen one marked. Choosing one stores it, loads its texts, refreshes
// every localised label of the loaded scenes and closes the popup.
#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/Image.h"

class KZ_PopupLanguages : public ds::ComponentT<KZ_PopupLanguages> {
  public:
    std::string selectedImage = "ui/radio_on", deselectImage = "ui/radio_off";
    // Entry 0 is English (-1), entry i language i - 1; each image's view is named after it.
    std::vector<ds::Ref<ds::Image>> languageImages;

    void OnLanguageSelected(int index);
    void RefreshSelected();
    void RefreshAllLocalizeElement();

    // English names of the entries (the image views' names and the analytics value).
    static const std::vector<std::string>& EntryNames();
    // Registers the template "Popups/PopupLanguages".
    static void RegisterPrefab();

    void OnEnable() override;
};
