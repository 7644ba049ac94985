/*
 * Shows the stored avatar as marked, saves a new pick at once on tapping it, and on OK hides
 * itself and has the other screens redraw. Since the tap already saves, OK confirms nothing; it
 * just closes and refreshes.
 */
#include "battle/PopupAvatar.h"

#include "battle/AvatarSpriteConfigScriptable.h"
#include "battle/BattleServices.h"
#include "battle/HomeController.h"
#include "battle/PopupProfile.h"
#include "core/KZ_GameData.h"
#include "services/KZ_AnalyticsEventManager.h"
#include "ui/popup/KZ_PopupAnimation.h"

void PopupAvatar::OnEnable() {
    UpdateSelectedButton();
    if (auto* a = BattleServices::Analytics()) a->LogEvent("popup_avatar_show");
}

void PopupAvatar::UpdateSelectedButton() {
    int selected = KZ_GameData::selectedAvatar();
    for (size_t i = 0; i < listAvatarButton.size(); ++i)
        UpdateViewButton(listAvatarButton[i].get(), static_cast<int>(i) == selected);
}

void PopupAvatar::UpdateViewButton(ds::Button* button, bool isSelected) {
    if (!button) return;
    // The mark is found by position, so reordering a button's children breaks the selection
    // display.
    if (ds::View* mark = button->view()->child(2)) mark->SetActive(isSelected);
}

void PopupAvatar::OnAvatarTapped(int index) {
    KZ_GameData::SetSelectedAvatar(index);
    size_t backgrounds = AvatarSpriteConfigScriptable::Get().avatarBackgrounds.size();
    // Backgrounds repeat when there are fewer of them than avatars: avatar 7 with 5 backgrounds
    // gets background 2. The zero check avoids a modulo by zero.
    KZ_GameData::SetSelectedAvatarBackground(backgrounds ? index % static_cast<int>(backgrounds)
                                                         : 0);
    UpdateSelectedButton();
    if (auto* a = BattleServices::Analytics()) a->LogEvent("profile_change_ava", "ava_id", index);
}

void PopupAvatar::OnOkTapped() {
    if (auto* anim = GetComponent<KZ_PopupAnimation>()) {
        anim->OnHide();
    } else {
        view()->SetActive(false);
    }
    if (PopupProfile* p = PopupProfile::instance) p->RefreshAvatar();
    if (HomeController* h = HomeController::instance) h->RefreshAvatar();
}
