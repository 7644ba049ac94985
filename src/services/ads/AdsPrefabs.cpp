/*
 * Builds the view trees of three ad popups in code and registers the builders under the key each
 * popup class declares. The two offers start from PopupKit's standard frame and fill its body,
 * while the loading overlay is put together from a bare root. Each builder adds the popup's
 * component to the root last, once the child views exist, then wires it through its fields or
 * through button listeners. The finished tree is handed to the caller as a unique_ptr.
 */
#include "services/ads/AdsPrefabs.h"

#include "platform/scene/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "services/ads/KZ_PopupInterReward.h"
#include "services/ads/KZ_PopupWatchVideo.h"
#include "services/ads/KZ_VideoLoadingPopup.h"
#include "ui/popup/KZ_PopupAnimation.h"
#include "ui/popup/PopupKit.h"

namespace {

constexpr ds::Color kPlum = ds::Color::Hex(PopupKit::kPlum);

// The close button of a kit popup runs `fn` instead of the plain hide.
template <class Fn>
void RewireClose(ds::Button* close, Fn fn) {
    // A popup without a close button is left alone. Otherwise the kit's own listeners are dropped
    // first, as AddListener alone would leave the plain hide running beside `fn`.
    if (!close) return;
    close->onClick.RemoveAllListeners();
    close->onClick.AddListener(std::move(fn));
}

}  // namespace

std::unique_ptr<ds::View> AdsPrefabs::MakePopupInterReward() {
    auto root = std::make_unique<ds::View>("PopupInterReward");
    PopupKit::PopupOptions options;
    options.title = "FREE REWARD";
    options.panelSize = {920, 1080};
    PopupKit::PopupViews p = PopupKit::BuildPopup(root.get(), options);

    // Offsets count down from the top edge of the body. The glow is created before the icon it
    // surrounds: both are centred at -250, the glow 400 high and the icon 300, so a rim of 50
    // shows around it. The glow ends at -450 and the description, centred at -560 and 160 high,
    // starts at -480.
    ds::Image* glow = PopupKit::BuildImage(p.body, "Glow", "ui/circle", ds::Color::Hex(0xFFF0B8));
    glow->view()->Place({0.5f, 1}, {0, -250}, {400, 400});
    glow->view()->SetPivot({0.5f, 0.5f});
    // Decoration only: with raycasts off it does not take touches.
    glow->SetRaycastTarget(false);
    ds::Image* icon = PopupKit::BuildImage(p.body, "RewardIcon", "ui/coin");
    icon->view()->Place({0.5f, 1}, {0, -250}, {300, 300});
    icon->view()->SetPivot({0.5f, 0.5f});
    icon->SetPreserveAspect(true);
    icon->SetRaycastTarget(false);

    // Built empty; the component receives the view through txtDescription below.
    ds::Text* description = PopupKit::BuildText(p.body, "Description", "", 52, ds::FontStyle::Bold);
    description->view()->Place({0.5f, 1}, {0, -560}, {760, 160});
    description->view()->SetPivot({0.5f, 0.5f});
    description->SetBestFit(true, 32);

    // The countdown sits on a play pill so it reads as "the video comes by itself".
    ds::Image* pill = PopupKit::BuildImage(p.body, "TimerPill", "ui/button_lavender");
    pill->view()->Place({0.5f, 0}, {0, 150}, {620, 128});
    pill->view()->SetPivot({0.5f, 0.5f});
    pill->SetRaycastTarget(false);
    ds::Image* play =
        PopupKit::BuildImage(pill->view(), "Play", "ui/icon_play", ds::Color::White());
    play->view()->Place({0, 0.5f}, {80, 3}, {72, 72});
    play->view()->SetPivot({0.5f, 0.5f});
    ds::Text* timer =
        PopupKit::BuildText(pill->view(), "Timer", "", 44, ds::FontStyle::Bold, ds::Color::White());
    // The inset of 130 keeps the text clear of the play icon, which is centred at 80 and 72 wide
    // and so ends at 116.
    timer->view()->StretchToParent(130, 6, 32, 0);
    timer->SetWrap(false);
    timer->SetBestFit(true, 28);
    timer->shadow = true;
    timer->view()->SetName("Timer");

    auto* popup = root->AddComponent<KZ_PopupInterReward>();
    popup->txtDescription = description;
    popup->txtTimer = timer;
    popup->imgReward = icon;
    // The listener holds a Ref instead of the raw pointer, so it can test whether the popup still
    // exists when the tap arrives.
    ds::Ref<KZ_PopupInterReward> ref = popup;
    RewireClose(p.closeButton, [ref] {
        if (ref) ref->OnCloseTapped();
    });
    return root;
}

