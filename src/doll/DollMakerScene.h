// Scene 2, the doll maker: the doll large on a soft background, the round action buttons around
// it, the category tab bar and the open item page below, the hair colour strip on the hair tabs
// and the screen's popups (leave prompt, naming, RGB, try-on and wardrobe prompts).
//
// Views the script driver and the flow tests reach by path (under "Canvas/"):
//   "Stage/CharacterHolder/Character", "Buttons/BackButton", "Buttons/SaveButton",
//   "Buttons/RandomButton" (with "Count/Text" and "AdBadge"), "Buttons/UndoButton",
//   "Buttons/ClearButton", "Buttons/WardrobeButton", "Buttons/StoreButton", "Buttons/ShareButton"
//   (each shown only once its feature exists), "Panel/Tabs/Viewport/Content/Tab_<n>",
//   "Panel/Pages/Decore_<n>_scrollview/Viewport/Content/Item_<k>" (or "None"),
//   "Stage/HairColorPicker", "Popups/PopupSave" (with "…/SaveButton", "…/DiscardButton"),
//   "Popups/PopupSaveCharacter", "Popups/PopupRGB", "Popups/PopupSaveTryDoll",
//   "Popups/PopupWardrobeSave".
#pragma once

namespace ds {
class SceneManager;
}

// Registers scene 2 ("dollmaker"), the item page resources and the doll maker's popups, and
// lets the remote free-random count reach the controller.
void RegisterDollMakerScene(ds::SceneManager& scenes);
