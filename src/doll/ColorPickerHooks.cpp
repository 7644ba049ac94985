/*
 * Holds the one shared hook set; Reset empties it in place, so references from Get stay valid.
 */
#include "doll/ColorPickerHooks.h"

ColorPickerHooks& ColorPickerHooks::Get() {
    static ColorPickerHooks hooks;
    return hooks;
}

void ColorPickerHooks::Reset() {
    Get() = ColorPickerHooks{};
}
