// Lifts a container of controls (the home scene's tab bar) above a bottom banner: with the banner
// at the bottom the container stands right on the bar behind the loaded banner (no band between
// them); until a banner has loaded it keeps local y 150 free on a screen without insets and 250 on
// one with them. Once the ads are removed no banner comes: it stands on the screen's safe bottom
// edge. With the banner at the top it keeps the place the scene gave it.
#pragma once
#include "platform/core/Component.h"

class KZ_UIContainer : public ds::ComponentT<KZ_UIContainer> {
  public:
    static constexpr float positionYForBannerBottom = 150.0f;
    static constexpr float positionYForBannerBottomInset = 250.0f;
    static constexpr float positionYForBannerTop = 0.0f;  // declared; not used

    // Place the container when it first runs.
    bool UpdateOnStart = true;

    // The local y for a bottom banner: the bar's visible height in canvas units once a banner has
    // loaded; before that (height 0) 150 (no inset) or 250 (inset).
    static float BannerBottomY(bool hasInset, float bannerBarHeight);
    // The local y UpdatePosition gives a container for the current banner and ads state.
    static float BottomY();
    // Height of the bar behind the bottom banner in canvas units; 0 when it is not shown.
    static float BottomBannerBarHeight();
    // Places the container for the current banner side (nothing with the banner at the top).
    void UpdatePosition();
    // UpdatePosition on every live container (for the banner code when the banner moves).
    static void UpdateAll();

    void Start() override;
    // Follows the bar when a banner loads later and the bar behind it grows.
    void LateUpdate() override;

  private:
    float seenBarHeight_ = -1;
};
