// The settings popup: sound and music switches, the text size, the language button (shown only
// when the remote switch allows languages), rating, restoring purchases and the no-ads pack.
// Opened from the gear buttons of the main screens through the main popup controller.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/Image.h"

namespace ds {
class Button;
}

class KZ_PopupSettingController : public ds::ComponentT<KZ_PopupSettingController> {
  public:
    // What the popup asks of the purchase and ad controllers; each is skipped while empty (the
    // store fills them when it starts).
    struct Hooks {
        // Restores the player's non-consumable purchases; `done` runs when the store answered.
        std::function<void(std::function<void()> done)> restorePurchases;
        // Buys the no-ads pack; `done(success)` runs when the store answered.
        std::function<void(std::function<void(bool)> done)> buyNoAds;
        // The ad controller's OnRemoveAds after a bought no-ads pack.
        std::function<void()> removeAds;
        // Whether the no-ads pack is owned already (its button then shows as done).
        std::function<bool()> noAdsOwned;
    };
    static Hooks& hooks();

    // Text sizes the player can pick, in percent.
    static const std::vector<int>& TextSizes();
    // Applies the stored text size to every label (start of the game and after a change).
    static void ApplyStoredTextSize();

    // ---- set in the template ------------------------------------------------------------------
    ds::Ref<ds::View> objBtnLanguage;
    // Beside the language button; alone in the middle of its row when that button is hidden.
    ds::Ref<ds::View> objBtnRate;
    ds::Ref<ds::Image> imgButtonSound, imgButtonMusic;
    ds::Ref<ds::Image> imgSoundBG, imgMusicBG;
    std::string sprtSoundOn = "ui/icon_sound", sprtSoundOff = "ui/icon_sound_off";
    std::string sprtMusicOn = "ui/icon_music", sprtMusicOff = "ui/icon_music_off";
    std::string sprtButtonOn = "ui/switch_on", sprtButtonOff = "ui/switch_off";
    // The text-size choices, in the order of TextSizes(), and their marks.
    std::vector<ds::Ref<ds::Image>> textSizeMarks;
    ds::Ref<ds::View> objBtnNoAds;

    void OnSoundTapped();
    void OnMusicTapped();
    void OnRateTapped();
    void OnRestorePurchaseTapped();
    void OnNoAdsTapped();
    void OnLanguageTapped();
    void OnTextSizeTapped(int percent);
    void UpdateViewButtonSettings();

    // Registers the template "Popups/PopupSetting".
    static void RegisterPrefab();

    void Start() override;
    void OnEnable() override;
};
