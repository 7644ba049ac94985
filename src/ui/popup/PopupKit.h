// Builders for the game's standard popup and buttons, so every screen's popups look alike:
// a dimmed full-screen background (#1E0F22 at 0.9), a white rounded panel ("ui/panel", sliced)
// that scales in with out-back, a pink ribbon title across its top, a round close button at its
// top right and a content area for the popup's own views.
//
//   ds::Resources::RegisterPrefab("Popups/PopupSpin", [] {
//       auto root = std::make_unique<ds::View>("PopupSpin");
//       PopupKit::PopupViews p = PopupKit::BuildPopup(root.get(), {.title = "LUCKY SPIN"});
//       ds::Button* spin = PopupKit::BuildButton(p.body, "SpinButton", "Spin");
//       spin->view()->Place({0.5f, 0}, {0, 40}, {440, 128});
//       root->AddComponent<KZ_PopupSpin>();
//       return root;
//   });
//
// Sizes are canvas units (1080 × 1920). Built views are plain views: move, resize or restyle
// them after building. Listeners capture Refs, so templates built here instantiate correctly.
// Buttons get their click sound from ds::Button::onAnyClick; add no sound listener of your own.
#pragma once
#include <cstdint>
#include <string>

#include "platform/core/Math.h"
#include "platform/ui/Text.h"
#include "ui/popup/PopupAnimationType.h"

namespace ds {
class Button;
class GridLayoutGroup;
class Image;
class View;
}  // namespace ds
class KZ_PopupAnimation;

class PopupKit {
  public:
    // Palette of the popups.
    static constexpr uint32_t kPlum = 0x5B3A5E;      // text and icons
    static constexpr uint32_t kDim = 0x1E0F22;       // dimmed background
    static constexpr uint32_t kHotPink = 0xFF5FA2;   // call to action
    static constexpr uint32_t kLavender = 0x9B7BFF;  // secondary action
    static constexpr float kDimAlpha = 0.9f;

    struct PopupOptions {
        // Ribbon text (popup titles in capitals); empty: no ribbon, the content area grows.
        std::string title;
        // Size of the panel.
        ds::Vec2 panelSize{920, 1160};
        PopupAnimationType animationType = PopupAnimationType::scale;
        bool closeButton = true;
        // Cream panel ("ui/panel_cream") instead of white.
        bool cream = false;
    };

    // What BuildPopup made; fields are null when the option left them out.
    struct PopupViews {
        ds::View* root = nullptr;                // full screen, inactive: activate it to show
        KZ_PopupAnimation* animation = nullptr;  // on root: content = panel, background = dim
        ds::Image* background = nullptr;         // the dim, catches the touches behind the popup
        ds::View* panel = nullptr;               // the content that scales or slides
        ds::View* ribbon = nullptr;
        ds::Text* title = nullptr;
        ds::Button* closeButton = nullptr;  // calls animation->OnHide()
        ds::View* body = nullptr;           // the area for the popup's own views, inside the panel
    };

    // Turns `root` into a standard popup: switches it off (nothing runs until it is shown),
    // stretches it over its parent and builds dim, panel, ribbon, close button and content
    // area under it with a KZ_PopupAnimation on it. `root` may be a detached prefab root.
    static PopupViews BuildPopup(ds::View* root, const PopupOptions& options);
    // The same with the default options (no title).
    static PopupViews BuildPopup(ds::View* root);
    // A full-screen popup or tab page: stretches `root` over its parent and gives it a "Page"
    // child over the whole of it, which a KZ_PopupAnimation on `root` shows and hides with `type`
    // (whether `root` is on is left as it was).
    struct PageViews {
        ds::View* page = nullptr;
        KZ_PopupAnimation* animation = nullptr;
    };
    static PageViews BuildPage(ds::View* root, PopupAnimationType type);
    // On a canvas too short for the panel (a tablet's 1080 × 1440), shrinks the panel with its
    // ribbon and close button evenly into the screen's safe area, `margin` kept above and below,
    // centred there; nothing changes where it fits. Call once the panel has its final size; the
    // animation then scales the panel in to that smaller size.
    static void FitToSafeArea(PopupViews& popup, float margin = 24);

    // A pill button (sliced `sprite`: "ui/button_pink", "ui/button_lavender", "ui/button_mint",
    // "ui/button_sky", "ui/button_gold") centred in `parent`, with a white Quicksand Bold 48
    // label with the soft plum shadow that shrinks to fit. The press scale (0.94) and the
    // disabled fade come with ds::Button. Sizes below 120 × 120 are raised to it.
    static ds::Button* BuildButton(ds::View* parent, const std::string& name,
                                   const std::string& label,
                                   const std::string& sprite = "ui/button_pink",
                                   ds::Vec2 size = {440, 128});
    // The label of a button made by BuildButton (null for other buttons).
    static ds::Text* ButtonLabel(const ds::Button* button);

    // A round white icon button ("ui/button_round_white", 140 diameter by default) centred in
    // `parent`, with the plum icon `iconSprite` ("ui/icon_close", "ui/icon_back"...) on it.
    static ds::Button* BuildIconButton(ds::View* parent, const std::string& name,
                                       const std::string& iconSprite, float diameter = 140);

    // A label centred in `parent`, wrapped at its width (size it after building).
    static ds::Text* BuildText(ds::View* parent, const std::string& name, const std::string& text,
                               int fontSize = 40, ds::FontStyle style = ds::FontStyle::Medium,
                               ds::Color color = ds::Color::Hex(kPlum));
    // An image centred in `parent` at the sprite's native size, sliced when the sprite has a
    // nine-slice border; no sprite (empty name): a flat rectangle of `color`.
    static ds::Image* BuildImage(ds::View* parent, const std::string& name,
                                 const std::string& sprite, ds::Color color = ds::Color::White());
    // A small two-choice prompt `name` under `parent` (inactive: activate it to show): a cream
    // popup titled `title`, a line of text, a hot-pink "SaveButton" (`yes`) on the right and a
    // lavender "DiscardButton" (`no`) on the left. The buttons come back through the pointers;
    // add their listeners (Hide the prompt first).
    static ds::View* BuildPrompt(ds::View* parent, const std::string& name,
                                 const std::string& title, const std::string& message,
                                 const std::string& yes, const std::string& no,
                                 ds::Button** yesButton, ds::Button** noButton);
    // Closes a popup root: its animator's hide, or switched off when it has none.
    static void Hide(ds::View* popup);

    // Turns `scrollView` into a vertical list of cells: a ScrollRect that also takes drags between
    // the cells, a masked "Viewport" and a "Content" grid (centred at the top) that grows with its
    // cells. Returns the grid; set its cell size, spacing and padding after building.
    static ds::GridLayoutGroup* BuildVerticalScrollGrid(ds::View* scrollView);
};
