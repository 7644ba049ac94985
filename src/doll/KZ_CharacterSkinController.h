// The doll maker's controller (scene 2, and the dressing phase of the battle): holds the doll
// being edited, draws it, and offers the screen's own actions — random dressing (a few free uses,
// then a rewarded video refills them), unlimited undo, clearing, hair colour — and the ways out:
// save, discard, the try-on choices and the wardrobe. The item pages and the colour pickers
// change the doll through it; the naming popup saves through it.
//
// The doll is a copy of the user data manager's selected doll; nothing reaches the saved list
// until a save. Without a user data manager (tests, tools) it edits a new doll and every exit
// only logs.
#pragma once
#include <random>
#include <string>
#include <vector>

#include "core/KZ_CharacterDecoreData.h"
#include "core/KZ_CharacterItemType.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace ds {
class Text;
}
class KZ_CharacterImage;
class KZ_DecoreControllerBase;
struct UserItemManager;

class KZ_CharacterSkinController : public ds::ComponentT<KZ_CharacterSkinController> {
  public:
    // The controller of the open scene; set on creation.
    static KZ_CharacterSkinController* instance;
    // Free random dressings one rewarded video grants (the remote random_free_count).
    static int MAX_FREE_RANDOM_COUNT;
    // Lets the remote value reach MAX_FREE_RANDOM_COUNT (and, on a fresh install, the stored
    // free count). Call once at start-up.
    static void InstallRemoteTarget();

    struct HistoryEntry {
        KZ_ItemArray items{};
        ds::Color hairColor;
        std::string paintImagePath, iconImageName;
    };

    // ---- set in the scene ---------------------------------------------------------------------
    ds::Ref<KZ_CharacterImage> characterImage;
    ds::Ref<ds::View> objPopupSave;          // leave prompt: save or discard
    ds::Ref<ds::View> objPopupWardrobeSave;  // save before the wardrobe
    ds::Ref<ds::View> objPopupSaveTryDoll, objPopupName, objPopupHairColor;
    ds::Ref<ds::View> objRandomAdImage;  // ad badge of the random button
    ds::Ref<ds::Text> txtRandomFreeCount;
    ds::Ref<ds::View> objRandomCountBadge;  // the count's bubble (optional)
    // The tab bar, used when no user data manager holds one.
    ds::Ref<KZ_DecoreControllerBase> decoreController;

    // ---- state --------------------------------------------------------------------------------
    KZ_CharacterDecoreData data;
    KZ_CharacterDecoreData initData;
    bool hasChangeData = false;
    bool isBattle = false;
    bool isTryData = false;
    std::vector<HistoryEntry> decoreHistory;  // undo stack, top at the back

    const KZ_CharacterDecoreData& characterData() const { return data; }
    // The current selection: one item per category (the doll's own array).
    KZ_ItemArray& listItemIdSelected() { return data.listSelectedItemId; }

    // ---- random dressing ----------------------------------------------------------------------
    // A free use dresses at once; without one a rewarded video refills the free uses.
    void OnRandomSkin();
    // Pushes an undo step and dresses the doll from the owned items with a random hair colour.
    void ExecuteRandomSkin();
    // The random button: the ad badge at 0 free uses, else the count.
    void UpdateViewRandomFreeCount();

    // ---- editing ------------------------------------------------------------------------------
    // Puts item `itemId` of `decoreId` on (no undo step: the item button pushes it).
    void ChangeDecoreItem(int decoreId, int itemId);
    // Fills the never-empty categories and redraws the whole doll.
    void UpdateSkinWithData();
    void PushHistory();
    // Back to the last undo step; nothing with an empty history. Leaves hasChangeData alone.
    void OnUndoDecore();
    // Undresses to the basics with white hair (two undo steps).
    void ClearSkinDecore();
    // Pushes an undo step and tints the hair.
    void ChangeHairColor(ds::Color color);
    // The default arm for the current skin.
    void HideArm();
    void GenerateArm(int skinIndex, const std::string& armName);
    void RefreshColorCurrentArm(int skinIndex);
    // Takes off the painted dress (record and picture).
    void ClearPaintDress();

    // ---- saving and leaving -------------------------------------------------------------------
    // Saves the doll (under `name` when not empty) into the saved list and writes the list.
    void SaveDecoreData(const std::string& name);
    // The naming popup's save of a new doll: SaveDecoreData, and the new doll in the saved list
    // counts the add-doll quest (the quest and the tutorial step wait for it).
    void SaveNamedDoll(const std::string& name);
    // The save choice: counts the add-doll quest when the doll changed, then ApplyDataToCurrent.
    void SaveCurrentCharacter();
    // Saves and opens the home scene.
    void ApplyDataToCurrent();
    // Try-on: the look goes onto the selected saved doll (or becomes a new one).
    void ApplyTryData();
    // Try-on: keeps the look as a new doll after a rewarded video.
    void CreateNewDoll();
    // The discard choice: the look as loaded, then LoadImageScene.
    void ResetSkinData();
    // Drops unsaved changes (reloads the records) and opens the home scene.
    void LoadImageScene();

    // ---- navigation ---------------------------------------------------------------------------
    // Back: the leave prompt with unsaved changes, else leaves.
    void OnBackToHomeTapped();
    void OnWardrobeTapped();
    // The back key: toggles the leave prompt (hide with its animation).
    void OnBackTapped();
    void SetBackToWardrobe();
    void DisplayPopupWardrobe(bool isShow);
    void DisplayPopupStore(bool isShow);
    void OnSwitchDecore();
    // The save button: the try-on choices in try mode, the naming popup for a new doll, else
    // the doll saves under its own name and the home scene opens.
    void OnSaveTapped();

    // The random source of random dressing (seed it for repeatable tests).
    static std::mt19937& Rng();
    // The candidates random dressing draws from per category (see ExecuteRandomSkin).
    static std::vector<std::vector<int>> RandomCandidates(UserItemManager& record);
    // A colour of uniform hue, saturation and value, alpha 1.
    static ds::Color RandomHairColor();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void LoadDecoreData();
    void RefreshOpenPage();
    void LoadToHome();
    static void ShowPopup(ds::View* popup);
    static void HidePopup(ds::View* popup);
};
