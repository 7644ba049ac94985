// Moves a top bar below a notch: on a screen whose safe area is shorter than the screen, the bar
// goes to local y `safeAnchorY`; elsewhere it stays where the scene put it.
#pragma once
#include "platform/core/Component.h"

class SafeAreaTopBar : public ds::ComponentT<SafeAreaTopBar> {
  public:
    // Local y of the bar on screens with an inset (set in the scene).
    float safeAnchorY = 0;
    // The bar's own rectangle, taken when the component first runs.
    ds::Ref<ds::View> rectTransformTopUI;

    // Whether the screen has an inset (the safe area is shorter than the screen).
    static bool HasInset();
    // Moves the bar to safeAnchorY when the screen has an inset; x is kept.
    void CheckTopSafeArea();

    void Start() override;
};
