// The painting canvas: a view that shows the active page under its outline through a page camera,
// paints with the line configuration where it is touched, and keeps the page's file up to date.
//
// Gestures: one finger paints (or fills, with the fill brush); two fingers pinch to zoom and pan;
// on a desktop the wheel zooms about the pointer and a right-drag pans. The page camera looks at
// `position` (the page point in the middle of the view, page units: the page spans -0.5 .. 0.5,
// y up) and sees `orthographicSize` page units from the middle to the nearer edge of the view,
// so 0.5 shows the whole page.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/paint/PaintPage.h"
#include "platform/paint/PaintTypes.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEvents.h"

namespace ds {

class PaintOutline;

struct PageCamera {
    Vec2 position;
    float orthographicSize = 0.5f;
    bool operator==(const PageCamera&) const = default;
};

// What the canvas tells the page list of the scene when a page configuration becomes active.
class IPaintPageManager {
  public:
    virtual ~IPaintPageManager() = default;
    virtual void UpdateData(const PageConfig& pageConfig) = 0;
};

class PaintCanvas : public Graphic,
                    public IPointerDownHandler,
                    public IPointerUpHandler,
                    public IInitializePotentialDragHandler,
                    public IBeginDragHandler,
                    public IDragHandler,
                    public IEndDragHandler,
                    public IScrollHandler {
  public:
    static constexpr float kMinSize = 0.06f, kMaxSize = 0.5f;  // orthographic size limits

    // ---- set in the scene ----------------------------------------------------------------------
    std::shared_ptr<LineConfig> lineConfig = std::make_shared<LineConfig>();
    Ref<Component> pageManager;  // optional; a component implementing IPaintPageManager
    PageCamera camera;
    // Called when a gesture leaves the camera unusable (the camera is then put back by the game).
    std::function<void()> onCameraGestureFailed;
    // Whether strokes follow the pointer (the game turns it off while a popup covers the page).
    bool acceptInput = true;
    // Seconds after the last change before the page is written to its file by itself.
    float autosaveDelay = 2.0f;

    PaintCanvas();
    ~PaintCanvas() override;
    std::unique_ptr<Component> Clone() const override;
    const char* TypeName() const override { return "PaintCanvas"; }

    // Saves the page in use (when changed), makes `pageConfig` active, opens its page file (the
    // selected page of that design) and tells the page manager.
    void SetActivePageConfig(const PageConfig& pageConfig);
    const std::optional<PageConfig>& activePageConfig() const { return active_; }
    // The page index of the active design that is open (its file is the one saved to).
    int activePageIndex() const { return activePage_; }
    // Writes the active page and its thumbnail now (nothing without an active page).
    bool Save();
    void Undo();
    void Redo();
    const PaintHistory& history() const { return page_->history(); }
    PaintPage& page() { return *page_; }
    const std::shared_ptr<const PaintOutline>& outline() const { return page_->outline(); }

    // Camera moves, clamped; false (and onCameraGestureFailed) when the numbers are unusable.
    bool ZoomAbout(float factor, Vec2 localPoint);
    bool Pan(Vec2 localDelta);
    // Page pixel (x right, y down) under a point of the view's local space, and back.
    Vec2 LocalToPage(Vec2 local) const;
    Vec2 PageToLocal(Vec2 page) const;

    void Draw(RenderContext& ctx) override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;

  private:
    float PagePixelsPerUnit() const;  // view units per page pixel
    void Clamp();
    void Pinch();
    void ContentChanged();

    std::unique_ptr<PaintPage> page_;
    std::optional<PageConfig> active_;
    int activePage_ = 0;  // the page opened: a later change of the design's page saves here still
    std::unordered_map<int, Vec2> fingers_;  // pointer id → local position
    int strokeFinger_ = -1;
    bool pinching_ = false;
    float pinchDistance_ = 0;
    Vec2 pinchCentre_;
    bool panning_ = false;
    Vec2 panFrom_;
    float sinceChange_ = 0;
    bool pendingSave_ = false;
};

}  // namespace ds
