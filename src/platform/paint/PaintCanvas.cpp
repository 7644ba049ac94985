/*
 * Turns pointer, wheel and mouse input into strokes, fills and camera moves on one PaintPage, and
 * draws that page with its outline on top. A press picks the gesture: one finger paints or fills,
 * while a second cancels the stroke and starts a pinch that lasts until no finger is left.
 * Strokes, fills, undo and redo report to ContentChanged, which restarts the autosave countdown
 * that Update runs between strokes. SetActivePageConfig has to come first, because a touch paints
 * nothing and Save writes nothing without an active page.
 */
#include "platform/paint/PaintCanvas.h"

#include <cmath>

#include "platform/core/Time.h"
#include "platform/core/View.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/paint/PaintKit.h"
#include "platform/paint/PaintOutline.h"
#include "platform/render/RenderContext.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/scene/Resources.h"
#include "platform/ui/EventSystem.h"

namespace ds {
namespace {

// std::clamp lets NaN through, as both its comparisons are false, so the camera moves test their
// input with this before they use it.
bool Finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

}  // namespace

PaintCanvas::PaintCanvas() : page_(std::make_unique<PaintPage>()) {}

PaintCanvas::~PaintCanvas() = default;

std::unique_ptr<Component> PaintCanvas::Clone() const {
    // A copy paints its own page with the same tools and camera.
    auto c = std::make_unique<PaintCanvas>();
    c->color_ = color_;
    c->raycastTarget_ = raycastTarget_;
    // Both canvases point at the same LineConfig object, so a change to its colour or brush
    // reaches both. The copy has no active page until SetActivePageConfig is called on it.
    c->lineConfig = lineConfig;
    c->camera = camera;
    c->onCameraGestureFailed = onCameraGestureFailed;
    c->autosaveDelay = autosaveDelay;
    return c;
}

void PaintCanvas::SetActivePageConfig(const PageConfig& pageConfig) {
    // Runs before active_ and activePage_ change, because Save builds its file paths from them.
    // Save also ends an open stroke, so the cancel below only meets a stroke that was not saved
    // here.
    if (active_ && page_->dirty()) Save();
    if (page_->stroking()) page_->CancelStroke();
    active_ = pageConfig;
    activePage_ = PaintKit::SelectedPage(pageConfig);
    std::string file = Resources::assetsDir() + "/" + pageConfig.outlinePath + ".png";
    page_->SetOutline(PaintOutline::Load(file));
    PaintKit::OpenPage(*page_, PaintKit::SavePath(pageConfig, activePage_));
    pendingSave_ = false;
    Changed();
    // The cast gives null both for an unset manager and for a component that does not implement
    // the interface, so either is skipped.
    if (auto* m = dynamic_cast<IPaintPageManager*>(pageManager.get())) m->UpdateData(pageConfig);
}

bool PaintCanvas::Save() {
    if (!active_) return false;
    // Closes the stroke first, so the file holds it whole and it becomes an undo step of its own.
    if (page_->stroking()) page_->EndStroke();
    std::string err;
    if (!PaintKit::SavePage(*page_, PaintKit::SavePath(*active_, activePage_),
                            PaintKit::IconPath(*active_, activePage_), &err)) {
        Log::Error("[paint] the page was not saved, the earlier file is kept: {}", err);
        return false;
    }
    // Reached only after a successful write: a failure leaves pendingSave_ as it was, and Update
    // can try again.
    page_->MarkSaved();
    pendingSave_ = false;
    return true;
}

void PaintCanvas::Undo() {
    if (page_->Undo()) ContentChanged();
}

void PaintCanvas::Redo() {
    if (page_->Redo()) ContentChanged();
}

void PaintCanvas::ContentChanged() {
    Changed();
    sinceChange_ = 0;
    pendingSave_ = true;
}

// ---- camera -------------------------------------------------------------------------------------

float PaintCanvas::PagePixelsPerUnit() const {
    Rect r = view() ? view()->rect() : Rect{};
    // A view of 1000 by 800 at orthographicSize 0.25 gives 800 * 0.5 / 0.25 = 1600 units for the
    // page's side, twice the view's shorter edge. The floor of 1e-4 keeps a zero size set from
    // outside from dividing by zero.
    float side = std::min(r.w, r.h) * 0.5f / std::max(camera.orthographicSize, 1e-4f);
    return side / PaintPage::kSize;
}

// Finds where the page's centre lies in the view (c), then measures from there in page pixels. The
// y term is subtracted because local y points up and page y down. A view without area yields (-1,
// -1), a point off the page.
Vec2 PaintCanvas::LocalToPage(Vec2 local) const {
    Rect r = view() ? view()->rect() : Rect{};
    float k = PagePixelsPerUnit();
    if (k <= 0) return {-1, -1};
    float d = k * PaintPage::kSize;
    Vec2 c = r.center() - camera.position * d;
    return {(local.x - c.x) / k + PaintPage::kSize * 0.5f,
            PaintPage::kSize * 0.5f - (local.y - c.y) / k};
}

Vec2 PaintCanvas::PageToLocal(Vec2 page) const {
    Rect r = view() ? view()->rect() : Rect{};
    float k = PagePixelsPerUnit();
    float d = k * PaintPage::kSize;
    Vec2 c = r.center() - camera.position * d;
    return {c.x + (page.x - PaintPage::kSize * 0.5f) * k,
            c.y + (PaintPage::kSize * 0.5f - page.y) * k};
}

void PaintCanvas::Clamp() {
    camera.orthographicSize = std::clamp(camera.orthographicSize, kMinSize, kMaxSize);
    camera.position.x = std::clamp(camera.position.x, -0.5f, 0.5f);
    camera.position.y = std::clamp(camera.position.y, -0.5f, 0.5f);
}

// Keeps the page point under `localPoint` still while the scale changes. With the camera at 0 and
// a page side of 800, a point 200 right of the centre is page position 0.25; factor 2 makes the
// side 1600, so the camera moves to 0.25 - 200 / 1600 = 0.125.
bool PaintCanvas::ZoomAbout(float factor, Vec2 localPoint) {
    Rect r = view() ? view()->rect() : Rect{};
    float d = PagePixelsPerUnit() * PaintPage::kSize;
    if (!std::isfinite(factor) || factor <= 0 || !Finite(localPoint) || d <= 0) {
        if (onCameraGestureFailed) onCameraGestureFailed();
        return false;
    }
    Vec2 under = camera.position + (localPoint - r.center()) / d;  // page point kept in place
    camera.orthographicSize = std::clamp(camera.orthographicSize / factor, kMinSize, kMaxSize);
    // Measured again after the size was clamped, so a zoom cut short by a limit moves the camera
    // only as far as the scale really changed.
    float nd = PagePixelsPerUnit() * PaintPage::kSize;
    camera.position = under - (localPoint - r.center()) / nd;
    // Near the page's edge this can pull the camera back, and the held point then slides a little.
    Clamp();
    Changed();
    return true;
}

bool PaintCanvas::Pan(Vec2 localDelta) {
    float d = PagePixelsPerUnit() * PaintPage::kSize;
    if (!Finite(localDelta) || d <= 0) {
        if (onCameraGestureFailed) onCameraGestureFailed();
        return false;
    }
    // The camera moves against the drag so that the page follows the finger.
    camera.position -= localDelta / d;
    Clamp();
    Changed();
    return true;
}

void PaintCanvas::Pinch() {
    if (fingers_.size() < 2) return;
    auto it = fingers_.begin();
    Vec2 a = it->second, b = (++it)->second;
    Vec2 centre = (a + b) * 0.5f;
    float dist = Vec2::Distance(a, b);
    // Distances of one unit or less are left out, since their ratio would make the zoom jump; the
    // pan below still runs.
    if (pinchDistance_ > 1 && dist > 1) ZoomAbout(dist / pinchDistance_, centre);
    Pan(centre - pinchCentre_);
    pinchDistance_ = dist;
    pinchCentre_ = centre;
}

// ---- input --------------------------------------------------------------------------------------

void PaintCanvas::OnPointerDown(PointerEventData& e) {
    Vec2 local;
    if (!EventSystem::ScreenToLocal(view(), e.position, &local)) return;
    fingers_[e.pointerId] = local;
    if (fingers_.size() >= 2) {
        // A second finger turns the gesture into a pinch: the stroke begun by the first goes.
        if (page_->stroking()) {
            page_->CancelStroke();
            Changed();
        }
        strokeFinger_ = -1;
        pinching_ = true;
        auto it = fingers_.begin();
        Vec2 a = it->second, b = (++it)->second;
        pinchCentre_ = (a + b) * 0.5f;
        pinchDistance_ = Vec2::Distance(a, b);
        return;
    }
    if (!acceptInput || !active_ || pinching_) return;
    Vec2 p = LocalToPage(local);
    const LineConfig& line = *lineConfig;
    if (line.brush.kind == BrushKind::Fill) {
        if (page_->Fill(p, line)) ContentChanged();
        return;
    }
    strokeFinger_ = e.pointerId;
    page_->BeginStroke(p, line);
    ContentChanged();
}

void PaintCanvas::OnInitializePotentialDrag(PointerEventData& e) {
    e.useDragThreshold = false;  // paint from the first movement
}

void PaintCanvas::OnBeginDrag(PointerEventData&) {}

void PaintCanvas::OnDrag(PointerEventData& e) {
    Vec2 local;
    if (!EventSystem::ScreenToLocal(view(), e.position, &local)) return;
    // Only a finger whose press was recorded is tracked, so a drag that began elsewhere cannot
    // join a pinch.
    if (fingers_.count(e.pointerId)) fingers_[e.pointerId] = local;
    if (pinching_) {
        Pinch();
        return;
    }
    if (e.pointerId == strokeFinger_ && page_->stroking()) {
        page_->StrokeTo(LocalToPage(local));
        ContentChanged();
    }
}

void PaintCanvas::OnEndDrag(PointerEventData&) {}

void PaintCanvas::OnPointerUp(PointerEventData& e) {
    fingers_.erase(e.pointerId);
    if (e.pointerId == strokeFinger_) {
        strokeFinger_ = -1;
        if (page_->stroking()) {
            page_->EndStroke();
            ContentChanged();
        }
    }
    // Cleared only when the last finger lifts, so the finger left over from a pinch does not start
    // to paint.
    if (fingers_.empty()) pinching_ = false;
}

void PaintCanvas::OnScroll(PointerEventData& e) {
    Vec2 local;
    if (!EventSystem::ScreenToLocal(view(), e.position, &local)) return;
    // Steps of opposite sign cancel out: 1 multiplies the zoom by 1.15 and -1 divides it by 1.15.
    ZoomAbout(std::pow(1.15f, e.scrollDelta.y), local);
}

void PaintCanvas::Update() {
    // Right-drag pans on a desktop.
    if (Input::GetMouseButton(1)) {
        Vec2 local;
        if (EventSystem::ScreenToLocal(view(), Input::mousePosition(), &local)) {
            // A pan must begin inside the view but may carry on outside it. panFrom_ is moved on
            // after each pan, so every call passes only the newest movement.
            if (!panning_ && view()->rect().Contains(local)) {
                panning_ = true;
                panFrom_ = local;
            } else if (panning_) {
                Pan(local - panFrom_);
                panFrom_ = local;
            }
        }
    } else {
        panning_ = false;
    }
    // The countdown stands still during a stroke and restarts with each change, so the file is
    // written after a pause of autosaveDelay seconds.
    if (pendingSave_ && !page_->stroking()) {
        sinceChange_ += Time::unscaledDeltaTime();
        if (sinceChange_ >= autosaveDelay) Save();
    }
}

void PaintCanvas::LateUpdate() {
    page_->Flush();  // this frame's samples are on the page before the frame is drawn
}

void PaintCanvas::OnDestroy() {
    if (active_ && page_->dirty()) Save();
}

// ---- drawing ------------------------------------------------------------------------------------

void PaintCanvas::Draw(RenderContext& ctx) {
    page_->Flush();  // samples that arrived this frame show this frame
    const Rect& r = ctx.rect;
    float k = PagePixelsPerUnit();
    if (r.w <= 0 || r.h <= 0 || k <= 0) return;
    float d = k * PaintPage::kSize;
    Vec2 c = r.center() - camera.position * d;
    Rect pageRect{c.x - d / 2, c.y - d / 2, d, d};
    Rect vis = Rect::Intersect(pageRect, r);
    if (vis.w <= 0 || vis.h <= 0) return;
    // The visible part in page pixels, with y counted from the page's top. A centred page 1600
    // wide in an 800 square view shows its middle half, so src starts at kSize / 4 and spans kSize
    // / 2.
    Rect src{(vis.x - pageRect.x) / k, (pageRect.yMax() - vis.yMax()) / k, vis.w / k, vis.h / k};
    auto quad = [&](Texture* t) {
        if (!t) return;
        SDL_Texture* tex = ctx.Resolve(t);
        if (!tex) return;
        // Rescales src to the texture's own size, so an outline of another resolution still lines
        // up with the page.
        float sx = static_cast<float>(t->width()) / PaintPage::kSize;
        float sy = static_cast<float>(t->height()) / PaintPage::kSize;
        ctx.Quad(tex, t->width(), t->height(), vis,
                 {src.x * sx, src.y * sy, src.w * sx, src.h * sy}, color_);
    };
    quad(page_->texture().get());
    if (const auto& o = page_->outline()) quad(o->sprite()->texture.get());
}

}  // namespace ds
