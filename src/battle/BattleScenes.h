// The battle's scenes and views: scene 5 ("battle"), the profile and avatar popups of the main
// screen ("Popups/PopupProfile", "Popups/PopupAvatar") and the main screen's battle side.
//
// Views the script driver and the flow tests reach by path (scene 5, under "Canvas/Body/"):
//   "Top/BackButton", "Top/Theme/Label", "Dressing/PreviewButton", "Dressing/Panel/Tabs/…",
//   "Dressing/Panel/Pages/…", "Preview/SubmitButton", "Preview/KeepDressingButton",
//   "Stage/Player", "Stage/Enemy", "Stage/Countdown/Text", "Stage/Player/Score/Text",
//   "Stage/Enemy/Score/Text", "Comments", "Winner/Title", "HomeButton",
//   and under "Canvas/": "Popups/PopupPreviewDialog" (with "…/Panel/Body/OkButton"),
//   "Popups/PopupUnlockItem", "Popups/PopupChestHolder".
// Main screen: "Canvas/Profile" (opens the profile), "Canvas/Profile/Avatar" (the avatar picker),
//   "Canvas/Popups/PopupProfileHolder", "Canvas/Popups/PopupAvatarHolder".
#pragma once

namespace ds {
class Image;
class SceneManager;
class View;
}  // namespace ds
class HomeController;

// Registers scene 5 and the two popups.
void RegisterBattleScene(ds::SceneManager& scenes);

struct BattleMainScreen {
    // Fills `frame` (the profile card's avatar tile) with the avatar background and icon.
    static void BuildAvatar(ds::View* frame, ds::Image** icon, ds::Image** background);
    // Puts the HomeController on `canvas` with the avatar images, and the profile and avatar popup
    // holders under it; taps on `profileCard` open the profile and on `avatar` the picker.
    static HomeController* Install(ds::View* canvas, ds::View* profileCard, ds::View* avatar,
                                   ds::Image* icon, ds::Image* background);
};
