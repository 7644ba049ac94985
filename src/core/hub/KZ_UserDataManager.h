// The second long-lived singleton of the splash scene, beside the service hub. It holds the
// player's three save records in memory (saved dolls, saved pictures, unlocked items) and writes
// them back under their preference keys as whole JSON texts; it keeps the selected doll and
// picture; it runs the start of the game (first scene change, daily reset, start counters and
// their campaign events); and it owns the shared screen pieces of its canvas that survive scene
// changes: the loading popup that covers every scene change, the coin-reward and received-item
// popups, the banner bars and the main popup controller.
//
// A later copy destroys its own view; the first one survives every scene load. Main thread only.
// Every save writes at once, in the frame it is asked for (one preference write).
#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "core/ImageDecoreData.h"
#include "core/KZ_CharacterDecoreData.h"
#include "core/UserData.h"
#include "core/UserDecoreData.h"
#include "core/UserItemManager.h"
#include "doll/KZ_CharacterImage.h"
#include "doll/KZ_PremiumCharacterScriptable.h"
#include "doll/KZ_PremiumSkinPreviewScriptable.h"
#include "platform/core/Component.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/home/KZ_UIContainer.h"
#include "ui/localization/KZ_Localization.h"
#include "ui/popup/KZ_MainPopupController.h"
#include "ui/popup/KZ_PopupCache.h"
#include "ui/popup/KZ_Toast.h"

class KZ_UserDataManager : public ds::ComponentT<KZ_UserDataManager> {
  public:
    // The live manager, set by the first one created; the access path of every other screen.
    static KZ_UserDataManager* instance;

    // Seconds after creation at which the game starts by itself if no ad callback did.
    static constexpr float kForceStartDelay = 5.0f;
    // The scene change starts once the loading bar passes this fill.
    static constexpr float kLoadActionFill = 0.68f;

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

    // ---- set in the scene ---------------------------------------------------------------------
    ds::Ref<ds::View> objBannerTop, objBannerBottom;
    ds::Ref<ds::View> objPopupLoading;
    ds::Ref<ds::Image> imageLoadingProcess;     // the bar's fill (a filled image)
    ds::Ref<ds::Image> imageBackground;         // the popup's background picture
    ds::Ref<KZ_CharacterImage> characterImage;  // the doll on it; null until dolls can be drawn
    std::vector<KZ_PremiumCharacterScriptable> premiumCharacters;
    KZ_PremiumSkinPreviewScriptable premiumSkin;
    ds::Ref<ds::View> objPopupCoinReward;
    ds::Ref<ds::Text> txtCoinRewardValue;  // found under the coin popup on first use when unset
    ds::Ref<ds::View> objPopupReceiveItem;
    ds::Ref<ds::Image> imageIconPopupReceiveItem;
    ds::Ref<ds::View> objPopupDaily;  // the sign-in popup's holder
    ds::Ref<KZ_PopupCache> popupWardrobe, popupStore;
    ds::Ref<KZ_MainPopupController> mainPopupController;
    ds::Ref<KZ_Localization> localization;
    std::string strListNames;  // opponent names separated by ";"
    ds::Ref<KZ_Toast> toast;   // short notes over every screen
    // The splash screen's bottom layout, moved for a bottom banner (SetBannerPosition).
    ds::Ref<KZ_UIContainer> uiContainerSplash;

    // ---- records and selection ----------------------------------------------------------------
    UserData& userData() { return m_userData; }
    UserDecoreData& userDecoreData() { return m_userDecoreData; }
    UserItemManager& userItem() { return m_userItemManager; }
    ImageDecoreData& selectedPhoto() { return m_selectedPhoto; }
    KZ_CharacterDecoreData& selectedCharacter() { return m_selectedCharacter; }
    // Selects `data` and stores its id as the selected doll id.
    void SetSelectedCharacter(const KZ_CharacterDecoreData& data);
    void SetSelectedPhoto(const ImageDecoreData& data);
    // The first saved doll with this id, or null. Linear in the dolls.
    KZ_CharacterDecoreData* GetCharacterDataWithId(int id);
    // Sets the selected picture's background colour (all four components).
    void ChangeDataBackgroundColor(ds::Color color);

