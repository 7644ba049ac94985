// The main UI canvas of a scene: switches it between drawing over the camera image and drawing
// through the scene camera (the battle and chest screens put effects between the two).
#pragma once
#include "platform/core/Component.h"

class MainCanvas : public ds::ComponentT<MainCanvas> {
  public:
    // The live main canvas (set when it is created), or null.
    static MainCanvas* instance;

    // The canvas is drawn through the main camera.
    void ChangeToCameraRenderMode();
    // The canvas is drawn as an overlay above the camera image.
    void ChangeToOverlay();

    void Awake() override { instance = this; }
    void OnDestroy() override;
};
