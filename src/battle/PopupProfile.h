// The profile popup: the player's avatar, name (edited in place) and battle statistics (games,
// wins, best score). Its views are set by BattleScenes' prefab "Popups/PopupProfile".
#pragma once
#include "platform/core/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

class PopupProfile : public ds::ComponentT<PopupProfile> {
  public:
    // The live popup (set when it is created), or null.
    static PopupProfile* instance;

    ds::Ref<ds::Image> imageAvatarIcon, imageAvatarBackground;
    ds::Ref<ds::InputField> inputTextUsername;  // interactable only while editing
    ds::Ref<ds::Text> textTotalGames, textTotalWins, textHighestScore;

    // The name field and the three statistics from the stored values.
    void RefreshData();
    // The avatar icon and background from the stored indices.
    void RefreshAvatar();
    // Opens the avatar popup of the main screen.
    void OnChangeAvatarTapped();
    // Makes the name editable and gives it the keyboard; logs "profile_change_name".
    void OnEditTapped();
    // Stores the typed name as it stands; the field locks again 0.1 s later.
    void OnEndEdit();
    void DisableInteractable();

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
};
