// What the colour pickers ask of the screen they are on. The doll maker (and the battle) fill the
// hair entries while they live, the photo studio the background ones, the painting screen the
// brush one; each clears its entries when it goes away. An empty entry is skipped.
#pragma once
#include <functional>

#include "platform/core/Math.h"

class KZ_CharacterImage;

struct ColorPickerHooks {
    // ---- hair (doll maker, battle) ------------------------------------------------------------
    // Tints the doll's hair and pushes an undo entry (the doll maker's ChangeHairColor).
    std::function<void(ds::Color)> changeHairColor;
    // Marks the doll as changed (the doll maker's hasChangeData).
    std::function<void()> setHasChangeData;
    // The doll whose hair is being coloured: the preview copies its hair pictures and tint.
    std::function<KZ_CharacterImage*()> hairImage;
    // Opens the RGB popup for the hair (the doll maker's objPopupHairColor).
    std::function<void()> showHairRGB;

    // ---- background (photo studio) and brush (painting) ---------------------------------------
    // The selected picture's background colour, the starting colour of both.
    std::function<ds::Color()> selectedPictureBackground;
    // The photo studio's ChangeBackgroundColor.
    std::function<void(ds::Color)> changeBackgroundColor;
    // The painting screen's ChangeBrushColor.
    std::function<void(ds::Color)> changeBrushColor;

    // The hooks, shared by the whole game.
    static ColorPickerHooks& Get();
    // Empties every entry (tests, scene teardown).
    static void Reset();
};
