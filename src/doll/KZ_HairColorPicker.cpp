#include "doll/KZ_HairColorPicker.h"

#include <cmath>

#include "doll/ColorPickerHooks.h"
#include "doll/KZ_CharacterImage.h"

namespace {

// Colours that went through the sliders or a stored record differ from the listed ones by a
// rounding step at most.
constexpr float kSameColour = 1.0f / 512.0f;

bool SameRgb(ds::Color a, ds::Color b) {
    return std::fabs(a.r - b.r) <= kSameColour && std::fabs(a.g - b.g) <= kSameColour &&
           std::fabs(a.b - b.b) <= kSameColour;
}

}  // namespace

void KZ_HairColorPicker::OnColorTapped(int index) {
    if (index < 0 || index >= static_cast<int>(listHairColors.size())) return;
    ColorPickerHooks& hooks = ColorPickerHooks::Get();
    if (hooks.changeHairColor) hooks.changeHairColor(listHairColors[index]);
    if (hooks.setHasChangeData) hooks.setHasChangeData();
    // The tapped swatch is marked even if the doll is not there to read back.
    MarkSelected(index);
    lastHair_ = listHairColors[index];
}

void KZ_HairColorPicker::OnShowRGB() {
    if (ColorPickerHooks::Get().showHairRGB) ColorPickerHooks::Get().showHairRGB();
}

int KZ_HairColorPicker::IndexOfColor(ds::Color c) const {
    for (size_t i = 0; i < listHairColors.size(); ++i)
        if (SameRgb(listHairColors[i], c)) return static_cast<int>(i);
    return -1;
}

void KZ_HairColorPicker::RefreshSelected(ds::Color hair) {
    lastHair_ = hair;
    MarkSelected(IndexOfColor(hair));
}

void KZ_HairColorPicker::MarkSelected(int index) {
    selectedIndex_ = index;
    for (size_t i = 0; i < listSelectedMarks.size(); ++i)
        if (ds::View* mark = listSelectedMarks[i].get())
            mark->SetActive(static_cast<int>(i) == index);
}

void KZ_HairColorPicker::SyncWithDoll() {
    const auto& source = ColorPickerHooks::Get().hairImage;
    KZ_CharacterImage* doll = source ? source() : nullptr;
    if (!doll) return;
    ds::Color hair = doll->GetHairColor();
    const bool same = hair.r == lastHair_.r && hair.g == lastHair_.g && hair.b == lastHair_.b;
    if (same && listHairColors.size() == syncedCount_) return;
    syncedCount_ = listHairColors.size();
    RefreshSelected(hair);
}

void KZ_HairColorPicker::OnEnable() {
    lastHair_ = {-1, -1, -1, -1};
    MarkSelected(selectedIndex_);
    SyncWithDoll();
}

void KZ_HairColorPicker::LateUpdate() {
    // One hook call and a compare per frame: cheaper than every hair change notifying the strip.
    SyncWithDoll();
}
