// Scene 3, the home scene: the five-tab bar at the bottom (lifted above a bottom banner), the tab
// popups above it (the home tab with the selected doll; the other tabs' popups as they land), the
// back button to the main screen and the doll-list popup. It also holds the photo studio's place
// ("Canvas/Studio", inactive until the studio lands).
//
// Views the script driver and the flow tests reach by path (under "Canvas/"):
//   "UIContainer/TabBar/Tab_<0..4>" (store, wardrobe, home, gallery, quests),
//   "PopupHolder/HomePopup/Page/Buttons/CreateButton", ".../Buttons/EditButton",
//   ".../Page/ListButton", ".../Page/NamePlate/Name", ".../Page/Stage/Character",
//   "TopBar/BackButton", "Popups/PopupListCharacters/PopupListCharacters(Clone)/Panel/Body/
//   Scroll/Viewport/Content/Cell_<i>" (and ".../NewCell").
#pragma once

namespace ds {
class SceneManager;
}

// Registers scene 3 ("home") and the doll-list popup's template.
void RegisterHomeScene(ds::SceneManager& scenes);
