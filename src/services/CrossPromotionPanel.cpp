/*
 * Assembles the cross-promotion card's view tree in code and wires it to its controller. AddImage
 * makes each picture, and the card's root view carries the button and the controller, while the
 * ribbon text and the trailer player sit on views below it. The controller receives the
 * configuration, player, preview and name text through its fields, and a tap on the root is passed
 * to it.
 */
#include "services/CrossPromotionPanel.h"

#include <string>

#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/KZ_CrossController.h"
#include "services/KZ_CrossTrailerPlayer.h"

using ds::Color;

namespace {

// An empty or unknown sprite name is not an error: the image then gets just its colour and touch
// setting.
ds::Image* AddImage(ds::View* parent, const std::string& name, const std::string& sprite,
                    Color color, bool catchesTouches) {
    ds::View* v = parent->CreateChild(name);
    auto* img = v->AddComponent<ds::Image>();
    if (!sprite.empty() && ds::Sprites::Has(sprite)) {
        img->SetSprite(sprite);
        // A bordered sprite is drawn in slices, so its corners keep their shape when the view is
        // stretched, for instance to 900 by 760.
        if (img->sprite() && img->sprite()->hasBorder()) img->SetType(ds::Image::Type::Sliced);
    }
    img->SetColor(color);
    img->SetRaycastTarget(catchesTouches);
    return img;
}

}  // namespace

KZ_CrossController* BuildCrossPromotionPanel(ds::View* parent,
                                             const KZ_GameConfigScriptableObject* config) {
    // Built inactive so the controller's hooks first run with every field set.
    ds::Image* card = AddImage(parent, "CrossPromotion", "ui/panel", Color::White(), true);
    ds::View* root = card->view();
    root->SetActive(false);
    root->Place({0.5f, 0.5f}, {0, 0}, {900, 760});
    auto* tap = root->AddComponent<ds::Button>();

    // Every image below the root is made with catchesTouches false, leaving the root's image to
    // take the tap for the whole card.
    ds::Image* ribbon = AddImage(root, "Ribbon", "ui/ribbon", Color::White(), false);
    ribbon->view()->Place({0.5f, 1}, {0, 60}, {860, 170});
    ds::View* nameView = ribbon->view()->CreateChild("ProductName");
    nameView->StretchToParent(70, 36, 70, 36);
    auto* name = nameView->AddComponent<ds::Text>();
    name->SetFontSize(56);
    name->SetFontStyle(ds::FontStyle::Bold);
    name->SetColor(Color::White());
    name->SetWrap(false);
    name->SetBestFit(true, 32);
    name->shadow = true;

    // The trailer window: clipped to its rounded frame, empty cream until the trailer starts.
    ds::Image* window = AddImage(root, "Window", "ui/panel_cream", Color::Hex(0xFFF6EC), false);
    window->view()->Place({0.5f, 0.5f}, {0, -40}, {800, 520});
    window->view()->AddComponent<ds::Mask>();
    ds::View* preview = window->view()->CreateChild("Preview");
    preview->StretchToParent(12, 12, 12, 12);
    // Inactive until the trailer has something to show; the controller gets this view as
    // objPreview.
    preview->SetActive(false);
    auto* player = preview->AddComponent<KZ_CrossTrailerPlayer>();

    ds::Image* badge = AddImage(root, "PlayBadge", "ui/button_round_white", Color::White(), false);
    badge->view()->Place({1, 0}, {-30, 30}, {140, 140});
    ds::Image* icon = AddImage(badge->view(), "Icon", "ui/icon_play", Color::White(), false);
    icon->view()->Place({0.5f, 0.5f}, {4, 4}, {72, 72});

    auto* controller = root->AddComponent<KZ_CrossController>();
    controller->gameConfig = config;
    controller->videoPlayer = player;
    controller->objPreview = preview;
    controller->txtProductName = name;
    ds::Ref<KZ_CrossController> self = controller;
    // The listener tests its reference first, so a tap does nothing once that reference is empty.
    tap->onClick.AddListener([self] {
        if (self) self->OnStoreTapped();
    });

    root->SetActive(true);
    return controller;
}
