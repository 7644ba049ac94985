// The buttons that open the shared popups of the main popup controller (sign-in, gallery,
// wardrobe, store, quests, spin). Each does nothing while the user data manager or its popup
// controller is missing.
#pragma once
#include <string>

#include "platform/core/Component.h"

class KZ_MainPopupController;

class KZ_MainButtonController : public ds::ComponentT<KZ_MainButtonController> {
  public:
    void OnSigninTapped();
    // Opens the gallery, rebuilding its list when a picture was saved since it was last opened.
    void OnGalleryTapped();
    void OnWardrobeTapped();
    void OnHalloweenTapped();
    void OnStoreTapped();
    void OnQuestTapped();
    void OnSpinTapped();

    // Whether the popup template `fileName` (under "Popups/") is part of the game yet; buttons
    // whose popup has not landed are drawn disabled.
    static bool HasPopup(const std::string& fileName);

  private:
    static KZ_MainPopupController* Popups();
};
