/*
 * Runs an editing session on one studio picture, from finding its record to saving it and leaving
 * the scene. Awake publishes the instance and fills the hooks through which the user data manager,
 * the colour picker and the naming popup reach the studio; OnDestroy takes the studio's own hooks
 * back. Start picks or creates the record, makes it the selected photo, then rebuilds the views
 * from it. From then on the placed views hold the truth, and a save reads them back through the
 * hooks. hasChangeData links the flows: edits raise it, SaveData lowers it, and the back and
 * gallery buttons ask about saving while it is set.
 */
#include "studio/KZ_ImageDecoreManager.h"

#include <algorithm>
#include <cmath>

#include "core/KZ_GameData.h"
#include "core/KZ_SceneType.h"
#include "core/KZ_ServiceHub.h"
#include "core/KZ_UserDataHub.h"
#include "core/KZ_Utilities.h"
#include "doll/ColorPickerHooks.h"
#include "doll/DollMakerServices.h"
#include "doll/KZ_CharacterImage.h"
#include "doll/KZ_DecoreControllerBase.h"
#include "doll/KZ_SaveCharacterPreview.h"
#include "platform/input/Input.h"
#include "platform/input/Utf8.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "services/ads/KZ_AdsControllerBase.h"
#include "studio/KZ_ImageDecoreConfigScriptable.h"
#include "studio/KZ_ItemImageDecore.h"
#include "studio/KZ_ScrollCharacters.h"
#include "studio/KZ_ShareScreenshotController.h"
#include "studio/StudioEntry.h"
#include "studio/StudioViews.h"
#include "ui/KZ_SoundManager.h"
#include "ui/helpers/KZ_TapFz.h"
#include "ui/popup/KZ_MainPopupController.h"
#include "ui/popup/KZ_PopupAnimation.h"
#include "ui/popup/KZ_PopupCache.h"

KZ_ImageDecoreManager* KZ_ImageDecoreManager::instance = nullptr;

namespace {

KZ_UserDataHub* Data() {
    return KZ_UserDataHub::instance;
}

// Degrees of right-drag per screen pixel on the desktop.
constexpr float kRightDragDegreesPerPixel = 0.5f;

}  // namespace

// ---- lifecycle -------------------------------------------------------------------------------

void KZ_ImageDecoreManager::Awake() {
    // Set in Awake, before any Start of this component, because IsSpecialBackground and other
    // outside callers go through this pointer.
    instance = this;
    // A config assigned in the scene wins; the shared one is just the fallback.
    if (!imageDecoreConfig) imageDecoreConfig = KZ_ImageDecoreConfigScriptable::Get();
    FillHooks();
}

void KZ_ImageDecoreManager::OnDestroy() {
    // A newer studio may already have taken the pointer, and that one must stay.
    if (instance == this) instance = nullptr;
    ClearHooks();
}

void KZ_ImageDecoreManager::FillHooks() {
    // The hooks are stored outside this component and can be called at any time, so the closures
    // hold a Ref and test it before use instead of capturing a bare this.
    ds::Ref<KZ_ImageDecoreManager> self = this;
    KZ_UserDataHub::Hooks& h = KZ_UserDataHub::hooks();
    // The pose is read from the view at the moment of the call, so dragging, scaling and turning
    // need no copy of their own. Items come out in PlacedItems order, back to front.
    h.collectPlacedItems = [self] {
        std::vector<KZ_UserDataHub::PlacedItem> out;
        if (!self) return out;
        for (KZ_ItemImageDecore* item : self->PlacedItems()) {
            KZ_UserDataHub::PlacedItem p;
            p.messageText = item->messageText;
            p.characterId = item->characterId;
            p.decoreId = item->decoreId;
            p.itemId = item->itemId;
            p.localPosition = item->view()->anchoredPosition();
            p.localScale = item->view()->localScale();
            // Views turn by plain degrees about Z while the record holds a quaternion;
            // SpawnCharacter and LoadDecoreFromData undo this with ZDegrees.
            p.localRotation = ds::Quaternion::FromZ(item->view()->localRotation());
            p.paintImagePath = item->paintImagePath;
            p.iconImageName = item->iconImageName;
            out.push_back(std::move(p));
        }
        return out;
    };
    h.selectedBackgroundId = [self] { return self ? self->selectedBackgroundId : 0; };

    ColorPickerHooks& colours = ColorPickerHooks::Get();
    colours.selectedPictureBackground = [] {
        KZ_UserDataHub* m = Data();
        // Without a user data manager the default colour of a fresh ImageDecoreData is used, the
        // same fallback as in the background methods below.
        return m ? m->selectedPhoto().bgColor : ImageDecoreData{}.bgColor;
    };
    colours.changeBackgroundColor = [self](ds::Color c) {
        if (self) self->ChangeBackgroundColor(c);
    };

    KZ_SaveCharacterPreview::Hooks& naming = KZ_SaveCharacterPreview::hooks();
    // This hook and saveUserData look the user data manager up on each call and hold nothing of
    // the studio; the pointer may be null, so callers have to test it.
    naming.userData = []() -> UserData* {
        KZ_UserDataHub* m = Data();
        return m ? &m->userData() : nullptr;
    };
    naming.saveUserData = [] {
        if (KZ_UserDataHub* m = Data()) m->SaveData();
    };
    naming.loadListCharacters = [] {
        if (KZ_ScrollCharacters::instance) KZ_ScrollCharacters::instance->LoadListCharacters();
    };
}

