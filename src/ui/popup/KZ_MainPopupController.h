// Owner of the shared popups of the main screens (wardrobe, store, sign-in, spin, gallery,
// quests, photo preview, screenshot flash, photo permission, rewarded-interstitial offer, the
// save-photo confirmation and the tab-interstitial offer) and of the random gift. Other screens
// open them through it (KZ_UserDataHub::instance->mainPopupController).
//
// Each shared popup is a KZ_PopupCache holder for "Popups/<name>" with the names below: a popup
// arrives by registering its template under that path (ds::Resources::RegisterPrefab). What a
// popup must do when the controller opens it (the wardrobe's holiday title, the gallery's list)
// goes through hooks() that the popup's own code fills; an empty hook is skipped.
#pragma once
#include <functional>
#include <memory>

#include "platform/core/Component.h"

namespace ds {
struct Sprite;
}
class KZ_PopupCache;

class KZ_MainPopupController : public ds::ComponentT<KZ_MainPopupController> {
  public:
    // Template names of the holders that Build makes, under KZ_PopupCache::kFolder.
    static constexpr const char* kWardrobe = "PopupWardrobe";
    static constexpr const char* kStore = "PopupStore";
    static constexpr const char* kDaily = "PopupDailyReward";
    static constexpr const char* kSpin = "PopupSpin";
    static constexpr const char* kGallery = "PopupDecore";
    static constexpr const char* kQuest = "PopupDailyQuest";  // has a tablet variant
    static constexpr const char* kPreviewPhoto = "PopupPreviewPhoto";
    static constexpr const char* kScreenshotFz = "ScreenshotFz";
    static constexpr const char* kPhotoPermission = "PopupPhotoPermission";
    static constexpr const char* kInterReward = "PopupInterReward";
    // Coins for a rewarded video, offered wherever a coin price cannot be paid.
    static constexpr const char* kMoreCoin = "PopupMoreCoin";
    static constexpr const char* kSetting = "PopupSetting";
    static constexpr const char* kRate = "PopupRate";
    static constexpr const char* kLanguages = "PopupLanguages";

    // The popup-specific steps of the operations below, filled by each popup's code.
    struct Hooks {
        // DisplayWardrobe, after the holder opened: set the wardrobe's isHalloweenShow and
        // refresh its title. `popup` is the wardrobe popup's root.
        std::function<void(ds::View* popup, bool isHalloween)> wardrobeOpened;
        // The wardrobe settled (true: enable the wardrobe and its cell list) or hid (false).
        std::function<void(ds::View* popup, bool shown)> wardrobeContent;
        // The gallery settled (true: show the preview list, rebuilt when refreshData, else
        // loaded) or hid (false: hide the preview list).
        std::function<void(ds::View* popup, bool shown, bool refreshData)> galleryContent;
        // OnScreenshotFz, after the holder opened: show `image` in the flash's target image.
        std::function<void(ds::View* popup, std::shared_ptr<ds::Sprite> image)> screenshotImage;
        // CheckPopupTabInter: true when an interstitial may be offered now and is loaded (the ad
        // controller's pacing, no-ads and first-time checks); asks for a load when not loaded.
        std::function<bool()> tabInterReady;
        // DisableGiftImmediate: take `gift` (giftController) off the screen at once and
        // schedule the next one.
        std::function<void(ds::Component* gift)> disableGift;
    };
    static Hooks& hooks();

    // ---- set in the scene (Build fills them) --------------------------------------------------
    ds::Ref<KZ_PopupCache> popupCacheWardrobe;
    ds::Ref<KZ_PopupCache> popupCacheStore;
    ds::Ref<KZ_PopupCache> popupCacheDaily;
    ds::Ref<KZ_PopupCache> popupCacheSpin;
    ds::Ref<KZ_PopupCache> popupCacheGallery;
    ds::Ref<KZ_PopupCache> popupCacheQuest;
    ds::Ref<KZ_PopupCache> popupPreviewPhoto;
    ds::Ref<KZ_PopupCache> popupCacheScreenshotFz;
    ds::Ref<KZ_PopupCache> popupCachePhotoPermission;
    ds::Ref<KZ_PopupCache> popupCacheInterReward;
    ds::Ref<KZ_PopupCache> popupCacheMoreCoin;
    ds::Ref<KZ_PopupCache> popupCacheSetting;
    ds::Ref<KZ_PopupCache> popupCacheRate;
    ds::Ref<KZ_PopupCache> popupCacheLanguages;
    // The save-photo confirmation (a view with a KZ_PopupAnimation).
    ds::Ref<ds::View> objPopupSavePhoto;
    // The tab-interstitial offer (PopupTabInter); null until that popup lands.
    ds::Ref<ds::View> objPopupTabInter;
    // The random gift controller (KZ_RandomGiftController); null until the gift lands.
    ds::Ref<ds::Component> giftController;

    // Run by PopupSavePhotoYesTapped / PopupSavePhotoNoTapped.
    std::function<void()> popupSavePhotoActionYes, popupSavePhotoActionNo;

    // A controller on a new view under `parent` (full-screen, drawn above the screens) with an
    // inactive holder for every shared popup and the save-photo confirmation built by PopupKit.
    static KZ_MainPopupController* Build(ds::View* parent);

    // Opens the wardrobe in its normal or holiday variant; its cells are built once it settled.
    void DisplayWardrobe(bool isHalloween);
    void OnShowWardrobe() { DisplayWardrobe(false); }
    void OnShowHalloween() { DisplayWardrobe(true); }
    // The live controller (the one whose view survives scene loads), or null.
    static KZ_MainPopupController* Live();
    // Open the settings, the rating and the language popups.
    void ShowSetting() { Open(popupCacheSetting.get()); }
    void ShowRate() { Open(popupCacheRate.get()); }
    void ShowLanguages() { Open(popupCacheLanguages.get()); }
    // Opens the gallery; once it settled its list is rebuilt (refreshData) or just loaded.
    void ShowGallery(bool refreshData);
    // Shows the tab-interstitial offer when an interstitial may be shown and is loaded.
    void CheckPopupTabInter();
    // Stores both callbacks and opens the confirmation.
    void ShowPopupSavePhoto(std::function<void()> actionYes, std::function<void()> actionNo);
    // Run the stored callback, if any; the confirmation stays open.
    void PopupSavePhotoYesTapped();
    void PopupSavePhotoNoTapped();
    // Hides the confirmation through its animator and forgets both callbacks.
    void HidePopupSavePhoto();
    // Opens the screenshot flash showing `image`.
    void OnScreenshotFz(std::shared_ptr<ds::Sprite> image);
    // Opens the more-coins popup (a coin price the player cannot pay).
    void ShowPopupMoreCoin();
    // Takes the random gift off the screen at once (captures call it so that no gift shows in a
    // picture); the next gift is scheduled as usual. Nothing while the gift has not landed.
    void DisableGiftImmediate();
    // No effect: nothing opens the permission hint after a refusal.
    void OnShowSettingPhotoPermission() {}

    // Routes the utilities' screenshot flash to this controller.
    void Awake() override;
    void OnDestroy() override;

  private:
    static void Open(KZ_PopupCache* cache);
};
