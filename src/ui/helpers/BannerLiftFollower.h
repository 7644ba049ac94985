// Keeps a screen's bottom edge above the bottom banner bar: the follower's view stretches over
// its parent with the bar's height kept free at the bottom, and follows the bar as it comes,
// grows and goes (checked after each frame's updates; nothing is redrawn while it stays).
#pragma once
#include "platform/core/Component.h"

class BannerLiftFollower : public ds::ComponentT<BannerLiftFollower> {
  public:
    // Canvas units the bottom banner bar covers at the bottom of `canvas` (0 without one).
    static float BannerLift(const ds::View* canvas);
    // The lift last applied (-1: none yet).
    float seen = -1;
    void LateUpdate() override;
};