// Drops the closures that refer to this studio or its doll list. An emptied hook tests as false,
// so whoever calls one must check it first.
void KZ_ImageDecoreManager::ClearHooks() {
    KZ_UserDataHub::Hooks& h = KZ_UserDataHub::hooks();
    h.collectPlacedItems = nullptr;
    h.selectedBackgroundId = nullptr;
    ColorPickerHooks& colours = ColorPickerHooks::Get();
    colours.selectedPictureBackground = nullptr;
    colours.changeBackgroundColor = nullptr;
    KZ_SaveCharacterPreview::hooks().loadListCharacters = nullptr;
}

void KZ_ImageDecoreManager::Start() {
    KZ_UserDataHub* m = Data();
    ImageDecoreData record;
    bool found = false;
    if (m) {
        // OnCreateNewPhoto stores -1 here, an id that new pictures do not get, so the search below
        // finds nothing and a new record is made.
        int wanted = KZ_GameData::selectedPhoto();
        for (const ImageDecoreData& d : m->userDecoreData().listImageDatas) {
            if (d.imageId != wanted) continue;
            record = d;
            found = true;
            break;
        }
        if (!found) {
            // A new picture takes the next id. Should the counter have fallen behind the saved
            // pictures (an old or edited store), it skips past them: a first save must never
            // overwrite a picture that is already there.
            int id = std::max(0, KZ_GameData::currentPhotoCount());
            // With a counter of 3 and saved ids 0, 1 and 4, id goes from 3 to 5, one past the
            // highest saved id, and the counter is moved up to 5 as well. A negative counter
            // starts from 0.
            for (const ImageDecoreData& d : m->userDecoreData().listImageDatas)
                id = std::max(id, d.imageId + 1);
            if (id != KZ_GameData::currentPhotoCount()) {
                ds::Log::Warn(
                    "photo studio: picture counter {} is behind the saved pictures; the "
                    "new picture takes id {}",
                    KZ_GameData::currentPhotoCount(), id);
                KZ_GameData::SetCurrentPhotoCount(id);
            }
            record.imageId = id;
        }
        // Must come before LoadDecoreFromData, which reads the picture back from the user data
        // manager and not from this local copy.
        m->SetSelectedPhoto(record);
    }
    selectedBackgroundId = record.idBackground;
    LoadDecoreFromData();
    if (m && m->isShowPaintGallery) {
        // The request is taken back before the gallery opens, so it is served once and not again
        // on the next start.
        m->isShowPaintGallery = false;
        OnPaintGalleryTapped();
    }
}

