/*
 * Turns an item array into visible layers. A full redraw walks the categories in index order,
 * sending -1 to DisableItem and other values to ChangeSpriteItem. The name of an outcoat or dress
 * picture then picks the arm, and an outcoat's name also picks the hand items. listItemId is
 * shared state: DisableItem takes the skin index from it, so both drawing methods copy the array
 * into it before they draw. Pictures replaced during a frame can remain children of their holder,
 * so code that counts or searches a holder has to allow for them.
 */
#include "doll/KZ_CharacterImage.h"

#include <algorithm>

#include "doll/KZ_PaintDressLayer.h"
#include "platform/core/Engine.h"

namespace {
constexpr int kOutcoat = static_cast<int>(KZ_CharacterItemType::outcoat);
constexpr int kDress = static_cast<int>(KZ_CharacterItemType::dress);
constexpr int kWing = static_cast<int>(KZ_CharacterItemType::wing);
constexpr int kBackHair = static_cast<int>(KZ_CharacterItemType::backhair);
constexpr int kFrontHair = static_cast<int>(KZ_CharacterItemType::fronthair);
constexpr int kSkin = static_cast<int>(KZ_CharacterItemType::skin);

ds::View* MakePicture(ds::View* parent, const std::string& name, const std::string& sprite) {
    ds::View* v = parent->CreateChild(name);
    v->StretchToParent();
    auto* img = v->AddComponent<ds::Image>();
    // Arm parts and hand items cover the whole parent, so with raycasts on they would catch
    // touches meant for views beneath them.
    img->SetRaycastTarget(false);
    img->SetSprite(sprite);
    return v;
}
}  // namespace

ds::View* KZ_CharacterImage::Layer(int i) const {
    if (i < 0 || i >= KZ_Const::CATEGORY_COUNT) return nullptr;
    ds::Image* img = listDecoreObjects[i].get();
    return img ? img->view() : nullptr;
}

// Does no range check of its own: both callers, ChangeSpriteItem and DisableItem, have checked `i`
// first. The view is activated again because HideLayer may have switched it off.
void KZ_CharacterImage::ShowPicture(int i, const std::string& sprite) {
    ds::Image* img = listDecoreObjects[i].get();
    if (!img) return;
    img->SetSprite(sprite);
    img->view()->SetActive(true);
}

void KZ_CharacterImage::HideLayer(int i) {
    if (ds::View* v = Layer(i)) v->SetActive(false);
}

void KZ_CharacterImage::UpdateSkinWithData(KZ_ItemArray& items) {
    // Must come before the loop: DisableItem tints the default arm with listItemId[kSkin], and a
    // stale array would give it the previous doll's skin.
    listItemId = items;
    HideHandItem();
    for (int i = 0; i < KZ_Const::CATEGORY_COUNT; ++i) {
        // The outcoat just drawn has taken the dress off; drawing the dress now would undo that.
        if (i == kDress && Layer(kOutcoat) && Layer(kOutcoat)->activeSelf()) continue;
        if (items[i] == -1)
            DisableItem(i);
        else
            ChangeSpriteItem(items, i);
    }
    listItemId = items;
    // Arms removed during this redraw are still children until the frame ends, so a doll that
    // had arms keeps the ones just attached and only a bare doll gets the default arm here.
    bool bottom = armBottomHolder && armBottomHolder->childCount() > 0;
    bool top = armTopHolder && armTopHolder->childCount() > 0;
    if (!bottom && !top) ShowDefaultArm(items[kSkin]);
}

void KZ_CharacterImage::UpdateSkinWithData(KZ_ItemArray& items, ds::Color hairColor) {
    UpdateSkinWithData(items);
    ChangeHairColor(hairColor.a <= 0 ? ds::Color::White() : hairColor);
}

void KZ_CharacterImage::ChangeSpriteItem(KZ_ItemArray& items, int i) {
    listItemId = items;
    if (i < 0 || i >= KZ_Const::CATEGORY_COUNT || !decoreConfig) return;
    if (i >= static_cast<int>(decoreConfig->listDecoreSprites.size())) return;
    if (items[i] >= decoreConfig->ItemCount(i)) return;  // unknown item: the layer stays as it was
    if (items[i] < 0) {
        DisableItem(i);
        HideHandItem();
        return;
    }
    // The dereference relies on the checks above, which leave 0 <= items[i] < ItemCount(i). With 5
    // pictures, index 4 is drawn, 5 has already returned and -1 has gone to DisableItem.
    const std::string& sprite = *decoreConfig->SpriteName(i, items[i]);
    ShowPicture(i, sprite);
    std::string name(KZ_DecoreConfigScriptable::PictureName(sprite));
    if (i == kOutcoat) {
        // Written into the caller's array, so a screen that passes its own selection has the dress
        // deselected there too.
        items[kDress] = -1;
        GenerateArm(items[kSkin], name);
        // Hides the layer directly because DisableItem would also put the default arm back,
        // replacing the arm just generated for this coat.
        HideLayer(kDress);
        GenerateHandItem(name);
    } else if (i == kDress) {
        items[kOutcoat] = -1;
        GenerateArm(items[kSkin], name);
        HideLayer(kOutcoat);
        // What the hand held belonged to the coat that just came off.
        HideHandItem();
    } else if (i == kWing) {
        bool special = std::find(listSpecialWings.begin(), listSpecialWings.end(), name) !=
                       listSpecialWings.end();
        // The first sibling is drawn first, so it ends up at the very back. A special wing goes
        // there itself; for any other wing the back hair goes there, which leaves the wing in
        // front of it.
        if (ds::View* v = Layer(special ? kWing : kBackHair)) v->SetAsFirstSibling();
    }
    listItemId = items;
}

