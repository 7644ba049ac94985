// The wardrobe of premium dolls: one KZ_WardrobeCharacterCell per doll, a strip of tabs (the
// dolls, their Christmas variant, the wish and the doll test) and the overlay that celebrates a
// doll just unlocked. The same template ("Popups/PopupWardrobe") is the home scene's wardrobe tab
// page and the shared popup the main popup controller opens (from the doll maker): inside a popup
// holder it is a panel over a dimmed screen with a close button, as a tab page it fills the page
// between the top bar and the tab bar.
#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace ds {
class Text;
}
class KZ_WardrobeCharacterCell;

class KZ_PopupWardrobe : public ds::ComponentT<KZ_PopupWardrobe> {
  public:
    static constexpr const char* TEXT_TITLE_WARDROBE = "WARDROBE";
    static constexpr const char* TEXT_TITLE_HALLOWEEN = "CHRISTMAS";

    // ---- set in the scene ---------------------------------------------------------------------
    ds::Ref<ds::Text> txtTitle;
    ds::Ref<ds::View> objPopupReceive;
    ds::Ref<ds::View> popupReceiveContent;
    ds::Ref<ds::View> objTabNotification;
    std::vector<ds::Ref<KZ_WardrobeCharacterCell>> listWardrobeCells;
    ds::Ref<ds::View> rectCategoryContent;
    float categoryRestX = 0;          // the strip's anchored x at rest
    ds::Ref<ds::View> rectListCells;  // may be absent
    ds::Ref<ds::View> objListCells;   // switched on once the show has settled
    // The cells' full size; on a list shorter than one cell (a tablet's tab page) the cells and
    // their cards are scaled down to fit whole.
    ds::Vec2 cellBaseSize{0, 0};
    // The two variant tabs of the strip: the shown variant's tab is drawn pink.
    ds::Ref<ds::View> tabWardrobe, tabHalloween;
    bool isUnlockFullWardrobe = false;

    // ---- state --------------------------------------------------------------------------------
    bool isHalloweenShow = false;

    // Selecting the (only) tab: strip back to rest, every cell refreshed, the new-doll badge and
    // flag cleared.
    void OnSelectTab();
    // The badge on the dolls tab follows the new-doll flag.
    void RefreshTabNoti();
    // "CHRISTMAS" in the holiday variant, else "WARDROBE"; the variant tabs follow.
    void RefreshTitleText();
    // Shows a copy of `cell` (without its progress line and buttons) in the receive overlay.
    void ShowPopupReceive(KZ_WardrobeCharacterCell* cell);
    void ScrollCategoryToTop();
    void UpdateCells();
    // Scales the cells to the list's height (never below kMinCellScale, never above 1).
    void FitCells();
    static constexpr float kMinCellScale = 0.6f;
    // Switches between the dolls and their holiday variant (the strip's two variant tabs).
    void ShowVariant(bool isHalloween);

    // Whether this wardrobe sits in a popup holder (else it is the home scene's tab page).
    bool InHolder() const;

    void Awake() override;
    void OnEnable() override;

    // Registers the template under "Popups/PopupWardrobe" and the hooks of the popup
    // controller that set it up when it opens and settles.
    static void RegisterPrefab();

  private:
    void BecomeTabPage();
};