void KZ_ImageDecoreManager::Update() {
    // The back key takes the whole frame: no wheel or drag input is handled after it, as the scene
    // may be about to change.
    if (ds::Input::GetBackKeyDown()) {
        OnBackTapped();
        return;
    }
    KZ_ItemImageDecore* item = selectedItem.get();
    // With nothing selected or the panel hidden the drag is forgotten, so the next one starts from
    // a fresh mouse position and the item does not jump.
    if (!item || !item->IsPanelShown()) {
        rightDragging_ = false;
        return;
    }
    ds::Vec2 wheel = ds::Input::mouseScrollDelta();
    if (wheel.y != 0) item->WheelScale(wheel.y);
    if (ds::Input::GetMouseButton(1)) {
        ds::Vec2 now = ds::Input::mousePosition();
        // The first frame of a press just records the position. After that each frame applies its
        // own movement: 20 pixels to the right subtract 10 degrees. Holding the button still does
        // not mark the picture as changed.
        if (rightDragging_) {
            float dx = now.x - rightLast_.x;
            if (dx != 0) {
                item->view()->SetLocalRotation(item->view()->localRotation() -
                                               dx * kRightDragDegreesPerPixel);
                hasChangeData = true;
            }
        }
        rightDragging_ = true;
        rightLast_ = now;
    } else {
        rightDragging_ = false;
    }
}

// ---- spawning --------------------------------------------------------------------------------

KZ_ItemImageDecore* KZ_ImageDecoreManager::NewItem(bool showControlPanel) {
    // Both callers pass this null on, so a scene without a template or parent view places nothing.
    if (!imageDecoreItemTemplate || !decoreView) return nullptr;
    ds::View* v = ds::Instantiate(imageDecoreItemTemplate.get(), decoreView.get());
    // The copy is switched on whatever state the template is kept in, and before GetComponent and
    // the panel call.
    v->SetActive(true);
    auto* item = v->GetComponent<KZ_ItemImageDecore>();
    if (item && showControlPanel) item->ShowControlPanel();
    return item;
}

KZ_ItemImageDecore* KZ_ImageDecoreManager::SpawnItem(int decoreId, int itemId) {
    // Kind 2 is the bubble. The full overload below takes the scale as given, so bubbles loaded
    // from a record are not enlarged a second time.
    float s = decoreId == 2 ? kBubbleScale : 1.0f;
    return SpawnItem(decoreId, itemId, {0, DEFAULT_POSITION_Y}, {s, s}, 0, "", true);
}

KZ_ItemImageDecore* KZ_ImageDecoreManager::SpawnItem(int decoreId, int itemId, ds::Vec2 position,
                                                     ds::Vec2 scale, float rotation,
                                                     const std::string& messageText,
                                                     bool showControlPanel) {
    const KZ_ImageDecoreConfigScriptable::Entry* entry =
        imageDecoreConfig ? imageDecoreConfig->Item(decoreId, itemId) : nullptr;
    // Kind 0 is the background, which is drawn by backgroundImage and is not a placed item. The
    // test comes before NewItem, so a rejected id leaves no empty view behind.
    if (!entry || decoreId == 0) return nullptr;
    KZ_ItemImageDecore* item = NewItem(showControlPanel);
    if (!item) return nullptr;
    item->messageText = messageText;
    item->decoreId = decoreId;
    item->itemId = itemId;
    // -1 marks a sticker or bubble. LoadDecoreFromData tests this value to choose between
    // SpawnItem and SpawnCharacter.
    item->characterId = -1;
    // Mirroring is stored as the sign of the X scale: a stored scale of (-1.5, 1.5) gives xFlip
    // -1, and zero counts as not mirrored.
    item->xFlip = scale.x < 0 ? -1.0f : 1.0f;
    ds::View* v = item->view();
    v->SetName((decoreId == 2 ? "Bubble_" : "Sticker_") + std::to_string(itemId));
    if (auto* image = v->GetComponent<ds::Image>()) {
        image->SetSprite(entry->sprite);
        // Takes the size from the sprite, so it has to follow SetSprite; the scale set below then
        // multiplies that size.
        image->SetNativeSize();
    }
    v->SetAnchoredPosition(position);
    v->SetLocalScale(scale);
    v->SetLocalRotation(rotation);
    return item;
}

ds::View* KZ_ImageDecoreManager::DollPictureFor(int characterId) const {
    KZ_ScrollCharacters* list = KZ_ScrollCharacters::instance;
    return list ? list->GetSpriteCharacterWithId(characterId) : nullptr;
}

