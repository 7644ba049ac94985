// The avatar picker: one button per avatar icon (child 2 of each is its selection mark); a pick
// stores the icon and the background that goes with it, OK closes and refreshes the screens.
#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/Button.h"

class PopupAvatar : public ds::ComponentT<PopupAvatar> {
  public:
    std::vector<ds::Ref<ds::Button>> listAvatarButton;

    void RefreshView() { UpdateSelectedButton(); }
    void UpdateSelectedButton();
    static void UpdateViewButton(ds::Button* button, bool isSelected);
    // Stores avatar `index` with background index % background count; logs "profile_change_ava".
    void OnAvatarTapped(int index);
    // Hides the popup and refreshes the profile popup and the main screen when they exist.
    void OnOkTapped();

    void OnEnable() override;
};
