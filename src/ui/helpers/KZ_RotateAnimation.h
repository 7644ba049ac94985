// Turns a decorative view counter-clockwise on screen at a constant rate per fixed step (the
// opposite sense to the loading icon).
#pragma once
#include "platform/core/Component.h"

class KZ_RotateAnimation : public ds::ComponentT<KZ_RotateAnimation> {
  public:
    // Degrees per fixed step (0.02 s of game time).
    float rotateSpeed = 3.0f;

    void FixedUpdate() override;
};
