// The home tab: the selected doll drawn large in its room, its name, the popup listing the saved
// dolls to pick another, and the create and edit buttons that open the doll maker. Other screens
// reach the tab bar and the tutorial through `instance`.
#pragma once
#include <string>

#include "core/KZ_CharacterDecoreData.h"
#include "platform/core/Component.h"

namespace ds {
class Button;
class Image;
class Text;
}  // namespace ds
class KZ_CharacterImage;
class KZ_PopupCache;
class KZ_TabBarController;

class KZ_HomeController : public ds::ComponentT<KZ_HomeController> {
  public:
    // The live home tab (set when it is created), or null.
    static KZ_HomeController* instance;
    // Room pictures behind the doll: "bg/scene_01" .. kBackgroundCount, chosen by the doll's id.
    static constexpr int kBackgroundCount = 4;

    // ---- set in the scene ---------------------------------------------------------------------
    ds::Ref<KZ_CharacterImage> characterImage;
    ds::Ref<KZ_PopupCache> popupCacheListCharacters;
    // Set in the scene; used by other screens, not by this controller.
    ds::Ref<KZ_PopupCache> popupPreviewPhoto, popupSpin;
    ds::Ref<KZ_TabBarController> tabBarController;
    // The tutorial's view (its tips); null until the tutorial lands.
    ds::Ref<ds::View> tutorialController;
    // Optional pieces: skipped when missing.
    ds::Ref<ds::Text> txtCharacterName;
    ds::Ref<ds::View> objNamePlate;      // the plate under the name, shown with a saved doll
    ds::Ref<ds::View> objEmptyHint;      // shown while no doll is saved
    ds::Ref<ds::Image> imageBackground;  // the room
    ds::Ref<ds::Button> btnEdit, btnList;

    // Shows the saved doll with the stored selected id, else the first saved doll; nothing when
    // none is saved. Linear in the saved dolls.
    void RefreshCurrentCharacter();
    // Makes `data` the selected doll, draws it, stores its id and closes the doll list.
    void SelectCharacter(const KZ_CharacterDecoreData& data);
    // Opens the daily sign-in popup of the user data manager.
    void ShowPopupDailySigin();
    // Opens the doll maker with the selected doll.
    void OpenCharacterDecoreScene();
    // Opens the doll maker with a new empty doll.
    void CreateNewCharacter();
    // Opens the list of saved dolls.
    void ShowListCharacters();
    // Background sprite for a doll id ("bg/scene_0N").
    static std::string BackgroundFor(int characterId);

    // The name plate, the first-doll hint (not while a tutorial tip stands over it) and the
    // buttons that need a saved doll.
    void RefreshEmptyState();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};
