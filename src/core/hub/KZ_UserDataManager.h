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
#include "core/KZ_UserDataHub.h"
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

class KZ_UserDataManager : public ds::ComponentT<KZ_UserDataManager>, public KZ_UserDataHub {
  public:
    // The live manager, set by the first one created; the access path of every other screen.
    static KZ_UserDataManager* instance;

    // Seconds after creation at which the game starts by itself if no ad callback did.
    static constexpr float kForceStartDelay = 5.0f;
    // The scene change starts once the loading bar passes this fill.
    static constexpr float kLoadActionFill = 0.68f;

    // ---- set in the scene ---------------------------------------------------------------------
    ds::Ref<ds::View> objPopupLoading;
    ds::Ref<ds::Image> imageLoadingProcess;     // the bar's fill (a filled image)
    ds::Ref<ds::Image> imageBackground;         // the popup's background picture
    ds::Ref<KZ_CharacterImage> characterImage;  // the doll on it; null until dolls can be drawn
    std::vector<KZ_PremiumCharacterScriptable> premiumCharacters;
    KZ_PremiumSkinPreviewScriptable premiumSkin;
    ds::Ref<ds::Text> txtCoinRewardValue;  // found under the coin popup on first use when unset
    ds::Ref<ds::Image> imageIconPopupReceiveItem;
    ds::Ref<KZ_Localization> localization;
    std::string strListNames;  // opponent names separated by ";"
    ds::Ref<KZ_Toast> toast;   // short notes over every screen
    // The splash screen's bottom layout, moved for a bottom banner (SetBannerPosition).
    ds::Ref<KZ_UIContainer> uiContainerSplash;

    // ---- records and selection ----------------------------------------------------------------
    UserData& userData() override { return m_userData; }
    UserDecoreData& userDecoreData() override { return m_userDecoreData; }
    UserItemManager& userItem() override { return m_userItemManager; }
    ImageDecoreData& selectedPhoto() override { return m_selectedPhoto; }
    KZ_CharacterDecoreData& selectedCharacter() override { return m_selectedCharacter; }
    // Selects `data` and stores its id as the selected doll id.
    void SetSelectedCharacter(const KZ_CharacterDecoreData& data) override;
    void SetSelectedPhoto(const ImageDecoreData& data) override;
    // The first saved doll with this id, or null. Linear in the dolls.
    KZ_CharacterDecoreData* GetCharacterDataWithId(int id) override;
    // Sets the selected picture's background colour (all four components).
    void ChangeDataBackgroundColor(ds::Color color) override;

    // ---- loading and saving ---------------------------------------------------------------------
    // Each load keeps the record in memory when nothing is stored or the text is unreadable
    // (the text is kept aside; see KZ_RecordStore). One preference read and a parse each.
    void LoadData() override;
    // The pictures, then the unlocked items.
    void LoadImageDecoreData();
    void LoadUserItemData();
    void SaveData() override;
    void SaveItemsData() override;
    // Stores the selected picture: appended when new (isAddNew), counted once, then written.
    void SaveImageDecoreData(bool isAddNew) override;
    // Takes the studio's placed items into the selected picture, then saves it as new.
    void SaveDataWithImageDecore() override;
    // Appends the doll unless a saved doll has its id (then that entry takes its changes); the
    // first six additions log a campaign event. Saves either way.
    void SaveNewCharacter(const KZ_CharacterDecoreData& character) override;
    // Removes the saved doll with this doll's id (the caller saves).
    void RemoveCharacter(const KZ_CharacterDecoreData& character) override;
    // Appends the item to its category's entry; not saved until SaveItemsData.
    void AddUnlockedItemData(int decoreId, int itemId) override;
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
    void LoadToScene(int sceneId, float duration) override;
    // ShowLoadingPopup(0.8, load the doll maker, 0.2), then takes the studio's items.
    void LoadSceneCharacterDecore() override;
    // Loads the main screen at once.
    void LoadScene();
    // Shows the received-item popup with `itemSprite`.
    void ShowPopupReceiveItem(const ds::Sprite* itemSprite) override;
    // Shows the coin popup with `value` and adds the coins; dropped while the popup is up.
    void OnCoinReward(int value) override;
    void ShowPopupDaily() override;
    void ShowPopupDailyIn(float seconds) override;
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
    void ResetDaily() override;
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
    ds::View* GetCurrentBannerBackground() const override;
    ds::View* hubView() override { return view(); }

    // ---- opponents ----------------------------------------------------------------------------
    // Splits strListNames at ";" into listEnemyNames.
    void GetListEnemyName();
    // A uniformly drawn opponent name into randomEnemyName (unchanged with no names).
    void SetRandomEnemyName() override;

    // Whether the loading popup's bar is still filling (tests, the script driver).
    bool IsLoading() const override;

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
