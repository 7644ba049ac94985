/*
 * Builds the consent popup in code: a canvas root, a dimmed background, and a panel with a title,
 * a tick box, a message and an OK button. The views are then handed to a KZ_ServiceGDPR component
 * on the root, and both buttons forward their taps to it. Title and message get no text here, only
 * their size, place and style.
 */
#include "services/ConsentDialog.h"

#include <string>

#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/KZ_ServiceGDPR.h"

using ds::Color;
using ds::Vec2;

namespace {

const Color kPlum = Color::Hex(0x5B3A5E);
const Color kDim = Color::Hex(0x1E0F22, 0.9f);
// Above every screen and popup of the game: nothing may be tapped before consent.
constexpr int kSortingOrder = 1000;

ds::Image* AddImage(ds::View* parent, const std::string& name, const std::string& sprite,
                    Color color = Color::White()) {
    ds::View* v = parent->CreateChild(name);
    auto* img = v->AddComponent<ds::Image>();
    // With an empty or unknown sprite name the image gets no sprite, only the colour; the dim
    // layer relies on this.
    if (!sprite.empty() && ds::Sprites::Has(sprite)) {
        img->SetSprite(sprite);
        // A sprite with a border is drawn sliced, so its corners keep their shape when the view is
        // larger than the sprite.
        if (img->sprite() && img->sprite()->hasBorder()) img->SetType(ds::Image::Type::Sliced);
    }
    img->SetColor(color);
    return img;
}

ds::Text* AddText(ds::View* parent, const std::string& name, int size, ds::FontStyle style,
                  Color color) {
    ds::View* v = parent->CreateChild(name);
    auto* t = v->AddComponent<ds::Text>();
    t->SetFontSize(size);
    t->SetFontStyle(style);
    t->SetColor(color);
    return t;
}

}  // namespace

KZ_ServiceGDPR* BuildConsentDialog(ds::View* parent) {
    ds::View* root = parent->CreateChild("ConsentDialog");
    root->StretchToParent();
    auto* canvas = root->AddComponent<ds::Canvas>();
    canvas->sortingOrder = kSortingOrder;
    auto* gdpr = root->AddComponent<KZ_ServiceGDPR>();

    ds::View* dialog = root->CreateChild("GDPR");
    dialog->StretchToParent();
    // The dialog is built hidden. The component sits on the root above it, so hiding the dialog
    // does not deactivate the component.
    dialog->SetActive(false);
    AddImage(dialog, "Dim", "", kDim)->view()->StretchToParent();

    ds::Image* panel = AddImage(dialog, "Panel", "ui/panel");
    panel->view()->Place({0.5f, 0.5f}, {0, -20}, {920, 900});

    ds::Image* ribbon = AddImage(panel->view(), "Ribbon", "ui/ribbon");
    ribbon->view()->Place({0.5f, 1}, {0, 70}, {860, 190});
    ds::Text* title = AddText(ribbon->view(), "Title", 64, ds::FontStyle::Bold, Color::White());
    title->view()->StretchToParent(70, 40, 70, 40);
    // The title stays on one line and shrinks from 64 towards 40 until it fits. If 40 is still too
    // large, Text::FittedSize lowers the floor to 60 % of it, which is 24.
    title->SetBestFit(true, 40);
    title->SetWrap(false);
    title->shadow = true;

    ds::Image* check = AddImage(panel->view(), "Check", "ui/checkbox_off");
    check->view()->Place({0, 1}, {70, -240}, {120, 120});
    auto* accept = check->view()->AddComponent<ds::Button>();
    accept->fadeWhenDisabled = false;  // once ticked it stays ticked, shown at full strength

    ds::Text* message = AddText(panel->view(), "Message", 38, ds::FontStyle::Medium, kPlum);
    message->view()->Place({0, 1}, {220, -230}, {630, 420});
    message->SetAlignment(ds::TextAnchor::UpperLeft);
    message->SetBestFit(true, 28);

    ds::Image* okImage = AddImage(panel->view(), "OK", "ui/button_pink", Color::Hex(0xFFFFFF));
    okImage->view()->Place({0.5f, 0}, {0, 70}, {460, 150});
    auto* ok = okImage->view()->AddComponent<ds::Button>();
    // OK starts out unusable, and nothing in this function enables it; that is left to the
    // component, which receives the button as btnOK below.
    ok->SetInteractable(false);
    ds::Text* okLabel = AddText(okImage->view(), "Label", 48, ds::FontStyle::Bold, Color::White());
    okLabel->view()->StretchToParent(0, 6, 0, 0);  // above the button's lip
    okLabel->SetText("OK");
    okLabel->shadow = true;

    gdpr->objGDPR = dialog;
    gdpr->imgCheck = check;
    gdpr->btnAccept = accept;
    gdpr->btnOK = ok;
    gdpr->txtTitle = title;
    gdpr->txtMessage = message;
    gdpr->txtOK = okLabel;

    // The listeners capture a Ref instead of the raw pointer, so a tap that arrives after the
    // component is gone does nothing.
    ds::Ref<KZ_ServiceGDPR> self = gdpr;
    accept->onClick.AddListener([self] {
        if (self) self->OnAcceptTapped();
    });
    ok->onClick.AddListener([self] {
        if (self) self->OnOkTapped();
    });
    return gdpr;
}
