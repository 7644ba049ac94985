// The battle's offer for a locked item: watch a video, or pay 500 coins. The opener (a locked item
// button in the battle) sets the two actions and the item's picture, then shows the popup.
//
// The pay button works only with at least 500 coins; below that a tap on it opens the store's
// "more coins" offer (above the battle), else a friendly line under the buttons says how to get
// the item anyway. Coins won from the offer light the pay button up while the popup is open.
// Coins are taken only when they are there, so the balance never goes below 0.
#pragma once
#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class PopupUnlockItem : public ds::ComponentT<PopupUnlockItem> {
  public:
    static constexpr int unlock_price = 500;

    ds::Ref<ds::Button> buttonPrice;
    ds::Ref<ds::Button> buttonAd;
    ds::Ref<ds::Image> imageItem;    // the locked item's picture (optional)
    ds::Ref<ds::View> shortCatcher;  // over the pay button while coins are short
    ds::Ref<ds::Text> textNotice;    // the friendly line when coins are short
    std::function<void()> watchAdAction;
    std::function<void()> useGemAction;

    // Shows `icon` (may be null) and the two actions, then opens the popup.
    void Open(const ds::Sprite* icon, std::function<void()> watchAd, std::function<void()> useGem);
    // Pay button interactable iff the balance reaches the price.
    void UpdateView();
    void OnAdTapped();
    void OnGemTapped();
    // A tap on the greyed pay button: the more-coins popup, or the notice.
    void OnShortTapped();
    // Closes with the popup's animation (deactivates the view at its end).
    void Hide();
    // Deactivates the popup's view.
    void OnHide();

    void OnEnable() override;
    void OnDisable() override;

    // Builds the popup (inactive) under `parent` and returns it.
    static PopupUnlockItem* Build(ds::View* parent);

  private:
    // While the more-coins offer is open: the pay button follows the balance.
    void WatchBalance();
    ds::Ref<ds::View> moreCoins_;
};
