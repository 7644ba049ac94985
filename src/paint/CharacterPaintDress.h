// The painted dress on a doll image: a painted page shown as the doll's dress, cut to the
// design's shape, with the design's outline on top, placed and armed for that design.
//
// Lives on the doll image's "PaintDress" view; "PaintOutline" (child 1 of the same parent) shows
// the outline, and the parent (the dress holder) takes the design's placement. A page path is
// accepted only inside the data folder's Saves/; anything else, a missing file or one that does
// not decode hides the painted dress with one console line. Decoded dresses are kept per file and
// reused while the file is unchanged, so a list of dolls wearing the same page decodes it once and
// a repainted page shows on every doll that wears it.
#pragma once
#include <memory>
#include <string>

#include "doll/KZ_PaintDressLayer.h"
#include "platform/core/Component.h"
#include "platform/ui/Image.h"

class KZ_CharacterImage;
struct PaintDressUpDataScriptable;
struct DressUpData;

class CharacterPaintDress : public ds::ComponentT<CharacterPaintDress>, public KZ_PaintDressLayer {
  public:
    static constexpr const char* resourceIconImagePath = "PaintDressOutline/";
    static constexpr float paintScale = 0.4296875f;  // 1024 page pixels drawn 440 units wide

    ds::Ref<KZ_CharacterImage> characterImage;
    const PaintDressUpDataScriptable* paintDressUpData = nullptr;  // null: the content's list
    ds::Ref<ds::Image> paintImage, paintOutline;
    std::string paintImagePath, iconImageName;

    void Awake() override;
    void LoadPaintDress(const std::string& _paintImagePath,
                        const std::string& _iconImageName) override;
    void DisablePaintDress() override;
    void ExecuteLoadPaintImage();
    void ApplyTransformData();
    const DressUpData* GetTransformData() const;
    std::string GetIconPath() const { return resourceIconImagePath + iconImageName; }

    // The doll's drawn width over the 1024 units of its pictures.
    float DollScale() const;
    // Forgets the decoded dresses (tests).
    static void ClearCache();
    // Puts a CharacterPaintDress on a doll image's "paintDress" holder (the doll prefab calls it
    // for every doll it builds once the painting feature is registered).
    static void Attach(ds::View* holder, KZ_CharacterImage* image);
};
