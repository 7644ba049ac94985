/*
 * Derives an orthographic camera's half-height from the screen's shape; a later resize counts only
 * when UpdateCameraSize is called again.
 */
#include "ui/helpers/KZ_MatchWidth.h"

#include <algorithm>

#include "platform/device/Device.h"
#include "platform/ui/Canvas.h"

float KZ_MatchWidth::HalfHeightFor(float sceneWidth, int screenWidth, int screenHeight) {
    if (screenWidth <= 0) return kMinHalfHeight;
    // Width 10 on 1080 × 1920 gives 10 / 1080 × 0.5 × 1920 ≈ 8.89; on 1920 × 1080 it gives 2.81,
    // so the floor of 5 applies.
    return std::max(kMinHalfHeight, sceneWidth / static_cast<float>(screenWidth) * 0.5f *
                                        static_cast<float>(screenHeight));
}

void KZ_MatchWidth::UpdateCameraSize() {
    if (!m_camera) m_camera = GetComponent<ds::Camera>();
    if (!m_camera) return;
    m_camera->orthographicSize =
        HalfHeightFor(sceneWidth, ds::Screen::width(), ds::Screen::height());
}
