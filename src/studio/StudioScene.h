// The photo studio's views, built into the home scene's "Canvas/Studio" the first time the
// studio opens: the picture (background and decoreView, the whole screen), the controls over it
// (top row, side buttons, the palette panel with its four tabs), the studio's popups, and the
// templates of a placed item and of a doll-list cell. Palette pages are packaged resources
// ("ImageDecoreScrolls/ImageDecore_{n}_scrollview", n = 0 backgrounds, 1 stickers, 2 bubbles,
// 3 the doll list), created when their tab first opens.
//
// Views the script driver and the flow tests reach by path (under "Canvas/Studio/"):
//   "Picture/Background", "Picture/DecoreView/ImageDecoreItem(Clone)",
//   "MainUI/Top/BackButton", ".../SaveButton", ".../NewButton", ".../ClearButton",
//   ".../RandomButton", ".../GalleryButton", "MainUI/Side/DollMakerButton", ".../WardrobeButton",
//   ".../StoreButton", ".../SigninButton", ".../PaintButton", ".../PhotoButton", ".../ShareButton",
//   "MainUI/Palette/Tabs/Tab_<0..3>",
//   "MainUI/Palette/Pages/ImageDecore_<n>_scrollview/Viewport/Content/Item_<i>" (palette cells),
//   ".../ImageDecore_3_scrollview/Viewport/Content/AddCell", ".../Cell_<dollId>/Doll",
//   ".../Cell_<dollId>/Buttons/{EditSkinButton,RenameButton,DeleteButton}",
//   "Popups/PopupSavePhoto/Panel/Body/{SaveButton,DiscardButton}", "Popups/PopupSaved",
//   "Popups/PopupDeleteDoll/Panel/Body/{SaveButton,DiscardButton}", "Popups/PopupRGB",
//   "Popups/PopupSaveCharacter", "Popups/PopupGallerySave", "Popups/PopupShareHolder/PopupShare/
//   Panel/Body/{Buttons/{DownloadButton,ShareButton,GalleryButton},DoneButton}".
// A placed item: "<item>/ItemSettingUI/{DeleteHandle,FlipHandle,RotateHandle,ScaleHandle}",
// "<item>/CharacterSettingUI/..." for dolls, "<item>/Text" for a bubble's field.
#pragma once

namespace ds {
class View;
}

class StudioScene {
  public:
    // Registers the palette pages with ds::Resources.
    static void RegisterPrefabs();
    // Puts the studio's root component on the home scene's inactive "Studio" view; the views
    // are built when it first opens. Opens it at once when a screen asked for it
    // (StudioEntry::RequestOnNextLoad).
    static void Attach(ds::View* studio);
    // Opens the studio of the live home scene; false when there is none.
    static bool Open();
};