void KZ_CharacterImage::DisableItem(int i) {
    if (i < 0 || i >= KZ_Const::CATEGORY_COUNT) return;
    if (KZ_IsNotAllowNone(i)) {
        const std::string* first = decoreConfig ? decoreConfig->SpriteName(i, 0) : nullptr;
        // listItemId keeps its -1 here; only the drawn layer falls back to picture 0. Without a
        // config the layer is left as it is.
        if (first) ShowPicture(i, *first);
    } else {
        HideLayer(i);
    }
    if (i == kOutcoat || i == kDress) ShowDefaultArm(listItemId[kSkin]);
}

void KZ_CharacterImage::ResetCharacter() {
    KZ_ItemArray items = KZ_DefaultItemIds();
    UpdateSkinWithData(items, ds::Color::White());
}

void KZ_CharacterImage::ChangeHairColor(ds::Color color) {
    for (int i : {kFrontHair, kBackHair})
        if (ds::Image* img = listDecoreObjects[i].get()) img->SetColor(color);
}

ds::Color KZ_CharacterImage::GetHairColor() const {
    ds::Image* img = listDecoreObjects[kFrontHair].get();
    return img ? img->color() : ds::Color::White();
}

// ---- arms -----------------------------------------------------------------------------------

void KZ_CharacterImage::RemoveChildren(ds::View* holder) {
    if (!holder) return;
    if (!ds::Engine::Exists()) {
        // Nothing runs frames: let the pictures go now.
        while (holder->childCount() > 0) holder->child(0)->Detach();
        return;
    }
    // ds::Destroy leaves the child in the list for now, so a rising index reaches each one. Detach
    // above shrinks the list at once, which is why that loop keeps taking child 0.
    for (size_t k = 0; k < holder->childCount(); ++k) ds::Destroy(holder->child(k));
}

// After an arm is swapped within a frame the holder can contain the old arm, marked for
// destruction, followed by the new one. Skipping marked children makes a skin change tint the new
// arm.
ds::View* KZ_CharacterImage::FirstLiveChild(ds::View* holder) {
    if (!holder) return nullptr;
    for (size_t k = 0; k < holder->childCount(); ++k)
        if (!holder->child(k)->pendingDestroy()) return holder->child(k);
    return nullptr;
}

ds::View* KZ_CharacterImage::Attach(ds::View* holder,
                                    const KZ_ArmsUIConfigScriptable::ArmPicture& arm) {
    ds::View* v = holder->CreateChild(arm.name);
    v->StretchToParent();
    for (const auto& part : arm.parts) MakePicture(v, part.imageName, part.sprite);
    return v;
}

void KZ_CharacterImage::HideArm() {
    RemoveChildren(armBottomHolder.get());
    RemoveChildren(armTopHolder.get());
}

void KZ_CharacterImage::ShowDefaultArm(int skinIndex) {
    HideArm();
    // The old arms are already gone at this point, so a missing config, list or holder leaves the
    // doll without an arm.
    if (!armsUIConfig || armsUIConfig->listArmsBottom.empty() || !armBottomHolder) return;
    ChangeArmColor(skinIndex, Attach(armBottomHolder.get(), armsUIConfig->listArmsBottom[0]));
}

void KZ_CharacterImage::GenerateArm(int skinIndex, const std::string& armName) {
    HideArm();
    if (!armsUIConfig) return;
    ds::View* attached = nullptr;
    // The top list is searched only when the bottom list has no match, so a name present in both
    // attaches the bottom arm. With no match `attached` stays null and the tinting call returns at
    // once.
    if (const auto* a =
            KZ_ArmsUIConfigScriptable::FindLast(armsUIConfig->listArmsBottom, armName)) {
        if (armBottomHolder) attached = Attach(armBottomHolder.get(), *a);
    } else if (const auto* t =
                   KZ_ArmsUIConfigScriptable::FindLast(armsUIConfig->listArmsTop, armName)) {
        if (armTopHolder) attached = Attach(armTopHolder.get(), *t);
    }
    ChangeArmColor(skinIndex, attached);
}

void KZ_CharacterImage::ChangeArmColor(int skinIndex, ds::View* arm) {
    if (!arm) return;
    ds::Color skin = armsUIConfig ? armsUIConfig->SkinColor(skinIndex) : ds::Color::White();
    for (ds::Image* img : arm->GetComponentsInChildren<ds::Image>(true))
        if (img->view()->name() != "NotArm") img->SetColor(skin);
}

void KZ_CharacterImage::RefreshColorCurrentArm(int skinIndex) {
    ChangeArmColor(skinIndex, FirstLiveChild(armBottomHolder.get()));
    ChangeArmColor(skinIndex, FirstLiveChild(armTopHolder.get()));
}

void KZ_CharacterImage::GenerateHandItem(const std::string& armName) {
    if (!armBehindHolder) return;
    HideHandItem();
    if (!armsUIConfig) return;
    for (const auto& h : armsUIConfig->listHandItems)
        if (h.name == armName) MakePicture(armBehindHolder.get(), h.name, h.sprite);
}

void KZ_CharacterImage::HideHandItem() {
    RemoveChildren(armBehindHolder.get());
}

// ---- painted dress --------------------------------------------------------------------------

void KZ_CharacterImage::LoadPaintDress(const std::string& paintImagePath,
                                       const std::string& iconName) {
    // paintDress is held as a plain component, so the cast gives null both when it is unset and
    // when it is some other component; the call is then dropped.
    if (auto* layer = dynamic_cast<KZ_PaintDressLayer*>(paintDress.get()))
        layer->LoadPaintDress(paintImagePath, iconName);
}

void KZ_CharacterImage::DisablePaintDress() {
    if (auto* layer = dynamic_cast<KZ_PaintDressLayer*>(paintDress.get()))
        layer->DisablePaintDress();
}