KZ_ItemImageDecore* KZ_ImageDecoreManager::SpawnCharacter(const ImageDecoreItemData& itemData) {
    return SpawnCharacter(
        itemData, {static_cast<float>(itemData.posX), static_cast<float>(itemData.posY)},
        {itemData.scaleX, itemData.scaleY}, itemData.localRotation.ZDegrees(), nullptr, false);
}

// Builds the item from one of two sources: a ready picture, passed in or found in the doll list,
// or else the saved doll data. The picture is preferred, and the doll is assembled from its data
// just when there is none.
KZ_ItemImageDecore* KZ_ImageDecoreManager::SpawnCharacter(const ImageDecoreItemData& itemData,
                                                          ds::Vec2 localPosition, ds::Vec2 scale,
                                                          float rotation, ds::View* characterImage,
                                                          bool showControlPanel) {
    KZ_UserDataHub* m = Data();
    const KZ_CharacterDecoreData* doll =
        m ? m->GetCharacterDataWithId(itemData.characterId) : nullptr;
    // Has to run before the null test below, since a picture from the doll list alone is enough to
    // place the doll.
    if (!characterImage) characterImage = DollPictureFor(itemData.characterId);
    if (!doll && !characterImage) return nullptr;  // the doll was deleted: it drops out
    KZ_ItemImageDecore* item = NewItem(showControlPanel);
    if (!item) return nullptr;
    item->characterId = itemData.characterId;
    item->iconImageName = itemData.iconImageName;
    item->paintImagePath = itemData.paintImagePath;
    // The identifying fields are carried over unchanged, so that collectPlacedItems can hand them
    // back at the next save.
    item->decoreId = itemData.decoreId;
    item->itemId = itemData.itemId;
    item->xFlip = scale.x < 0 ? -1.0f : 1.0f;
    ds::View* v = item->view();
    v->SetName("Doll_" + std::to_string(itemData.characterId));

    ds::View* copy = nullptr;
    // In the second branch there is no picture, so the test above guarantees that doll is not null
    // when it is dereferenced. If neither branch yields a view, the item is still placed, without
    // a doll inside.
    if (characterImage) {
        copy = ds::Instantiate(characterImage, v);
    } else if (KZ_CharacterImage* built = StudioViews::BuildDoll(v, *doll)) {
        copy = built->view();
    }
    if (copy) {
        copy->SetName("Doll");
        copy->SetActive(true);
        // Centred on the item, as the gallery and the preview draw it (the list's picture
        // stands on its feet in its cell), so the doll sits inside its touch area and panel.
        copy->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        copy->SetPivot({0.5f, 0.5f});
        // The first child is drawn at the back, so the item's control panel stays on top of the
        // doll.
        copy->SetAsFirstSibling();
        copy->SetAnchoredPosition({0, StudioViews::kDollOffsetY});
        copy->SetLocalScale(StudioViews::kDollScale);
        copy->SetLocalRotation(0);
        // The doll's own layers, hidden ones included, must not catch touches meant for the item
        // and its handles.
        for (ds::Graphic* g : copy->GetComponentsInChildren<ds::Graphic>(true))
            g->SetRaycastTarget(false);
    }
    if (auto* image = v->GetComponent<ds::Image>()) {
        // The item's own image is reduced to an almost invisible, untouchable area; the doll is
        // drawn by the child view.
        image->SetSprite(static_cast<const ds::Sprite*>(nullptr));
        image->SetColor({0, 0, 0, 0.0001f});
        image->SetRaycastTarget(false);
    }
    // There is no sprite to take a size from, so dolls get a fixed square, unlike the native size
    // used for stickers.
    v->SetSizeDelta({StudioViews::kDollItemSize, StudioViews::kDollItemSize});
    v->SetAnchoredPosition(localPosition);
    v->SetLocalScale(scale);
    v->SetLocalRotation(rotation);
    return item;
}

