// The store tab: a scrolled page of sections (offers, the daily deal, coin packs, the two
// unlock-all bundles and the premium-doll bundle) under a header with the coin balance. Every
// real-money purchase first asks a grown-up (KZ_ParentalGate). Template "Popups/PopupStore",
// opened by the home scene's tab bar.
#pragma once
#include "platform/core/Component.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

class KZ_ParentalGate;

class KZ_PopupStore : public ds::ComponentT<KZ_PopupStore> {
  public:
    ds::Ref<ds::Text> txtCoin;
    ds::Ref<ds::ScrollRect> scrollRect;
    ds::Ref<ds::View> contentPanel;
    ds::Ref<ds::View> targetDailyDeal;
    ds::Ref<KZ_ParentalGate> parentalGate;
    // The note that a purchase waits for a parent's approval ("ask to buy").
    ds::Ref<ds::View> objDeferredNote;

    void RefreshCoin();
    // Opens the more-coins popup.
    void SnapToCoin();
    // Scrolls so that the daily deal sits at the top of the view.
    void SnapToDaily();
    // Lays the page out again after a section appeared or went, `delay` seconds from now.
    void RefitLater(float delay);
    // Asks the parental gate, then runs `buy`.
    void AskThenBuy(std::function<void()> buy);
    // Shows the approval note for a few seconds.
    void ShowDeferredNote();

    void OnEnable() override;
    void OnDisable() override;

    static void RegisterPrefab();
};
