// Switches off the mouse emulation from touches for the rest of the run when it first runs, for
// screens that read touches and the mouse apart (multi-finger gestures).
#pragma once
#include "platform/core/Component.h"

class DisableSimulateMouseAsTouch : public ds::ComponentT<DisableSimulateMouseAsTouch> {
  public:
    void Start() override;
};