// Measures the free strip between the top row and the palette and compares it with the height of
// the panel and its handles. The defaults are written first, so every early return leaves valid
// results. Both pointers must be non-null.
void KZ_ImageDecoreManager::DollPlacement(ds::Vec2* position, float* scale) const {
    *position = {0, DEFAULT_POSITION_Y};
    *scale = 1;
    ds::View* ui = objMainUIHolder.get();
    ds::View* area =
        imageDecoreItemTemplate ? imageDecoreItemTemplate->Find("CharacterControl") : nullptr;
    ds::View* panel = area ? area->Find("CharacterSettingUI") : nullptr;
    ds::View* handle = panel ? panel->Find("DeleteHandle") : nullptr;
    ds::View* topRow = ui ? ui->Find("Top/GalleryButton/Label") : nullptr;
    ds::View* palette = ui ? ui->Find("Palette/Panel") : nullptr;
    // Any missing piece, or hidden controls, means there is nothing reliable to measure, and the
    // default placement stands.
    if (!handle || !topRow || !palette || !decoreView || !ui->activeInHierarchy()) return;
    // World units are the picture's own (decoreView is unscaled and centred on the screen).
    constexpr float kMargin = 24;
    // Y grows upward here: y is the lower edge of the top row and yMax the upper edge of the
    // palette. The margin narrows the strip at both ends.
    float top = topRow->WorldRect().y - kMargin;
    float bottom = palette->WorldRect().yMax() + kMargin;
    // One full handle height is added to the panel, enough for half a handle to stick out at each
    // end.
    float extent = panel->size().y + handle->size().y;
    // Returns when there is no strip at all or when the panel fits at full size. The scale is
    // therefore between 0 and 1 below: a strip of 600 for an extent of 800 gives 0.75.
    if (top - bottom <= 0 || extent <= top - bottom) return;
    *scale = (top - bottom) / extent;
    // The middle is made relative to the picture's centre. With top 400, bottom -200 and the
    // centre at 0 it is 100; an area offset of -40 at scale 0.75 then puts the item at 100 + 30 =
    // 130.
    float middle = (top + bottom) / 2 - decoreView->WorldRect().center().y;
    // The panel's centre sits at the area's offset below the item's own centre.
    *position = {0, middle - area->anchoredPosition().y * *scale};
}

std::vector<KZ_ItemImageDecore*> KZ_ImageDecoreManager::PlacedItems() const {
    std::vector<KZ_ItemImageDecore*> out;
    if (!decoreView) return out;
    for (const auto& child : decoreView->children()) {
        // A destroyed view can still be among the children for a while. Skipping it keeps a save
        // made right after OnClearAll from writing the removed items back.
        if (child->pendingDestroy()) continue;
        if (auto* item = child->GetComponent<KZ_ItemImageDecore>()) out.push_back(item);
    }
    return out;
}

// Adds the record's items to decoreView without emptying it first, so it is meant to run once per
// studio, after SetSelectedPhoto. Bad entries are counted and skipped one by one; the rest still
// load.
void KZ_ImageDecoreManager::LoadDecoreFromData() {
    KZ_UserDataHub* m = Data();
    if (!m) return;
    const ImageDecoreData& record = m->selectedPhoto();
    droppedOnLoad_ = 0;
    int cleaned = 0;
    std::string firstReason;
    const auto& entries = record.listImageDecoreItems;
    // The record lists the front item first while the views are stacked from the back, so the list
    // is walked from its end.
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        const ImageDecoreItemData& e = *it;
        // An empty string means the entry passed; otherwise it holds the reason, which may end up
        // in the warning.
        std::string why = StudioViews::CheckItem(e);
        KZ_ItemImageDecore* item = nullptr;
        if (why.empty()) {
            if (e.characterId == -1) {
                std::string text = e.messageText;
                // Only the local copy of the text is cleaned. The bubble shows the clean text, and
                // the record gets it with the next save.
                if (!ds::utf8::IsValid(text)) {
                    text = ds::utf8::Sanitize(text);
                    ++cleaned;
                }
                item = SpawnItem(e.decoreId, e.itemId,
                                 {static_cast<float>(e.posX), static_cast<float>(e.posY)},
                                 {e.scaleX, e.scaleY}, e.localRotation.ZDegrees(), text, false);
            } else {
                item = SpawnCharacter(e);
            }
            if (!item) why = "could not be placed";
        }
        if (!item) {
            // The post-increment counts each dropped entry but is 0 just for the first, so the log
            // names a single reason.
            if (droppedOnLoad_++ == 0) firstReason = why;
        }
    }
    // One warning covers the whole picture. One dropped item prints as " (reason)", three print as
    // " (reason, ...)", and with cleaned texts alone the bracket is left out.
    if (droppedOnLoad_ > 0 || cleaned > 0) {
        ds::Log::Warn(
            "photo studio: picture {}: {} item(s) left out{}{}, {} text(s) cleaned of "
            "bad characters; the stored picture is kept until it is saved",
            record.imageId, droppedOnLoad_, droppedOnLoad_ ? " (" + firstReason : "",
            droppedOnLoad_ > 1 ? ", ...)" : (droppedOnLoad_ ? ")" : ""), cleaned);
    }
    // An unknown id is just reported; selectedBackgroundId keeps the stored value, so showing the
    // plain background does not by itself change the picture.
    if (imageDecoreConfig && !imageDecoreConfig->Item(0, record.idBackground)) {
        ds::Log::Warn("photo studio: picture {}: unknown background {}, showing the plain one",
                      record.imageId, record.idBackground);
    }
    StudioViews::ApplyBackground(backgroundImage.get(), record.idBackground, record.bgColor);
}

