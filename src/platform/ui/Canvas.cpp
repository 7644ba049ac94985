/*
 * Converts between screen pixels and canvas units, fits root canvases to the screen, and decides
 * which canvases and cameras take part in a frame. The conversions and Refresh share scaleFactor()
 * and activeCamera(), so the rect a root canvas gets and the points mapped into it agree. Canvases
 * are found by walking the scenes on each call, while cameras add themselves to a shared list when
 * enabled and leave it when disabled or destroyed.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/device/Device.h"
#include "platform/scene/SceneManager.h"

namespace ds {
namespace {

// Enabled cameras in enable order; kept here so Camera::main() costs no allocation per frame.
std::vector<Camera*>& Cameras() {
    // Allocated once and never freed, so a camera destroyed during program exit can still remove
    // itself from the list.
    static auto* v = new std::vector<Camera*>();
    return *v;
}

// An inactive view hides its whole subtree from the walk. A disabled canvas does not end it, so an
// enabled canvas further down is still listed.
void CollectIn(View* v, std::vector<Canvas*>& out) {
    if (!v->activeInHierarchy()) return;
    for (auto& c : v->components()) {
        auto* canvas = dynamic_cast<Canvas*>(c.get());
        if (!canvas || !canvas->enabled()) continue;
        out.push_back(canvas);
        return;  // canvases below this one draw as part of its tree
    }
    for (auto& ch : v->children()) CollectIn(ch.get(), out);
}

void CollectScene(Scene* s, std::vector<Canvas*>& out) {
    if (!s) return;
    for (auto& root : s->roots()) CollectIn(root.get(), out);
}

}  // namespace

// ---- Canvas -------------------------------------------------------------------------------------

float Canvas::scaleFactor() const {
    // Returning 1 for an empty screen or reference size keeps the result usable as a divisor. On a
    // 1080 × 2400 screen with a 1080 × 1920 reference, sw is 1 and sh is 1.25; a match of 0.5
    // gives 2^(0.5 · log2 1.25), about 1.118.
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || w <= 0 || h <= 0) return 1;
    float sw = w / referenceResolution.x, sh = h / referenceResolution.y;
    if (matchWidthOrHeight <= 0) return sw;
    if (matchWidthOrHeight >= 1) return sh;
    // Blend in log space so a width-heavy and a height-heavy screen scale symmetrically.
    return std::exp2(std::log2(sw) + (std::log2(sh) - std::log2(sw)) * matchWidthOrHeight);
}

// A camera-mode canvas whose camera is unset or not active and enabled gets null here, and the
// conversions and Refresh then treat it as an overlay.
Camera* Canvas::activeCamera() const {
    if (renderMode != RenderMode::Camera) return nullptr;
    Camera* cam = worldCamera.get();
    return cam && cam->isActiveAndEnabled() ? cam : nullptr;
}

Affine Canvas::WorldToScreenTransform() const {
    if (Camera* cam = activeCamera()) return cam->WorldToScreenTransform();
    float s = scaleFactor();
    return {s, 0, 0, s, 0, 0};
}

// Inverse of CanvasToScreen: at a scale of 2, pixel (200, 100) becomes canvas point (100, 50).
Vec2 Canvas::ScreenToCanvas(Vec2 screen) const {
    if (Camera* cam = activeCamera()) return cam->ScreenToWorldPoint(screen);
    float s = scaleFactor();
    return {screen.x / s, screen.y / s};
}

Vec2 Canvas::CanvasToScreen(Vec2 world) const {
    if (Camera* cam = activeCamera()) return cam->WorldToScreenPoint(world);
    float s = scaleFactor();
    return {world.x * s, world.y * s};
}

void Canvas::Refresh() {
    View* v = view();
    if (!v || v->parent()) return;  // only a root canvas is sized by the screen
    float s = scaleFactor();
    if (s <= 0) return;
    Vec2 size{Screen::width() / s, Screen::height() / s};
    // Every setter below is a no-op when nothing changed, so an idle frame stays clean.
    if (!(v->ParentSize() == size)) v->SetRootSize(size);
    // Full-stretch anchors with a zero size delta make the rect equal to the root size, so the
    // size must be in place first.
    v->SetAnchors({0, 0}, {1, 1});
    v->SetSizeDelta({0, 0});
    v->SetPivot({0.5f, 0.5f});
    // One canvas unit covers s pixels, and the camera shows 2 · orthographicSize / height world
    // units per pixel; k is their product. With height 1920, orthographicSize 480 and s = 1, k is
    // 0.5, so 1920 canvas units shrink to the 960 world units in view.
    if (Camera* cam = activeCamera()) {
        // Cover exactly what the camera sees, centred on it.
        float k = Screen::height() > 0 ? 2 * cam->orthographicSize / Screen::height() * s : 1;
        v->SetAnchoredPosition(cam->view()->position());
        v->SetLocalScale({k, k});
    } else {
        // World space = canvas units from the screen's bottom-left corner.
        v->SetAnchoredPosition(size * 0.5f);
        // Resets the scale that camera mode may have left on the view.
        v->SetLocalScale({1, 1});
    }
}

void Canvas::CollectActiveCanvases(std::vector<Canvas*>& out) {
    out.clear();
    if (!Engine::Exists()) return;
    SceneManager& sm = Engine::Get().scenes();
    for (int i = 0; i < sm.sceneCount(); ++i) CollectScene(sm.GetSceneAt(i), out);
    // Collected last, so with equal sortingOrder these canvases come after those of the other
    // scenes; the stable sort keeps that order.
    CollectScene(&sm.dontDestroyScene(), out);
    // Insertion sort: stable, allocation-free, and there are only a handful of canvases.
    for (size_t i = 1; i < out.size(); ++i)
        for (size_t j = i; j > 0 && out[j - 1]->sortingOrder > out[j]->sortingOrder; --j)
            std::swap(out[j - 1], out[j]);
}

std::vector<Canvas*> Canvas::ActiveCanvases() {
    std::vector<Canvas*> out;
    CollectActiveCanvases(out);
    return out;
}

// ---- CanvasGroup --------------------------------------------------------------------------------

void CanvasGroup::SetAlpha(float a) {
    // Clamping before the comparison means that setting 1.5 on a group already at 1 changes
    // nothing and causes no redraw.
    a = std::clamp(a, 0.0f, 1.0f);
    if (a == alpha_) return;
    alpha_ = a;
    View::MarkDirty();
}

// ---- Camera -------------------------------------------------------------------------------------

Affine Camera::WorldToScreenTransform() const {
    // k is pixels per world unit: height 1920 with orthographicSize 480 gives 2. The offsets move
    // the camera's position to the middle of the screen. The two point conversions repeat this
    // formula and must change together with it.
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    float k = orthographicSize > 0 && h > 0 ? h / (2 * orthographicSize) : 1;
    Vec2 c = view() ? view()->position() : Vec2{};
    return {k, 0, 0, k, w / 2 - c.x * k, h / 2 - c.y * k};
}

Vec2 Camera::WorldToScreenPoint(Vec2 world) const {
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    float k = orthographicSize > 0 && h > 0 ? h / (2 * orthographicSize) : 1;
    Vec2 c = view() ? view()->position() : Vec2{};
    return {(world.x - c.x) * k + w / 2, (world.y - c.y) * k + h / 2};
}

Vec2 Camera::ScreenToWorldPoint(Vec2 screen) const {
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    // The fallback to 1 also keeps the divisions below away from zero.
    float k = orthographicSize > 0 && h > 0 ? h / (2 * orthographicSize) : 1;
    Vec2 c = view() ? view()->position() : Vec2{};
    return {(screen.x - w / 2) / k + c.x, (screen.y - h / 2) / k + c.y};
}

void Camera::OnEnable() {
    auto& v = Cameras();
    // Keeps each camera in the list once, so a repeated enable neither duplicates it nor changes
    // its place.
    if (std::find(v.begin(), v.end(), this) == v.end()) v.push_back(this);
    View::MarkDirty();
}

void Camera::OnDisable() {
    auto& v = Cameras();
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
    View::MarkDirty();
}

// Removes the pointer even if OnDisable did not run, since main() dereferences each entry in the
// list.
Camera::~Camera() {
    auto& v = Cameras();
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

Camera* Camera::main() {
    // Remembers the first usable camera while the search goes on, because a tagged camera enabled
    // later still wins.
    Camera* first = nullptr;
    for (Camera* c : Cameras()) {
        if (!c->isActiveAndEnabled() || c->targetTexture) continue;
        if (c->view()->tag() == "MainCamera") return c;
        if (!first) first = c;
    }
    return first;
}

void Camera::CollectTargetCameras(std::vector<Camera*>& out) {
    out.clear();
    for (Camera* c : Cameras())
        if (c->targetTexture && c->isActiveAndEnabled()) out.push_back(c);
}

}  // namespace ds
