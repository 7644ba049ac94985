/*
 * Keeps the tree of views, their activation state and their rectangles. Parents own their
 * children, and a root's active state depends on its scene. Changes to the tree or to the active
 * flag go through PropagateActive, which tells the Engine about each component that turns on or
 * off. Sizes, positions and matrices are worked out on demand by walking up the parents, so
 * nothing here needs refreshing after a move; the setters just bump change counters.
 */
#include "platform/core/View.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/scene/SceneManager.h"

namespace ds {
namespace {
// Views live on the main thread only, so their change counter is a plain one.
uint64_t g_dirtyStamp = 1;
}  // namespace

void View::MarkDirty() {
    ++g_dirtyStamp;
}
uint64_t View::dirtyStamp() {
    return g_dirtyStamp;
}

View::View(std::string name) : name_(std::move(name)) {}

View::~View() {
    // Children and components go first; their handles are cleared by their destructors.
    children_.clear();
    components_.clear();
}

std::string View::Path() const {
    if (!parent_) return name_;
    return parent_->Path() + "/" + name_;
}

// Only the root's scene_ is consulted, which is why AddChild clears it on the view it adopts.
Scene* View::scene() const {
    const View* v = this;
    while (v->parent_) v = v->parent_;
    return v->scene_;
}

View* View::root() {
    View* v = this;
    while (v->parent_) v = v->parent_;
    return v;
}

View* View::CreateChild(std::string name) {
    return AddChild(std::make_unique<View>(std::move(name)));
}

View* View::AddChild(std::unique_ptr<View> v) {
    if (!v) return nullptr;
    View* raw = v.get();
    raw->parent_ = this;
    raw->scene_ = nullptr;
    children_.push_back(std::move(v));
    // Runs after the view is linked in, so component hooks fired by the activation already see the
    // new parent.
    raw->PropagateActive(activeInHierarchy_);
    MarkDirty();
    Touch();
    return raw;
}

std::unique_ptr<View> View::Detach() {
    if (!parent_) {
        // A root is owned by its scene, so the scene has to give it up. A view with neither parent
        // nor scene yields null.
        if (scene_) return scene_->TakeRoot(this);
        return nullptr;
    }
    View* p = parent_;
    auto it = std::find_if(p->children_.begin(), p->children_.end(),
                           [this](auto& c) { return c.get() == this; });
    if (it == p->children_.end()) return nullptr;
    // Ownership is taken out first; erasing the slot while it still held the pointer would destroy
    // this view.
    std::unique_ptr<View> self = std::move(*it);
    p->children_.erase(it);
    parent_ = nullptr;
    PropagateActive(false);
    MarkDirty();
    p->Touch();
    return self;
}

void View::SetParent(View* newParent, bool worldPositionStays) {
    // Moving a view beneath itself or its own descendant would make a cycle of owners cut off from
    // the tree.
    if (newParent == parent_ || newParent == this || (newParent && newParent->IsChildOf(this)))
        return;
    // Measured before Detach, because both values depend on the old parents.
    Affine before = localToWorld();
    Vec2 lossyBefore = lossyScale();
    auto self = Detach();
    if (!self) return;
    if (newParent) {
        self->parent_ = newParent;
        newParent->children_.push_back(std::move(self));
        PropagateActive(newParent->activeInHierarchy_);
        newParent->Touch();
    } else {
        // Becoming a root of the active scene.
        Scene* s = Engine::Get().scenes().GetActiveScene();
        if (s) s->AddRoot(std::move(self));
    }
    if (worldPositionStays) {
        Vec2 lp = parent_ ? parent_->localToWorld().Inverse().Apply(before.Apply({0, 0}))
                          : before.Apply({0, 0});
        Vec2 pl = parent_ ? parent_->lossyScale() : Vec2{1, 1};
        // Divides the old overall scale by the new parent's: 2 under a parent of 0.5 needs a local
        // scale of 4. A parent scale of zero has no answer, so the local scale is kept. Local
        // rotation is not adjusted.
        if (pl.x != 0 && pl.y != 0) localScale_ = {lossyBefore.x / pl.x, lossyBefore.y / pl.y};
        SetLocalPosition(lp);
    }
    MarkDirty();
}

int View::GetSiblingIndex() const {
    if (!parent_) return 0;
    for (size_t i = 0; i < parent_->children_.size(); ++i)
        if (parent_->children_[i].get() == this) return static_cast<int>(i);
    return 0;
}

void View::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& sib = parent_->children_;
    int cur = GetSiblingIndex();
    index = std::clamp(index, 0, static_cast<int>(sib.size()) - 1);
    if (cur == index) return;
    auto self = std::move(sib[cur]);
    sib.erase(sib.begin() + cur);
    // The index counts positions after the removal, so it is the final place: moving A to 2 in A,
    // B, C, D gives B, C, A, D.
    sib.insert(sib.begin() + index, std::move(self));
    parent_->Touch();
    MarkDirty();
}

