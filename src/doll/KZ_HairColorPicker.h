// The strip of ready-made hair colours on the hair tabs of the doll maker. Each colour button
// calls OnColorTapped with its index; the palette button opens the RGB popup. The swatch whose
// colour the doll's hair has carries the selected mark, kept in step with the doll (undo, the RGB
// popup, a loaded doll) while the strip is shown. Reaches the doll maker through
// ColorPickerHooks.
#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class KZ_HairColorPicker : public ds::ComponentT<KZ_HairColorPicker> {
  public:
    // ---- set in the scene ---------------------------------------------------------------------
    // The ready-made hair colours, in button order.
    std::vector<ds::Color> listHairColors;
    // The selected mark of each colour button, in the same order (optional).
    std::vector<ds::Ref<ds::View>> listSelectedMarks;

    // Index of the marked colour, -1 when the hair has none of them.
    int selectedIndex() const { return selectedIndex_; }

    // Applies colour `index` to the doll (an undo step) and marks the doll as changed; an index
    // outside the list changes nothing.
    void OnColorTapped(int index);
    // Opens the doll maker's RGB popup.
    void OnShowRGB();
    // Marks the colour equal to `hair` (to 1/512 per channel), or none.
    void RefreshSelected(ds::Color hair);
    // The index of the colour equal to `c`, -1 when none is.
    int IndexOfColor(ds::Color c) const;

    void OnEnable() override;
    void LateUpdate() override;

  private:
    void MarkSelected(int index);
    void SyncWithDoll();

    int selectedIndex_ = -1;
    // The doll's hair and the number of colours the marks were last set for.
    ds::Color lastHair_{-1, -1, -1, -1};
    size_t syncedCount_ = 0;
};
