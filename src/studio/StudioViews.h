// What other screens need to show a saved picture the way the studio draws it (the gallery's
// cells and its preview): the background rules, the checks a stored item must pass, and a
// builder of the whole picture as plain, touch-free views.
//
//   ds::View* picture = StudioViews::BuildPicture(cell, record, 1.0f / 3);  // a third of size
//
// Pictures are laid out on the studio's canvas: 1080 units wide and as tall as the screen's
// canvas (1920 on a 9:16 phone), items placed from its centre. Cost of BuildPicture: a view per
// sticker or bubble (two with text) and a doll image (about 25 views) per doll.
#pragma once
#include <string>
#include <string_view>

#include "core/ImageDecoreData.h"
#include "platform/core/Math.h"

namespace ds {
class Image;
class View;
}  // namespace ds
struct KZ_CharacterDecoreData;
struct KZ_ImageDecoreConfigScriptable;
class KZ_CharacterImage;

class StudioViews {
  public:
    // Tiling factors: ordinary backgrounds, the stretched ones (and the plain background 0),
    // the big-motif special ones.
    static constexpr float normalBackgroundPixelPerUnit = 1.0f;
    static constexpr float defaultBackgroundPixelPerUnit = 1.25f;
    static constexpr float specialBackgroundPixelPerUnit = 0.46f;
    // Where a placed doll's picture sits in its item, and its size and scale there.
    static constexpr float kDollWidth = 440, kDollHeight = 880;
    static constexpr float kDollOffsetY = -100, kDollScale = 0.9f;
    // The transparent rectangle of a placed doll's item.
    static constexpr float kDollItemSize = 1024;
    // Text of a speech bubble: Quicksand Bold at this size, inside the bubble's middle.
    static constexpr int kBubbleFontSize = 40;
    // Scales and positions a stored item may have; anything beyond is dropped on load.
    static constexpr float kMaxStoredScale = 20, kMaxStoredPosition = 20000;

    // Background 0 and stretched-list names: 1.25; special-list names: 0.46; others: 1.0. An
    // id outside the list counts as 0.
    static float GetBackgroundPixelPerUnit(const KZ_ImageDecoreConfigScriptable& config, int id);
    // Whether a sprite's own name is on the stretched list.
    static bool IsStretchedName(const KZ_ImageDecoreConfigScriptable& config,
                                std::string_view sprite);
    // Draws background `id` on `image`: its sprite, stretched (factor 1.25) or tiled with the
    // factor × `tileFactorScale` as pixels-per-unit multiplier; background 0 takes `bgColor`,
    // others are white. An unknown id draws background 0.
    static void ApplyBackground(ds::Image* image, int id, ds::Color bgColor,
                                float tileFactorScale = 1);

    // Why a stored item cannot be shown ("unknown sticker 7", "deleted doll 3", "absurd
    // scale"...), or empty when it can. Dolls are looked up in the user data manager's dolls.
    static std::string CheckItem(const ImageDecoreItemData& item);
    // Sets a placed item's pose from its record: position, scale (mirror sign kept), rotation.
    static void ApplyPose(ds::View* item, const ImageDecoreItemData& data);

    // The saved doll drawn as the studio places it: a kDollWidth × kDollHeight doll image named
    // "Doll" under `parent`, dressed from the record (items, hair colour, painted dress), taking
    // no touches. Null when the doll content is missing.
    static KZ_CharacterImage* BuildDoll(ds::View* parent, const KZ_CharacterDecoreData& doll);

    // The picture `data` as a view "Picture" under `parent`: `canvasSize` (default: the
    // studio's canvas on this screen), centred in the parent and scaled by `scale`, holding
    // "Background" and "DecoreView" with the items back to front. Items that fail CheckItem
    // are left out (one console line for the picture). Nothing in it takes touches.
    static ds::View* BuildPicture(ds::View* parent, const ImageDecoreData& data, float scale,
                                  ds::Vec2 canvasSize = {0, 0});
    // The studio's canvas size on this screen: 1080 × (1080 × screen height / width).
    static ds::Vec2 CanvasSize();
    // The scale at which the studio's canvas covers a `frame` (a gallery cell, the preview)
    // without a band: the larger of the two sides' ratios, the other side cropped evenly.
    static float CoverScale(ds::Vec2 frame);
    // The height of a frame `width` wide with the canvas's shape, at most `maxHeight`: a frame
    // built for a tall phone fits a short canvas (a tablet's) without bands.
    static float FrameHeight(float width, float maxHeight);
};