// Follows direct children one name at a time, and the first of several equal names wins. An empty
// path returns this view; a missing part returns null.
View* View::Find(std::string_view path) const {
    const View* cur = this;
    while (!path.empty() && cur) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const View* next = nullptr;
        for (auto& c : cur->children_)
            if (c->name_ == part) {
                next = c.get();
                break;
            }
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<View*>(cur);
}

// Searches depth first, starting with this view itself, so a match deep in the first child beats a
// direct second child.
View* View::FindDeep(std::string_view name) {
    if (name_ == name) return this;
    for (auto& c : children_)
        if (View* v = c->FindDeep(name)) return v;
    return nullptr;
}

bool View::IsChildOf(const View* ancestor) const {
    for (const View* v = parent_; v; v = v->parent_)
        if (v == ancestor) return true;
    return false;
}

void View::SetActive(bool active) {
    if (active_ == active) return;
    active_ = active;
    bool parentActive;
    if (parent_) {
        parentActive = parent_->activeInHierarchy_;
    } else {
        parentActive = scene_ && scene_->live();
    }
    PropagateActive(parentActive);
    MarkDirty();
}

void View::RefreshActivation() {
    bool parentActive = parent_ ? parent_->activeInHierarchy_ : (scene_ && scene_->live());
    PropagateActive(parentActive);
}

void View::SetSceneRecursive(Scene* s) {
    scene_ = s;
    RefreshActivation();
}

void View::PropagateActive(bool parentActive) {
    // A view queued for destruction counts as inactive whatever its own flag says.
    bool now = parentActive && active_ && !pendingDestroy_;
    // No change here means none below either, so the walk stops and no hook fires twice for the
    // same state.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    Engine& e = Engine::Get();
    if (now) {
        // Awake (first time) and OnEnable for this view's components, then the children.
        for (size_t i = 0; i < components_.size(); ++i)
            e.OnComponentActivated(components_[i].get());
        for (size_t i = 0; i < children_.size(); ++i) children_[i]->PropagateActive(true);
    } else {
        // The reverse of activation: children are switched off before this view's own components.
        for (size_t i = 0; i < children_.size(); ++i) children_[i]->PropagateActive(false);
        for (size_t i = 0; i < components_.size(); ++i)
            e.OnComponentDeactivated(components_[i].get());
    }
}

void View::AttachComponent(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->SetView(this);
    components_.push_back(std::move(c));
    MarkDirty();
    // A component added to an inactive view gets this call later, from PropagateActive.
    if (activeInHierarchy_) Engine::Get().OnComponentActivated(raw);
}

void View::RemoveComponent(Component* c) {
    auto it =
        std::find_if(components_.begin(), components_.end(), [c](auto& p) { return p.get() == c; });
    if (it != components_.end()) components_.erase(it);
    MarkDirty();
}

std::unique_ptr<View> View::CloneTree(CloneContext& ctx) const {
    auto v = std::make_unique<View>(name_);
    // Views and components are both mapped to their copies, so that CloneContext::Apply can
    // redirect Refs that point within the subtree.
    ctx.Map(this, v.get());
    v->tag_ = tag_;
    // Copied straight into the field, so no hooks run for the copy until it is attached to a
    // parent or scene.
    v->active_ = active_;
    v->anchorMin_ = anchorMin_;
    v->anchorMax_ = anchorMax_;
    v->pivot_ = pivot_;
    v->anchoredPosition_ = anchoredPosition_;
    v->sizeDelta_ = sizeDelta_;
    v->localScale_ = localScale_;
    v->localRotation_ = localRotation_;
    v->rootSize_ = rootSize_;
    for (auto& c : components_) {
        auto copy = c->Clone();
        ctx.Map(c.get(), copy.get());
        copy->SetView(v.get());
        v->components_.push_back(std::move(copy));
    }
    for (auto& ch : children_) {
        // A child about to be destroyed is not copied or mapped, so Refs to it keep pointing at
        // the original.
        if (ch->pendingDestroy_) continue;
        auto cc = ch->CloneTree(ctx);
        cc->parent_ = v.get();
        v->children_.push_back(std::move(cc));
    }
    return v;
}

// ---- rect transform ----------------------------------------------------------------------------

void View::Touch() {
    ++transformVersion_;
    MarkDirty();
}

