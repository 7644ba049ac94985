// A canvas: the root of a UI tree. It sizes its view to the screen in canvas units — reference
// resolution 1080 × 1920, scaled to match the screen width — and draws as an overlay on top of
// the camera's world, or through the camera. Canvases draw in sortingOrder, then scene order.
#pragma once
#include <memory>

#include "platform/core/Component.h"

namespace ds {

class Camera;
class Texture;

class Canvas : public ComponentT<Canvas> {
public:
    enum class RenderMode { Overlay, Camera };
    RenderMode renderMode = RenderMode::Overlay;
    Ref<Camera> worldCamera;  // for RenderMode::Camera
    int sortingOrder = 0;
    Vec2 referenceResolution{1080, 1920};
    // 0 = match width (the game's rule), 1 = match height.
    float matchWidthOrHeight = 0;

    // Canvas units per screen pixel and back.
    float scaleFactor() const;
    // Screen pixel (x right, y up from the bottom) → point in this canvas's world space.
    Vec2 ScreenToCanvas(Vec2 screen) const;
    Vec2 CanvasToScreen(Vec2 world) const;
    // Recomputes the root rect from the screen size (called every frame before layout). A root
    // canvas drives its view: anchors stretched, pivot centred, overlay world space = canvas units
    // from the screen's bottom-left; in camera mode centred on the camera and scaled to its view.
    void Refresh();
    void Awake() override { Refresh(); }
    void OnEnable() override { Refresh(); }
    // Follows screen size changes before the frame's layouts run.
    void Update() override { Refresh(); }
    // All active canvases, in draw order.
    static std::vector<Canvas*> ActiveCanvases();
    // The same into a reused vector (the renderer's per-frame call; allocates only to grow). A
    // canvas below another canvas draws with its parent's tree and is not listed.
    static void CollectActiveCanvases(std::vector<Canvas*>& out);
    // World (canvas units, y up) → screen points (pixels, y up from the bottom): × scaleFactor
    // for an overlay, the camera's transform in camera mode.
    Affine WorldToScreenTransform() const;
    // The camera this canvas draws through, or null (overlay, or no live camera set).
    Camera* activeCamera() const;
};

// Groups a subtree: multiplies its alpha, and can make it non-interactive or let touches pass.
class CanvasGroup : public ComponentT<CanvasGroup> {
public:
    float alpha() const { return alpha_; }
    // Clamped to 0..1; the subtree is skipped entirely at 0.
    void SetAlpha(float a);
    bool interactable = true;
    bool blocksRaycasts = true;

private:
    float alpha_ = 1;
};

// Clips the drawing and the touches of its children to its rect (axis-aligned).
class Mask : public ComponentT<Mask> {
public:
    bool showMaskGraphic = true;
};

// An orthographic camera: converts screen points to world points and back, and draws the
// views that are not under an overlay canvas.
//
// With a target texture (Texture::CreateTarget) the camera draws into that texture instead: the
// subtree of its own view (the view and everything under it) leaves the screen and is drawn
// into the texture, the view's world rect fitted uniformly and centred, on backgroundColor
// (transparent allowed; the texture holds straight alpha like any picture). Show it through an
// Image (Sprites::FromTexture). The texture is drawn again only when something under the view
// changed or the view's rect moved relative to its content — a still preview costs nothing but a
// quad on the frames the rest of the screen redraws. Such a camera is never Camera::main().
class Camera : public ComponentT<Camera> {
public:
    float orthographicSize = 960;  // half the visible world height
    Color backgroundColor = Color::Hex(0xFFF6EC);
    int depth = 0;
    std::shared_ptr<Texture> targetTexture;  // null: the screen
    // Screen points are pixels with y up from the bottom; world units are canvas units. The two
    // are exact inverses up to float rounding.
    Vec2 ScreenToWorldPoint(Vec2 screen) const;
    Vec2 WorldToScreenPoint(Vec2 world) const;
    // World → screen as an affine: scale Screen::height() / (2 · orthographicSize), the camera
    // view's position at the screen centre.
    Affine WorldToScreenTransform() const;
    // The first active screen camera tagged "MainCamera", else the first active screen camera.
    static Camera* main();
    // Active, enabled cameras with a target texture, in enable order (into a reused vector).
    static void CollectTargetCameras(std::vector<Camera*>& out);
    void OnEnable() override;
    void OnDisable() override;
    ~Camera() override;
};

}  // namespace ds