    // ---- loading and saving ---------------------------------------------------------------------
    // Each load keeps the record in memory when nothing is stored or the text is unreadable
    // (the text is kept aside; see KZ_RecordStore). One preference read and a parse each.
    void LoadData();
    // The pictures, then the unlocked items.
    void LoadImageDecoreData();
    void LoadUserItemData();
    void SaveData();
    void SaveItemsData();
    // Stores the selected picture: appended when new (isAddNew), counted once, then written.
    void SaveImageDecoreData(bool isAddNew);
    // Takes the studio's placed items into the selected picture, then saves it as new.
    void SaveDataWithImageDecore();
    // Appends the doll unless a saved doll has its id (then that entry takes its changes); the
    // first six additions log a campaign event. Saves either way.
    void SaveNewCharacter(const KZ_CharacterDecoreData& character);
    // Removes the saved doll with this doll's id (the caller saves).
    void RemoveCharacter(const KZ_CharacterDecoreData& character);
    // Appends the item to its category's entry; not saved until SaveItemsData.
    void AddUnlockedItemData(int decoreId, int itemId);
    // Takes the studio's placed items (front-most last in the hierarchy) into the selected picture.
    void SaveAllDecoreImageItems();
    // Replaces the selected picture's items with `items` in the given order and takes the
    // studio's background id; positions are truncated toward zero.
    void SaveListImageDecoreItems(const std::vector<PlacedItem>& items, int backgroundId);

    // ---- scene changes and popups -------------------------------------------------------------
    // Covers the screen with the loading popup: after `delay` s the bar fills over `duration` s
    // (unscaled time); `executeAction` runs once when it passes 68 %; the popup hides when it is
    // full. A new call replaces a loading still in progress.
    void ShowLoadingPopup(float duration, std::function<void()> executeAction, float delay);
    // ShowLoadingPopup(duration, load scene `sceneId`, 0.2).
    void LoadToScene(int sceneId, float duration);
    // ShowLoadingPopup(0.8, load the doll maker, 0.2), then takes the studio's items.
    void LoadSceneCharacterDecore();
    // Loads the main screen at once.
    void LoadScene();
    // Shows the received-item popup with `itemSprite`.
    void ShowPopupReceiveItem(const ds::Sprite* itemSprite);
    // Shows the coin popup with `value` and adds the coins; dropped while the popup is up.
    void OnCoinReward(int value);
    void ShowPopupDaily();
    // The note after a rewarded ad closed before its reward.
    static constexpr const char* kTextRewardMissed =
        "Watch the video to the end to get your reward!";
    void ShowRewardMissed();

    // ---- start and daily ----------------------------------------------------------------------
    // Loads the records (0.1 s), the localisation (1 s), covers the change to the main screen
    // (it starts 2.16 s after the call), runs the daily check and marks the game started. Not
    // guarded: each call repeats the sequence.
    void StartGame();
    // The 5 s fallback's entry: StartGame.
    void ForceStartGame();
    // A day without sign-in: the sign-in popup after 1.5 s and ResetDaily now. Then the
    // session counter and its campaign event for the first five starts.
    void CheckDailyReward();
    // Clears the day's quests, refills the free spins after 1 s, counts the active day and logs
    // "user_active" (and "campaign_day<d>" on days 1, 7, 14, 21, 28).
    void ResetDaily();
    // Spin tickets := the remote daily_freeSpin (replaced, not added).
    void ResetDailyFree();
    void CheckSystemLocalize();

    // ---- banner -------------------------------------------------------------------------------
    // Takes the remote banner side and shows the bar on that side only.
    void SetBannerPosition();
    // Sizes the bar on the banner's side for a loaded banner of `bannerHeight` pixels.
    void RefreshHeightBannerBG(float bannerHeight);
    // Takes both bars away for good (the banner was removed with the ads).
    void RemoveBannerBG();
    // The bottom bar when it is active, else the top bar.
    ds::View* GetCurrentBannerBackground() const;

    // ---- opponents ----------------------------------------------------------------------------
    // Splits strListNames at ";" into listEnemyNames.
    void GetListEnemyName();
    // A uniformly drawn opponent name into randomEnemyName (unchanged with no names).
    void SetRandomEnemyName();

    // Whether the loading popup's bar is still filling (tests, the script driver).
    bool IsLoading() const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    // The fallback's countdown stands still while the app is paused (under a full-screen ad),
    // as the game's clock would on a phone; otherwise it fires under the launch ad and the
    // ad's dismissal starts the game a second time.
    void OnApplicationPause(bool paused) override;

  private:
    void FillHooks();
    void ClearHooks();
    void PrepareLoadingLook();
    void ScheduleForceStart(float delay);
    void LoadSceneIndex(int sceneId);

    UserData m_userData;
    UserDecoreData m_userDecoreData;
    UserItemManager m_userItemManager;
    KZ_CharacterDecoreData m_selectedCharacter;
    ImageDecoreData m_selectedPhoto;

    // The loading bar's tween and whether its action ran; a copy starts with none.
    struct Live {
        Live() = default;
        Live(const Live&) {}
        Live& operator=(const Live&) { return *this; }
        ds::TweenPtr loading;
        bool isActionRun = false;
        double forceStartDue = 0;         // game time of the pending fallback
        double forceStartRemaining = -1;  // its seconds left while paused; < 0: none held
    };
    Live live_;
};