// ---- palette and background ------------------------------------------------------------------

void KZ_ImageDecoreManager::OnImageItemTapped(int decoreId, int itemId) {
    hasChangeData = true;
    if (decoreId != 0) {
        SpawnItem(decoreId, itemId);
        return;
    }
    // An unknown background id leaves both the selection and the image as they were.
    if (!imageDecoreConfig || !imageDecoreConfig->Item(0, itemId)) return;
    selectedBackgroundId = itemId;
    KZ_UserDataHub* m = Data();
    ds::Color color = m ? m->selectedPhoto().bgColor : ImageDecoreData{}.bgColor;
    StudioViews::ApplyBackground(backgroundImage.get(), itemId, color);
    // Background 0 is the plain one, the only one that takes the player's colour, so choosing it
    // leads straight to the picker.
    if (itemId == 0) OpenColorPicker();
}

void KZ_ImageDecoreManager::ChangeBackgroundColor(ds::Color color) {
    if (KZ_UserDataHub* m = Data()) m->ChangeDataBackgroundColor(color);
    // The colour is stored whichever background is showing, but the image is recoloured only for
    // the plain one. A later switch to background 0 then picks the stored colour up.
    if (backgroundImage && selectedBackgroundId == 0) backgroundImage->SetColor(color);
    hasChangeData = true;
}

void KZ_ImageDecoreManager::OpenColorPicker() {
    if (objColorPicker) objColorPicker->SetActive(true);
}

float KZ_ImageDecoreManager::GetBackgroundPixelPerUnit(int id) const {
    // Without a config no background can be looked up, so the default value of 1.25 is returned.
    return imageDecoreConfig ? StudioViews::GetBackgroundPixelPerUnit(*imageDecoreConfig, id)
                             : defaultBackgroundPixelPerUnit;
}

bool KZ_ImageDecoreManager::CheckNameSpecialBackground(const std::string& spriteName) const {
    return imageDecoreConfig && StudioViews::IsStretchedName(*imageDecoreConfig, spriteName);
}

bool KZ_ImageDecoreManager::IsSpecialBackground(const std::string& spriteName) {
    // Answers false when no studio is open, because the name list is reached through the live
    // instance.
    return instance && instance->CheckNameSpecialBackground(spriteName);
}

void KZ_ImageDecoreManager::OnRandomTapped() {
    if (!imageDecoreConfig || imageDecoreConfig->randomBackgrounds.empty() || !backgroundImage)
        return;
    const std::vector<int>& ids = imageDecoreConfig->randomBackgrounds;
    // The list was checked to be non-empty above. Its size is passed as the upper bound, so
    // RandomRange has to leave that bound out for the index to be valid.
    int id = ids[KZ_Utilities::RandomRange(0, static_cast<int>(ids.size()))];
    KZ_UserDataHub* m = Data();
    // The pick becomes the picture's background, as a palette pick does: a save keeps what the
    // player sees.
    selectedBackgroundId = id;
    hasChangeData = true;
    StudioViews::ApplyBackground(backgroundImage.get(), id,
                                 m ? m->selectedPhoto().bgColor : ImageDecoreData{}.bgColor);
    if (m) {
        // The slot holds a more general type, hence the cast. Refreshing lets the open palette
        // page follow a pick that was not made by tapping it.
        if (auto* tabs = dynamic_cast<KZ_DecoreControllerBase*>(m->decoreController.get()))
            tabs->RefreshCurrentPage();
    }
}