std::unique_ptr<ds::View> AdsPrefabs::MakePopupWatchVideo() {
    auto root = std::make_unique<ds::View>("PopupWatchVideo");
    PopupKit::PopupOptions options;
    options.title = "FREE VIDEO";
    options.panelSize = {920, 820};
    // Only the Watch button is wired here; the close button keeps the behaviour the kit gave it.
    PopupKit::PopupViews p = PopupKit::BuildPopup(root.get(), options);

    ds::Image* icon =
        PopupKit::BuildImage(p.body, "Icon", "ui/icon_play", ds::Color::Hex(PopupKit::kHotPink));
    icon->view()->Place({0.5f, 1}, {0, -150}, {180, 180});
    icon->view()->SetPivot({0.5f, 0.5f});
    icon->SetRaycastTarget(false);
    ds::Text* message = PopupKit::BuildText(
        p.body, "Message", "Watch a short video to get a reward", 48, ds::FontStyle::Medium, kPlum);
    message->view()->Place({0.5f, 1}, {0, -340}, {760, 140});
    message->view()->SetPivot({0.5f, 0.5f});

    ds::Button* yes = PopupKit::BuildButton(p.body, "YesButton", "Watch");
    yes->view()->Place({0.5f, 0}, {0, 110}, {440, 128});
    yes->view()->SetPivot({0.5f, 0.5f});

    auto* popup = root->AddComponent<KZ_PopupWatchVideo>();
    ds::Ref<KZ_PopupWatchVideo> ref = popup;
    yes->onClick.AddListener([ref] {
        if (ref) ref->OnYesTapped();
    });
    return root;
}

std::unique_ptr<ds::View> AdsPrefabs::MakePopupVideoLoading() {
    auto root = std::make_unique<ds::View>("PopupVideoLoading");
    root->StretchToParent();
    ds::View* panel = root->CreateChild("LoadingPanel");
    panel->StretchToParent();
    // Only the panel starts hidden. The root stays active with the component on it, and the
    // component gets the panel through loadingPanel to switch it.
    panel->SetActive(false);
    ds::Image* dim = PopupKit::BuildImage(panel, "Background", "",
                                          ds::Color::Hex(PopupKit::kDim, PopupKit::kDimAlpha));
    dim->view()->StretchToParent();  // catches the touches while the video is awaited
    ds::Image* card = PopupKit::BuildImage(panel, "Panel", "ui/panel");
    card->view()->Place({0.5f, 0.5f}, {0, 0}, {760, 420});
    ds::Image* icon = PopupKit::BuildImage(card->view(), "Icon", "ui/icon_play",
                                           ds::Color::Hex(PopupKit::kHotPink));
    icon->view()->Place({0.5f, 1}, {0, -110}, {120, 120});
    icon->view()->SetPivot({0.5f, 0.5f});
    ds::Text* title =
        PopupKit::BuildText(card->view(), "Title", "Loading...", 48, ds::FontStyle::Bold);
    title->view()->Place({0.5f, 0}, {0, 130}, {680, 150});
    title->view()->SetPivot({0.5f, 0.5f});

    auto* popup = root->AddComponent<KZ_VideoLoadingPopup>();
    popup->loadingPanel = panel;
    popup->txtTitle = title;
    return root;
}

// Each key is tested by itself, so a template registered earlier under one of them survives while
// the others are still filled in.
void AdsPrefabs::EnsureRegistered() {
    if (!ds::Resources::HasPrefab(KZ_PopupInterReward::kPrefab))
        ds::Resources::RegisterPrefab(KZ_PopupInterReward::kPrefab, &MakePopupInterReward);
    if (!ds::Resources::HasPrefab(KZ_PopupWatchVideo::kPrefab))
        ds::Resources::RegisterPrefab(KZ_PopupWatchVideo::kPrefab, &MakePopupWatchVideo);
    if (!ds::Resources::HasPrefab(KZ_VideoLoadingPopup::kPrefab))
        ds::Resources::RegisterPrefab(KZ_VideoLoadingPopup::kPrefab, &MakePopupVideoLoading);
}

// Registers without asking, so a template already held under one of these keys gives way to the
// one built here; use EnsureRegistered to keep it.
void AdsPrefabs::RegisterPrefabs() {
    ds::Resources::RegisterPrefab(KZ_PopupInterReward::kPrefab, &MakePopupInterReward);
    ds::Resources::RegisterPrefab(KZ_PopupWatchVideo::kPrefab, &MakePopupWatchVideo);
    ds::Resources::RegisterPrefab(KZ_VideoLoadingPopup::kPrefab, &MakePopupVideoLoading);
}
