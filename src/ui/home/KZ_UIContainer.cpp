/*
 * Works out how high a container must stand to clear the bottom banner and moves it there.
 * UpdatePosition places it and remembers the bar height it used; LateUpdate compares that with the
 * current height each frame and places it again on a change.
 */
#include "ui/home/KZ_UIContainer.h"

#include <algorithm>

#include "core/KZ_ServiceData.h"
#include "core/KZ_UserDataHub.h"
#include "platform/core/Engine.h"
#include "ui/helpers/SafeAreaTopBar.h"
#include "ui/home/HomeLook.h"

float KZ_UIContainer::BannerBottomY(bool hasInset, float bannerBarHeight) {
    if (bannerBarHeight > 0) return bannerBarHeight;
    return hasInset ? positionYForBannerBottomInset : positionYForBannerBottom;
}

// A 300-unit bar with pivot 0.5 at y 0 gives 0 + 300 * 0.5 = 150; a bar wholly below the edge is
// clamped to 0.
float KZ_UIContainer::BottomBannerBarHeight() {
    KZ_UserDataHub* data = KZ_UserDataHub::instance;
    ds::View* bar = data ? data->objBannerBottom.get() : nullptr;
    if (!bar || !bar->activeSelf()) return 0;
    // The bar is centred on the screen's bottom edge (twice the banner's height, see
    // RefreshHeightBannerBG): only the part above the edge is on screen.
    return std::max(0.0f, bar->anchoredPosition().y + bar->sizeDelta().y * (1 - bar->pivot().y));
}

float KZ_UIContainer::BottomY() {
    if (KZ_ServiceData::noAds()) return HomeLook::BottomInset();
    return BannerBottomY(SafeAreaTopBar::HasInset(), BottomBannerBarHeight());
}

void KZ_UIContainer::UpdatePosition() {
    KZ_UserDataHub* data = KZ_UserDataHub::instance;
    // Returning here leaves seenBarHeight_ at -1 if no placement came before, which keeps
    // LateUpdate idle.
    if (!data || !data->isBannerBottom) return;
    seenBarHeight_ = BottomBannerBarHeight();
    view()->SetLocalPosition({0, BottomY()});
}

void KZ_UIContainer::UpdateAll() {
    for (KZ_UIContainer* c : ds::Engine::Get().FindAll<KZ_UIContainer>()) c->UpdatePosition();
}

void KZ_UIContainer::Start() {
    if (UpdateOnStart) UpdatePosition();
}

void KZ_UIContainer::LateUpdate() {
    if (seenBarHeight_ < 0) return;  // never placed for a bottom banner
    if (BottomBannerBarHeight() != seenBarHeight_) UpdatePosition();
}
