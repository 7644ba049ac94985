/*
 * Takes its own view as the bar at start and places it once; a safe area that changes later needs
 * another CheckTopSafeArea call.
 */
#include "ui/helpers/SafeAreaTopBar.h"

#include "platform/device/Device.h"

bool SafeAreaTopBar::HasInset() {
    return ds::Screen::safeArea().h < static_cast<float>(ds::Screen::height());
}

void SafeAreaTopBar::CheckTopSafeArea() {
    if (!HasInset() || !rectTransformTopUI) return;
    rectTransformTopUI->SetLocalPosition({rectTransformTopUI->localPosition().x, safeAnchorY});
}

void SafeAreaTopBar::Start() {
    rectTransformTopUI = view();
    CheckTopSafeArea();
}
