/*
 * Switches the scene's canvas between camera and overlay rendering, refreshing it after each
 * change, and clears the shared instance when its owner goes.
 */
#include "ui/home/MainCanvas.h"

#include "platform/ui/Canvas.h"

MainCanvas* MainCanvas::instance = nullptr;

void MainCanvas::OnDestroy() {
    // A newer canvas may already have taken the pointer in its Awake; it must not be cleared then.
    if (instance == this) instance = nullptr;
}

void MainCanvas::ChangeToCameraRenderMode() {
    auto* canvas = GetComponent<ds::Canvas>();
    if (!canvas) return;
    canvas->renderMode = ds::Canvas::RenderMode::Camera;
    canvas->worldCamera = ds::Camera::main();
    canvas->Refresh();
}

void MainCanvas::ChangeToOverlay() {
    auto* canvas = GetComponent<ds::Canvas>();
    if (!canvas) return;
    canvas->renderMode = ds::Canvas::RenderMode::Overlay;
    canvas->Refresh();
}
