// Builds the naming popup in the game's look: a standard popup titled "NAME YOUR DOLL" with a
// rounded input (placeholder, the "n/12" length), the status line under it in the alert colour
// and a hot-pink save button that calls StartSaving. Sizes are canvas units.
#pragma once
#include <string>

namespace ds {
class View;
}
class KZ_SaveCharacterPreview;

class SaveCharacterPreviewViews {
  public:
    // Template path registered by RegisterPrefabs (popupFileName "PopupSaveCharacter").
    static constexpr const char* kPrefab = "Popups/PopupSaveCharacter";
    // Code points the input takes: past the 12-unit rule, so the 13th character is typed and
    // the status line explains, yet a long paste stays on one line.
    static constexpr int kInputCodePointLimit = 16;

    // The popup as an inactive root `name` under `parent`; activate it to show.
    static KZ_SaveCharacterPreview* Build(ds::View* parent,
                                          const std::string& name = "PopupSaveCharacter");
    // Registers kPrefab with ds::Resources.
    static void RegisterPrefabs();
};
