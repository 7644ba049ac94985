// The tip card shown on an item-tab change before an interstitial: one tip drawn from a text
// asset, and an OK button that asks for the interstitial at "popup_tab_inter". Its animator
// closes it. The main popup controller opens it (CheckPopupTabInter) when an interstitial may be
// shown and is ready.
#pragma once
#include <string>

#include "platform/core/Component.h"

namespace ds {
class Text;
}

class PopupTabInter : public ds::ComponentT<PopupTabInter> {
  public:
    // The packaged tips, one per line.
    static constexpr const char* kTipsPath = "data/collection/PopupTabInterTips.txt";

    // ---- set in the scene ---------------------------------------------------------------------
    ds::Ref<ds::Text> txtTipMessage;
    std::string listTextTipMessage;  // the text asset's contents

    // Shows a uniformly drawn non-empty line of listTextTipMessage.
    void UpdateTipMessage();
    // Asks for the interstitial; the card's animator closes the card.
    void OnOkTapped();

    void OnEnable() override { UpdateTipMessage(); }
};
