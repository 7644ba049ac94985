// The tab bar and its pages: one tab button per category (or sticker set) and the page of the
// open tab, created from its resource on first use and kept for the scene's life. Every tab
// change may show an interstitial or the tab-interstitial offer. The doll maker's
// KZ_CharacterDecoreController and the photo studio's sticker tabs derive from it.
#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/Image.h"

namespace ds {
class Image;
}

class KZ_DecoreControllerBase : public ds::Component {
  public:
    // ---- set in the scene ---------------------------------------------------------------------
    // Tab buttons, index = tab index. Child 1 is the icon, child 2 the selection mark.
    std::vector<ds::Ref<ds::Image>> decoreBarButtons;
    // The page of each tab once created; its length is the number of tabs.
    std::vector<ds::Ref<ds::View>> listScrollCache;
    ds::Ref<ds::View> decoreScrollHolder;  // where pages are created
    bool hideIconOnTapped = false;
    ds::Color selectedColor = ds::Color::White(), defaultColor = ds::Color::White();

    // The open tab; -1 for none.
    int lastDecoreIndex = -1;

    // Hides and shows the open page again so that its buttons re-read their states.
    void RefreshCurrentPage();
    // Shows the page of `decoreId` and hides the one open before.
    virtual void ShowDecorePage(int decoreId);
    // The page of `decoreId`, created on first use under decoreScrollHolder; null past the tabs
    // or when its resource is missing. The first call per tab builds the page and its buttons.
    ds::View* GetScrollItemWithDecoreId(int decoreId);
    // "DecoreScrolls/Decore_{decoreId}_scrollview".
    virtual std::string GetScrollPageName(int decoreId) const;
    // A tab was tapped: mark it, show its page, then the interstitial or the offer check.
    virtual void OnDecoreTabClicked(int index);
    // Hides the open page and goes back to the default tab.
    void OnClear();
    virtual int GetDefaultIndex() const { return 0; }
    // Shows the tab's selection mark (child 2) and lifts its icon (child 1; hidden instead when
    // hideIconOnTapped).
    void SetSelected(ds::Image* tabButton, bool isSelected);
};
