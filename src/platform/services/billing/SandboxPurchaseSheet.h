// The purchase sheet the desktop store draws at the bottom of the screen, in the system's look
// (greys and the system blue, not the game's palette): store name, product icon, title, price,
// a Buy button and a Cancel button. It says that no money is charged.
//
// Views (under the canvas root "SandboxPurchaseSheet"): "Sheet", "Sheet/Title", "Sheet/Price",
// "Sheet/BuyButton", "Sheet/CancelButton".
#pragma once
#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace ds {

class SandboxPurchaseSheet : public ComponentT<SandboxPurchaseSheet> {
  public:
    struct Content {
        std::string title;
        std::string price;
        std::string note;  // a line under the price ("You already own this...")
    };
    // Builds the sheet under `root` (a canvas root stretched over the screen).
    static SandboxPurchaseSheet* Build(View* root, const Content& content);

    // Run once by the first of the two buttons; the owner removes the view.
    std::function<void()> onBuy;
    std::function<void()> onCancel;

    // After Buy: the buttons stop taking taps and the Buy label says the store is working.
    void ShowProcessing();

  private:
    Ref<Button> buy_, cancel_;
    Ref<Text> buyLabel_;
    bool answered_ = false;
    friend struct SheetAccess;
};

}  // namespace ds
