// Keeps the visible world width of a camera constant: on tall screens the width decides the
// camera's height, on wide ones the height never drops below kMinHalfHeight world units.
#pragma once
#include "platform/core/Component.h"

namespace ds {
class Camera;
}

class KZ_MatchWidth : public ds::ComponentT<KZ_MatchWidth> {
  public:
    // The half-height never goes below this many world units.
    static constexpr float kMinHalfHeight = 5.0f;

    // World width that must always be visible.
    float sceneWidth = 10.0f;
    // The camera on the same view, taken when the component first runs.
    ds::Ref<ds::Camera> m_camera;

    // The orthographic half-height that shows `sceneWidth` on a screen of this pixel size.
    static float HalfHeightFor(float sceneWidth, int screenWidth, int screenHeight);
    // (Re)takes the camera if missing and sets its half-height for the current screen.
    void UpdateCameraSize();

    void Start() override { UpdateCameraSize(); }
};
