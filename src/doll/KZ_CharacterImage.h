// Draws a doll from an item array: one image layer per category (their sibling order is the
// drawing order), hair layers tinted with the hair colour, arms chosen by the outcoat or dress
// picture's name and tinted with the skin colour, hand items for some coats, and the painted
// dress. Every screen that shows a doll uses it; build one with DollPrefabs::BuildCharacterImage.
//
// Rules the algorithms keep:
// - Outcoat and dress exclude each other; the item array passed in is changed to match.
// - Never-empty categories (skin, front hair, eye, eyebrow, lip) show picture 0 for -1.
// - An index at or past its category's picture count is ignored (the layer stays as it was).
// - Arms and hand items are removed with ds::Destroy, which takes effect at the end of the frame;
//   until then a removed picture still counts as attached (and is not drawn).
#pragma once
#include <string>
#include <vector>

#include "core/KZ_CharacterItemType.h"
#include "doll/KZ_ArmsUIConfigScriptable.h"
#include "doll/KZ_DecoreConfigScriptable.h"
#include "platform/core/Component.h"
#include "platform/ui/Image.h"

class KZ_CharacterImage : public ds::ComponentT<KZ_CharacterImage> {
  public:
    // ---- set in the scene ---------------------------------------------------------------------
    std::array<ds::Ref<ds::Image>, KZ_Const::CATEGORY_COUNT>
        listDecoreObjects;                                    // layer per category
    const KZ_DecoreConfigScriptable* decoreConfig = nullptr;  // owned by the content, outlives us
    const KZ_ArmsUIConfigScriptable* armsUIConfig = nullptr;
    ds::Ref<ds::View> armBottomHolder;  // arms drawn below the clothes
    ds::Ref<ds::View> armTopHolder;     // arms drawn above them
    ds::Ref<ds::View> armBehindHolder;  // items held in the hand
    ds::Ref<ds::Component> paintDress;  // a component implementing KZ_PaintDressLayer, optional
    std::vector<std::string> listSpecialWings;  // wing pictures drawn behind the back hair

    // The item array last drawn.
    KZ_ItemArray listItemId = KZ_DefaultItemIds();

    // ---- drawing ------------------------------------------------------------------------------
    // Full redraw from `items` (outcoat/dress exclusion is written back into it), then the
    // default arm if no arm is attached. Cost: 18 layer updates, a few arm views made.
    void UpdateSkinWithData(KZ_ItemArray& items);
    // Full redraw, then the hair tint: white when `hairColor`'s alpha is 0 or less.
    void UpdateSkinWithData(KZ_ItemArray& items, ds::Color hairColor);
    // Redraws layer `i` only (and the arms, hand items and exclusions it implies).
    void ChangeSpriteItem(KZ_ItemArray& items, int i);
    // Empties layer `i` (picture 0 for never-empty categories); for outcoat or dress it puts the
    // default arm back.
    void DisableItem(int i);
    // Redraw with the default doll and white hair.
    void ResetCharacter();

    // ---- hair ---------------------------------------------------------------------------------
    // Tints the front-hair and back-hair layers.
    void ChangeHairColor(ds::Color color);
    // The front-hair layer's tint.
    ds::Color GetHairColor() const;

    // ---- arms and hand items ------------------------------------------------------------------
    // Removes every arm and attaches the default arm (listArmsBottom[0]) tinted for `skinIndex`.
    void ShowDefaultArm(int skinIndex);
    // Removes every picture under both arm holders.
    void HideArm();
    // Removes every arm, then attaches the arm named `armName` (last match of the bottom list,
    // else of the top list, else nothing) tinted for `skinIndex`.
    void GenerateArm(int skinIndex, const std::string& armName);
    // Tints every image inside `arm` except those named "NotArm" with skin `skinIndex`'s colour.
    void ChangeArmColor(int skinIndex, ds::View* arm);
    // Re-tints the first arm under each holder (the doll maker calls it when the skin changes).
    void RefreshColorCurrentArm(int skinIndex);
    // Removes the hand items and attaches every hand item named `armName`.
    void GenerateHandItem(const std::string& armName);
    // Removes every hand item.
    void HideHandItem();

    // ---- painted dress ------------------------------------------------------------------------
    // Forwards to the painted-dress layer when there is one.
    void LoadPaintDress(const std::string& paintImagePath, const std::string& iconName);
    void DisablePaintDress();

  private:
    ds::View* Layer(int i) const;
    void ShowPicture(int i, const std::string& sprite);
    void HideLayer(int i);
    // Builds an arm picture (a view named like the entry, one child image per part) under
    // `holder`; returns it.
    ds::View* Attach(ds::View* holder, const KZ_ArmsUIConfigScriptable::ArmPicture& arm);
    static void RemoveChildren(ds::View* holder);
    static ds::View* FirstLiveChild(ds::View* holder);
};
