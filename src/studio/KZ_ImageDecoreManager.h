// The photo studio's controller. It loads the picture being edited (the user data manager's
// selected photo, chosen by KZ_GameData::selectedPhoto), applies background choices, spawns
// placed items from the palette, the doll list and the record, tracks unsaved changes, and runs
// the save, back, new-picture, clear, random and doll-maker flows and the studio's popups.
//
// The placed items are the children of decoreView, first at the back; they are written into the
// record only when saving (or when leaving for the doll maker). A picture that fails to load in
// part (unknown sprites, deleted dolls, absurd poses) shows what it can and says so once on the
// console; its stored record is not touched until the player saves.
#pragma once
#include <string>
#include <vector>

#include "core/ImageDecoreData.h"
#include "core/ImageDecoreItemData.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace ds {
class Button;
class Image;
struct Sprite;
}  // namespace ds
struct KZ_CharacterDecoreData;
struct KZ_ImageDecoreConfigScriptable;
class KZ_ItemImageDecore;
class KZ_PopupAnimation;
class KZ_PopupCache;
class KZ_SaveCharacterPreview;
class KZ_ShareScreenshotController;
class KZ_CharacterImage;

class KZ_ImageDecoreManager : public ds::ComponentT<KZ_ImageDecoreManager> {
  public:
    static KZ_ImageDecoreManager* instance;

    static constexpr float normalBackgroundPixelPerUnit = 1.0f;
    static constexpr float defaultBackgroundPixelPerUnit = 1.25f;
    static constexpr float specialBackgroundPixelPerUnit = 0.46f;
    // Where palette items and dolls appear: (0, DEFAULT_POSITION_Y) from the picture's centre.
    static constexpr float DEFAULT_POSITION_Y = 90;
    static constexpr float kBubbleScale = 1.5f;

    // ---- set in the scene ---------------------------------------------------------------------
    ds::Ref<ds::View> objMainUIHolder;          // the studio's controls
    ds::Ref<ds::View> objPopupSave;             // "save before leaving?"
    ds::Ref<ds::View> objColorPicker;           // the background colour panel
    ds::Ref<ds::View> objPopupNotiSaveSuccess;  // "saved"
    ds::Ref<ds::View> objPopupPaintGallery;     // the painted-dress gallery (null until it lands)
    ds::Ref<KZ_PopupAnimation> objClearPopup;   // confirm deleting a saved doll
    ds::Ref<ds::Button> buttonYesClearPopup;
    ds::Ref<ds::View> imageDecoreItemTemplate;  // carries a KZ_ItemImageDecore
    ds::Ref<ds::View> decoreView;               // parent of the placed items
    ds::Ref<ds::Image> backgroundImage;
    ds::Ref<KZ_SaveCharacterPreview> popupName;  // rename a doll of the doll list
    ds::Ref<ds::View> KZ_PopupCacheGallerySave;  // "save before opening the gallery?"
    ds::Ref<KZ_PopupCache> objPopupShare;        // what next, after a save to the photos
    ds::Ref<KZ_ShareScreenshotController> shareController;
    const KZ_ImageDecoreConfigScriptable* imageDecoreConfig = nullptr;

    // ---- state --------------------------------------------------------------------------------
    bool hasChangeData = false;
    int selectedBackgroundId = 0;
    // The item whose panel showed last (wheel and right-drag act on it).
    ds::Ref<KZ_ItemImageDecore> selectedItem;

    // ---- palette and spawning -----------------------------------------------------------------
    // A palette button: a background is applied, a sticker or bubble placed.
    void OnImageItemTapped(int decoreId, int itemId);
    // A new palette item at (0, 90): bubbles at 1.5, stickers at 1, panel shown.
    KZ_ItemImageDecore* SpawnItem(int decoreId, int itemId);
    // A sticker or bubble as given; null when the sprite is unknown.
    KZ_ItemImageDecore* SpawnItem(int decoreId, int itemId, ds::Vec2 position, ds::Vec2 scale,
                                  float rotation, const std::string& messageText,
                                  bool showControlPanel);
    // A doll from a record entry (no panel).
    KZ_ItemImageDecore* SpawnCharacter(const ImageDecoreItemData& itemData);
    // A doll: a copy of `characterImage` (else the doll list's picture of that doll) in a new
    // item. Null, and nothing placed, when the doll is not among the saved dolls.
    KZ_ItemImageDecore* SpawnCharacter(const ImageDecoreItemData& itemData, ds::Vec2 localPosition,
                                       ds::Vec2 scale, float rotation, ds::View* characterImage,
                                       bool showControlPanel);
    // Where a doll from the doll list lands: (0, 90) at scale 1, unless its panel with its
    // handles is taller than the picture left between the top row and the palette (a tablet's
    // short screen). Then it is made just small enough to fit and centred there, so every handle
    // can be reached.
    void DollPlacement(ds::Vec2* position, float* scale) const;
    // The placed items, back to front.
    std::vector<KZ_ItemImageDecore*> PlacedItems() const;

    // ---- background ---------------------------------------------------------------------------
    void ChangeBackgroundColor(ds::Color color);
    void OpenColorPicker();
    float GetBackgroundPixelPerUnit(int id) const;
    // Whether the sprite's name is on the stretched list of the live studio.
    static bool IsSpecialBackground(const std::string& spriteName);
    bool CheckNameSpecialBackground(const std::string& spriteName) const;
    // Makes a random background of the configured list the picture's (kept by the next save).
    void OnRandomTapped();

    // ---- picture flows ------------------------------------------------------------------------
    void OnClearAll();
    // Asks to delete a saved doll; yes removes it, rebuilds the doll list and saves the dolls.
    void ShowPopupDeleteCharacter(const KZ_CharacterDecoreData& data);
    void OnCreateNewPhoto();
    void OnSaveToGallery();
    void SaveData();
    void SaveDecoreData() { SaveData(); }
    void SaveAndBack();
    void OnBackTapped();
    // Back to the home tab of scene 3 (the scene is reloaded).
    void BackToHome();
    void BackToMain();
    void OnGalleryTapped();
    void LoadCharacterDecoreScreen(bool saveData);
    void DisplayPopupWardrobe(bool isShow);
    void DisplayPopupStore(bool isShow);
    void ShowPopupDailySigin();
    void ShowPopupWish() {}
    void OnPaintGalleryTapped();

    // ---- the picture to the photos and the share sheet ----------------------------------------
    void OnSaveScreenshotTapped();
    void OnShareScreenshotTapped();
    // The photo button: saves the picture to the photos, then opens the share popup.
    void SavePhotoPreview() { StartSavingPhoto(); }
    void StartSavingPhoto();

    // Loads the record's items and background into the views.
    void LoadDecoreFromData();
    // Number of entries LoadDecoreFromData left out.
    int droppedOnLoad() const { return droppedOnLoad_; }

    void Awake() override;
    void Start() override;
    // Desktop: wheel scale and right-drag rotation of the selected item; the back key.
    void Update() override;
    void OnDestroy() override;

  private:
    KZ_ItemImageDecore* NewItem(bool showControlPanel);
    ds::View* DollPictureFor(int characterId) const;
    void FillHooks();
    void ClearHooks();
    int droppedOnLoad_ = 0;
    bool rightDragging_ = false;
    ds::Vec2 rightLast_;
};
