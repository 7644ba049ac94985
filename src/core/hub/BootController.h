// The component of the start-up scene (the first scene of the build). It waits for the end of
// its first frame, starts loading the scene named "splash" and waits for that load to finish;
// nothing else happens in the start-up scene. No public operations.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Routine.h"

class BootController : public ds::ComponentT<BootController> {
  public:
    // The one scene loaded by name rather than by index.
    static constexpr const char* kSplashSceneName = "splash";

    void Start() override;

  private:
    ds::Routine LoadSplash();
};