void View::SetAnchors(Vec2 min, Vec2 max) {
    if (anchorMin_ == min && anchorMax_ == max) return;
    anchorMin_ = min;
    anchorMax_ = max;
    Touch();
}
void View::SetPivot(Vec2 p) {
    if (pivot_ == p) return;
    pivot_ = p;
    Touch();
}
void View::SetAnchoredPosition(Vec2 p) {
    if (anchoredPosition_ == p) return;
    anchoredPosition_ = p;
    Touch();
}
void View::SetSizeDelta(Vec2 s) {
    if (sizeDelta_ == s) return;
    sizeDelta_ = s;
    Touch();
}
void View::SetLocalScale(Vec2 s) {
    if (localScale_ == s) return;
    localScale_ = s;
    Touch();
}
void View::SetLocalRotation(float d) {
    if (localRotation_ == d) return;
    localRotation_ = d;
    Touch();
}

void View::StretchToParent(float l, float b, float r, float t) {
    anchorMin_ = {0, 0};
    anchorMax_ = {1, 1};
    pivot_ = {0.5f, 0.5f};
    // With l = 10 and r = 30 in a parent 100 wide, the width is 100 - 40 = 60 and the centre
    // shifts by -10, covering 10..70.
    sizeDelta_ = {-(l + r), -(b + t)};
    anchoredPosition_ = {(l - r) / 2, (b - t) / 2};
    Touch();
}

void View::Place(Vec2 at, Vec2 pos, Vec2 size) {
    // One point serves as both anchors and pivot: at = (1, 1) with pos = (-5, -5) puts the
    // top-right corner 5 units inside the parent's.
    anchorMin_ = anchorMax_ = pivot_ = at;
    anchoredPosition_ = pos;
    sizeDelta_ = size;
    Touch();
}

Vec2 View::ParentSize() const {
    if (parent_) return parent_->size();
    return rootSize_;
}

Rect View::rect() const {
    Vec2 ps = ParentSize();
    // The anchors take a share of the parent and sizeDelta_ adds to it: anchors 0..1, a parent of
    // 200 and a delta of -40 give 160.
    Vec2 sz{(anchorMax_.x - anchorMin_.x) * ps.x + sizeDelta_.x,
            (anchorMax_.y - anchorMin_.y) * ps.y + sizeDelta_.y};
    // The pivot is the local origin, so a width of 160 with pivot 0.5 starts at x = -80.
    return {-pivot_.x * sz.x, -pivot_.y * sz.y, sz.x, sz.y};
}

// Solves the formula in rect() for sizeDelta_. Axis 0 is the width and any other value the height.
void View::SetSizeWithCurrentAnchors(int axis, float s) {
    Vec2 ps = ParentSize();
    if (axis == 0)
        SetSizeDelta({s - (anchorMax_.x - anchorMin_.x) * ps.x, sizeDelta_.y});
    else
        SetSizeDelta({sizeDelta_.x, s - (anchorMax_.y - anchorMin_.y) * ps.y});
}

Vec2 View::localPosition() const {
    if (!parent_) return anchoredPosition_;
    Rect pr = parent_->rect();
    // The reference point lies between the anchors at the pivot's fraction. For a parent spanning
    // -100..100, anchors 0.5..1 and pivot 0.5 give -100 + 200 * 0.75 = 50.
    Vec2 ref{pr.x + pr.w * (anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x),
             pr.y + pr.h * (anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y)};
    return ref + anchoredPosition_;
}

void View::SetLocalPosition(Vec2 p) {
    // The reference point does not depend on anchoredPosition_, so adding the difference lands
    // exactly on p.
    Vec2 delta = p - localPosition();
    SetAnchoredPosition(anchoredPosition_ + delta);
}

Affine View::localToWorld() const {
    Affine local = Affine::TRS(localPosition(), localRotation_, localScale_);
    return parent_ ? parent_->localToWorld() * local : local;
}

void View::SetPosition(Vec2 world) {
    Vec2 lp = parent_ ? parent_->localToWorld().Inverse().Apply(world) : world;
    SetLocalPosition(lp);
}

void View::GetWorldCorners(Vec2 out[4]) const {
    Rect r = rect();
    Affine m = localToWorld();
    // Corners run from lower left through upper left and upper right to lower right, as seen in
    // local space.
    out[0] = m.Apply({r.x, r.y});
    out[1] = m.Apply({r.x, r.yMax()});
    out[2] = m.Apply({r.xMax(), r.yMax()});
    out[3] = m.Apply({r.xMax(), r.y});
}

Rect View::WorldRect() const {
    Vec2 c[4];
    GetWorldCorners(c);
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    // Rotation can make any corner the extreme one, so all four are compared: a 10 x 10 view
    // turned 45 degrees gives a box about 14.1 wide.
    for (auto& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Vec2 View::lossyScale() const {
    Vec2 s = localScale_;
    // Multiplies scales axis by axis and ignores rotation, so under a rotated, unevenly scaled
    // parent it differs from the matrix.
    for (const View* v = parent_; v; v = v->parent_) s = s.Scale(v->localScale_);
    return s;
}

}  // namespace ds