// ---- picture flows ---------------------------------------------------------------------------

void KZ_ImageDecoreManager::OnClearAll() {
    hasChangeData = true;
    // PlacedItems returns a separate list, so destroying views does not disturb the loop. The
    // background is not touched.
    for (KZ_ItemImageDecore* item : PlacedItems()) ds::Destroy(item->view());
    // Update must not go on scaling or turning an item that is being destroyed.
    selectedItem = nullptr;
}

void KZ_ImageDecoreManager::ShowPopupDeleteCharacter(const KZ_CharacterDecoreData& data) {
    if (!buttonYesClearPopup || !objClearPopup) return;
    // The button is pressed later, when the caller's reference may no longer be valid, so the
    // closure keeps its own copy of the doll.
    KZ_CharacterDecoreData doll = data;
    ds::Ref<KZ_PopupAnimation> popup = objClearPopup;
    // The popup is shared by all dolls. Without this, confirming would also delete the dolls of
    // earlier requests that were cancelled.
    buttonYesClearPopup->onClick.RemoveAllListeners();
    buttonYesClearPopup->onClick.AddListener([doll, popup] {
        KZ_UserDataHub* m = Data();
        if (!m) return;
        // The doll is removed first, so that the list rebuilt on the next step no longer contains
        // it.
        m->RemoveCharacter(doll);
        if (KZ_ScrollCharacters::instance) KZ_ScrollCharacters::instance->LoadListCharacters();
        if (popup) popup->OnHide();
        m->SaveData();
    });
    objClearPopup->view()->SetActive(true);
}

void KZ_ImageDecoreManager::OnCreateNewPhoto() {
    KZ_GameData::SetSelectedPhoto(-1);
    DollMakerServices::LogEvent("create_new_photo");
    // The request has to be in place before LoadToScene, because it applies to the load that
    // follows.
    StudioEntry::RequestOnNextLoad();
    if (KZ_UserDataHub* m = Data()) m->LoadToScene(KZ_SceneType::decore, 1);
}

void KZ_ImageDecoreManager::SaveData() {
    // Lowered here so that OnBackTapped and OnGalleryTapped stop asking once the picture is saved.
    hasChangeData = false;
    // OnGalleryTapped passes this flag on to ShowGallery.
    KZ_GameData::SetHasNewImageData(true);
    if (KZ_UserDataHub* m = Data()) m->SaveDataWithImageDecore();
}

void KZ_ImageDecoreManager::OnSaveToGallery() {
    SaveData();
    DollMakerServices::LogEvent("save_to_gallery_tapped");
    if (objPopupNotiSaveSuccess) objPopupNotiSaveSuccess->SetActive(true);
}

void KZ_ImageDecoreManager::OnSaveScreenshotTapped() {
    if (KZ_ShareScreenshotController* c = shareController.get()) c->OnSaveScreenshotTapped();
}

void KZ_ImageDecoreManager::OnShareScreenshotTapped() {
    if (KZ_ShareScreenshotController* c = shareController.get()) c->OnShareScreenshotTapped();
}

void KZ_ImageDecoreManager::StartSavingPhoto() {
    KZ_ShareScreenshotController* c = shareController.get();
    if (!c) return;
    if (KZ_TapFz* fx = KZ_TapFz::instance)
        if (ds::View* v = fx->tapFz.get()) v->SetActive(false);
    ds::Ref<KZ_ImageDecoreManager> self = this;
    ds::Ref<KZ_ShareScreenshotController> ctrl = c;
    // Must be set before the save starts, or a quick completion would be missed. It works once: a
    // later plain OnSaveScreenshotTapped does not open the share popup.
    c->actionCompleted = [self, ctrl] {
        if (self && self->objPopupShare) self->objPopupShare->view()->SetActive(true);
        // Comes last because it can release this closure with its captures; nothing after it may
        // use self or ctrl.
        if (ctrl) ctrl->actionCompleted = nullptr;
    };
    OnSaveScreenshotTapped();
}

