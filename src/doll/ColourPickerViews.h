// Builds the views of the two colour pickers in the game's look: the hair colour strip (round
// swatches with a white ring, the chosen one ringed in hot pink with a tick, the palette button
// that opens the RGB popup) and the RGB popup (a standard popup with the preview, three channel
// rows and a hot-pink confirm button). Sizes are canvas units; move or resize after building.
#pragma once
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace ds {
class View;
}
class KZ_HairColorPicker;
class KZ_PanelRGB;

class ColourPickerViews {
  public:
    // Template path of the RGB popup registered by RegisterPrefabs (for a KZ_PopupCache holder
    // with popupFileName "PopupRGB").
    static constexpr const char* kPanelRGBPrefab = "Popups/PopupRGB";

    struct StripOptions {
        // A column (beside the doll) or a row.
        bool vertical = true;
        // Length along the strip; the swatches scroll inside it.
        float length = 1120;
        // Touch size of a swatch (the drawn circle is a little smaller).
        float swatch = 120;
    };

    // A strip under `parent` with one swatch per colour (swatch i calls OnColorTapped(i)) after
    // the palette button (OnShowRGB). The view is named "HairColorPicker", centred in `parent`.
    static KZ_HairColorPicker* BuildHairColorStrip(ds::View* parent,
                                                   const std::vector<ds::Color>& colours,
                                                   const StripOptions& options);
    static KZ_HairColorPicker* BuildHairColorStrip(ds::View* parent,
                                                   const std::vector<ds::Color>& colours);

    // The RGB popup as an inactive popup root `name` under `parent` (activate it to show). Its
    // confirm button calls OnYesTapped; the close button hides it.
    static KZ_PanelRGB* BuildPanelRGB(ds::View* parent, const std::string& name = "PopupRGB");

    // Registers kPanelRGBPrefab with ds::Resources.
    static void RegisterPrefabs();
};
