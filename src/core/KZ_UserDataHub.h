// What the screens reach of the user data manager: the player's records in memory, the selected
// doll and picture, scene changes through the loading popup, the reward popups, the shared pieces
// of the splash canvas and the session's state. The hub's manager (core/hub/KZ_UserDataManager)
// implements it and sets `instance` while it lives, so that the game's folders never include the
// hub. Main thread only.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "core/ImageDecoreData.h"
#include "core/KZ_CharacterDecoreData.h"
#include "core/UserData.h"
#include "core/UserDecoreData.h"
#include "core/UserItemManager.h"
#include "platform/core/Component.h"

namespace ds {
struct Sprite;
}
class KZ_MainPopupController;
class KZ_PopupCache;

class KZ_UserDataHub {
  public:
    // The live manager; null before the splash scene ran and after the manager went away.
    static KZ_UserDataHub* instance;

    // One item placed in the photo studio, as the studio hands it over for saving.
    struct PlacedItem {
        std::string messageText;
        int characterId = -1;
        int decoreId = 1;
        int itemId = 0;
        ds::Vec2 localPosition;
        ds::Vec2 localScale{1, 1};
        ds::Quaternion localRotation;
        std::string paintImagePath;
        std::string iconImageName;
    };

    // What the manager asks of screens that arrive later; each is skipped while empty.
    struct Hooks {
        // The localisation's start-of-game load (CheckSystemLocalize).
        std::function<void()> loadLocalizationOnStart;
        // The splash layout follows the banner (SetBannerPosition).
        std::function<void()> updateSplashLayout;
        // The photo studio's placed items in scene-hierarchy order, and its background id
        // (SaveAllDecoreImageItems).
        std::function<std::vector<PlacedItem>()> collectPlacedItems;
        std::function<int()> selectedBackgroundId;
    };
    static Hooks& hooks();

    // ---- state --------------------------------------------------------------------------------
    int lastTabSelected = 2;           // home tab to open on return to scene 3
    int selectedCharacterItemTab = 0;  // item tab last open in the doll maker
    bool isTryingWardrobe = false;     // a premium doll is being tried on
    bool isShowPaintGallery = false;   // open the paint gallery when the photo studio starts
    bool enablePopupTipInter = false;  // offer the tab-interstitial popup on item-tab changes
    bool isBannerBottom = true;
    bool isGameStarted = false;
    // The preference counters as they were before this start counted them (battle events).
    int userSession = 1;
    int userActiveDay = 1;
    std::string randomEnemyName = "Oscar Brandt";
    std::vector<std::string> listEnemyNames;
    // The current opponent's avatar sprites (the judging show sets them).
    struct EnemyAvatar {
        std::string icon, background;
    } enemyAvatar;
    float scaleFactor = 1;
    // The current item page controller of the open screen, if any.
    ds::Ref<ds::Component> decoreController;

    // ---- shared pieces of the splash canvas (set in the scene) --------------------------------
    ds::Ref<ds::View> objBannerTop, objBannerBottom;
    ds::Ref<ds::View> objPopupCoinReward;
    ds::Ref<ds::View> objPopupReceiveItem;
    ds::Ref<ds::View> objPopupDaily;  // the sign-in popup's holder
    ds::Ref<KZ_PopupCache> popupWardrobe, popupStore;
    ds::Ref<KZ_MainPopupController> mainPopupController;
    // The view the manager lives on, which survives every scene load (the versus intro sits on it).
    virtual ds::View* hubView() = 0;
    // The bottom bar when it is active, else the top bar.
    virtual ds::View* GetCurrentBannerBackground() const = 0;

    // ---- records and selection ----------------------------------------------------------------
    virtual UserData& userData() = 0;
    virtual UserDecoreData& userDecoreData() = 0;
    virtual UserItemManager& userItem() = 0;
    virtual ImageDecoreData& selectedPhoto() = 0;
    virtual KZ_CharacterDecoreData& selectedCharacter() = 0;
    // Selects `data` and stores its id as the selected doll id.
    virtual void SetSelectedCharacter(const KZ_CharacterDecoreData& data) = 0;
    virtual void SetSelectedPhoto(const ImageDecoreData& data) = 0;
    // The first saved doll with this id, or null. Linear in the dolls.
    virtual KZ_CharacterDecoreData* GetCharacterDataWithId(int id) = 0;
    // Sets the selected picture's background colour (all four components).
    virtual void ChangeDataBackgroundColor(ds::Color color) = 0;

    // ---- loading and saving -------------------------------------------------------------------
    // Reloads the saved dolls from the store, dropping unsaved changes to them.
    virtual void LoadData() = 0;
    virtual void SaveData() = 0;
    virtual void SaveItemsData() = 0;
    // Stores the selected picture: appended when new (isAddNew), counted once, then written.
    virtual void SaveImageDecoreData(bool isAddNew) = 0;
    // Takes the studio's placed items into the selected picture, then saves it as new.
    virtual void SaveDataWithImageDecore() = 0;
    // Appends the doll unless a saved doll has its id (then that entry takes its changes); saves.
    virtual void SaveNewCharacter(const KZ_CharacterDecoreData& character) = 0;
    // Removes the saved doll with this doll's id (the caller saves).
    virtual void RemoveCharacter(const KZ_CharacterDecoreData& character) = 0;
    // Appends the item to its category's entry; not saved until SaveItemsData.
    virtual void AddUnlockedItemData(int decoreId, int itemId) = 0;

    // ---- scene changes and popups -------------------------------------------------------------
    // Covers the screen with the loading popup and loads scene `sceneId` under it.
    virtual void LoadToScene(int sceneId, float duration) = 0;
    // The same for the doll maker, after taking the studio's items.
    virtual void LoadSceneCharacterDecore() = 0;
    // Whether the loading popup's bar is still filling.
    virtual bool IsLoading() const = 0;
    // Shows the received-item popup with `itemSprite`.
    virtual void ShowPopupReceiveItem(const ds::Sprite* itemSprite) = 0;
    // Shows the coin popup with `value` and adds the coins; dropped while the popup is up.
    virtual void OnCoinReward(int value) = 0;
    virtual void ShowPopupDaily() = 0;
    // ShowPopupDaily after `seconds` of game time (dropped if the manager goes first).
    virtual void ShowPopupDailyIn(float seconds) = 0;
    // Clears the day's quests, refills the free spins, counts the active day.
    virtual void ResetDaily() = 0;
    // A uniformly drawn opponent name into randomEnemyName (unchanged with no names).
    virtual void SetRandomEnemyName() = 0;

  protected:
    ~KZ_UserDataHub() = default;
};
