// What the doll image asks of its painted-dress layer. The painting feature's component on the
// doll's "paintDress" view implements it (alongside ds::ComponentT<...>) and the doll image finds
// it through KZ_CharacterImage::paintDress; images without one simply show no painted dress.
#pragma once
#include <string>

class KZ_PaintDressLayer {
  public:
    virtual ~KZ_PaintDressLayer() = default;
    // Loads and shows the painted page at `paintImagePath` with the outline `iconImageName`;
    // shows nothing when either is empty or the file is missing.
    virtual void LoadPaintDress(const std::string& paintImagePath,
                                const std::string& iconImageName) = 0;
    // Hides the painted page and its outline.
    virtual void DisablePaintDress() = 0;
};
