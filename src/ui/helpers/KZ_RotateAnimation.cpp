#include "ui/helpers/KZ_RotateAnimation.h"

#include <cmath>

void KZ_RotateAnimation::FixedUpdate() {
    // Kept inside one turn so a view that spins all session keeps its float precision.
    view()->SetLocalRotation(std::fmod(view()->localRotation() + rotateSpeed, 360.0f));
}
