/*
 * Sets up the canvas once, at start, from the camera that is main at that moment; without a canvas
 * the buttons are skipped too.
 */
#include "ui/helpers/KZ_CanvasSwitchCamera.h"

#include "platform/ui/Canvas.h"
#include "ui/KZ_SoundManager.h"

void KZ_CanvasSwitchCamera::Start() {
    m_canvas = GetComponent<ds::Canvas>();
    if (!m_canvas) return;
    m_canvas->renderMode = ds::Canvas::RenderMode::Camera;
    m_canvas->worldCamera = ds::Camera::main();
    m_canvas->sortingOrder = sortOrderLayer;
    m_canvas->Refresh();
    if (KZ_SoundManager* sound = KZ_SoundManager::instance) sound->AddSoundForButtons(view());
}
