// The main screen's battle side: the player's avatar on the profile card, the avatar and profile
// popups, and the two ways in — the battle (after the versus intro) and the doll-maker hub.
#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/ui/Image.h"

class HomeController : public ds::ComponentT<HomeController> {
  public:
    static HomeController* instance;
    static constexpr const char* dollMakerTutorialPath = "Tutorial/TutorialDollMaker";

    ds::Ref<ds::Image> imageAvatarIcon, imageAvatarBackground;
    ds::Ref<ds::View> goPopupAvatar;   // the avatar popup's holder
    ds::Ref<ds::View> goPopupProfile;  // the profile popup's holder

    void RefreshAvatar();
    void OnShowPopupAvatar();
    void OnShowPopupProfile();
    // Draws the opponent's name and plays the versus intro, which loads the battle.
    void OnBattleTapped();
    void OnDollMakerTapped();
    // Nothing to do in this version (the doll-maker tutorial starts in the home scene).
    void CheckHomeTutorial() {}

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};