void KZ_ImageDecoreManager::SaveAndBack() {
    SaveData();
    BackToHome();
}

void KZ_ImageDecoreManager::OnBackTapped() {
    // With unsaved changes this just opens the popup and stays in the studio; leaving is then up
    // to the popup's buttons.
    if (hasChangeData) {
        if (objPopupSave) objPopupSave->SetActive(true);
        return;
    }
    BackToHome();
}

void KZ_ImageDecoreManager::BackToHome() {
    if (KZ_UserDataHub* m = Data()) m->LoadToScene(KZ_SceneType::home, 1);
}

void KZ_ImageDecoreManager::BackToMain() {
    // Saves without asking, unlike OnBackTapped, and does so before the scene change while the
    // placed views still exist.
    SaveData();
    if (KZ_UserDataHub* m = Data()) m->LoadToScene(KZ_SceneType::main, 1);
    if (KZ_SoundManager::instance) KZ_SoundManager::instance->PlaySound(0);
    KZ_ServiceHub* hub = KZ_ServiceHub::instance;
    if (hub && hub->adsController()) hub->adsController()->ShowInter("dollmaker_back");
}

void KZ_ImageDecoreManager::OnGalleryTapped() {
    // As with the back button, unsaved changes lead to a question first, and the gallery is not
    // opened by this call.
    if (hasChangeData) {
        if (KZ_PopupCacheGallerySave) KZ_PopupCacheGallerySave->SetActive(true);
        return;
    }
    KZ_UserDataHub* m = Data();
    if (m && m->mainPopupController)
        m->mainPopupController->ShowGallery(KZ_GameData::hasNewImageData());
}

void KZ_ImageDecoreManager::LoadCharacterDecoreScreen(bool saveData) {
    KZ_UserDataHub* m = Data();
    if (!m) return;
    // Writes the record directly, without SaveData, so hasChangeData and the new-image flag stay
    // as they are. It must precede the load, since it reads the placed views.
    if (saveData) m->SaveDataWithImageDecore();
    StudioEntry::RequestOnNextLoad();
    m->LoadToScene(KZ_SceneType::character, 1);
}

void KZ_ImageDecoreManager::DisplayPopupWardrobe(bool isShow) {
    KZ_UserDataHub* m = Data();
    if (!m) return;
    // A popup already known to the user data manager is shown or hidden in place. Otherwise
    // showing goes through the main popup controller, and hiding does nothing.
    if (m->popupWardrobe) {
        if (isShow)
            m->popupWardrobe->view()->SetActive(true);
        else
            m->popupWardrobe->OnHide();
    } else if (isShow && m->mainPopupController) {
        m->mainPopupController->DisplayWardrobe(false);
    }
}

void KZ_ImageDecoreManager::DisplayPopupStore(bool isShow) {
    KZ_UserDataHub* m = Data();
    if (!m) return;
    // Works like DisplayPopupWardrobe, except that the fallback switches on the cached store popup
    // itself.
    if (m->popupStore) {
        if (isShow)
            m->popupStore->view()->SetActive(true);
        else
            m->popupStore->OnHide();
    } else if (isShow && m->mainPopupController && m->mainPopupController->popupCacheStore) {
        m->mainPopupController->popupCacheStore->view()->SetActive(true);
    }
}

void KZ_ImageDecoreManager::ShowPopupDailySigin() {
    KZ_UserDataHub* m = Data();
    // The return keeps the cached popup from opening as a second copy on top of this one.
    if (m && m->objPopupDaily) {
        m->objPopupDaily->SetActive(true);
        return;
    }
    if (m && m->mainPopupController && m->mainPopupController->popupCacheDaily)
        m->mainPopupController->popupCacheDaily->view()->SetActive(true);
}

void KZ_ImageDecoreManager::OnPaintGalleryTapped() {
    // The scene's own view is preferred; the hook is used when there is none, and with neither the
    // tap does nothing.
    if (objPopupPaintGallery) {
        objPopupPaintGallery->SetActive(true);
    } else if (auto& show = StudioEntry::hooks().showPaintGallery) {
        show();
    }
}
