// A node of the scene tree: name, active flag, rect transform, ordered children and components.
//
// Sibling order is draw order (first child at the back). A view owns its children and components.
// Geometry follows the usual UI rect transform: anchors are fractions of the parent's rect, the
// pivot is a fraction of this rect, the anchored position is the pivot's offset from the anchor
// reference point, and sizeDelta is the size beyond the anchors' span. Canvas space has y up.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace ds {

class Component;
class Scene;

class View : public Object {
public:
    explicit View(std::string name = "View");
    View(const View&) = delete;
    ~View() override;

    // ---- identity ---------------------------------------------------------------------------
    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    // Free-form tag used by lookups (e.g. "MainCamera").
    const std::string& tag() const { return tag_; }
    void SetTag(std::string t) { tag_ = std::move(t); }
    // "root/child/grandchild" from the scene root.
    std::string Path() const;

    // ---- hierarchy --------------------------------------------------------------------------
    View* parent() const { return parent_; }
    // The scene this view belongs to (null while detached, e.g. a template being built).
    Scene* scene() const;
    View* root();
    size_t childCount() const { return children_.size(); }
    View* child(size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
    const std::vector<std::unique_ptr<View>>& children() const { return children_; }
    // Makes a new child at the end of the children (in front of its siblings).
    View* CreateChild(std::string name);
    // Takes ownership of `v` and adds it as the last child; runs its hooks if this tree is live.
    View* AddChild(std::unique_ptr<View> v);
    // Moves this view under `newParent` (end of its children). With worldPositionStays the view
    // keeps its on-screen place by adjusting its anchored position and scale.
    void SetParent(View* newParent, bool worldPositionStays = false);
    // Takes this view out of its parent and hands it to the caller (hooks see it as disabled).
    std::unique_ptr<View> Detach();
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    // Child by name, or a "/"-separated path of names below this view. Inactive views included.
    View* Find(std::string_view path) const;
    // Depth-first search of the subtree (this view included) for a view with this name.
    View* FindDeep(std::string_view name);
    bool IsChildOf(const View* ancestor) const;

    // ---- activation -------------------------------------------------------------------------
    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // ---- components -------------------------------------------------------------------------
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        AttachComponent(std::move(c));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    T* GetOrAddComponent() {
        if (auto* t = GetComponent<T>()) return t;
        return AddComponent<T>();
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // First T in this view or below (depth first). Inactive views only with includeInactive.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& ch : children_)
            if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const View* v = this; v; v = v->parent_)
            if (auto* t = v->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // ---- rect transform ---------------------------------------------------------------------
    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 anchoredPosition() const { return anchoredPosition_; }
    Vec2 sizeDelta() const { return sizeDelta_; }
    Vec2 localScale() const { return localScale_; }
    float localRotation() const { return localRotation_; }  // degrees about z, counter-clockwise
    void SetAnchors(Vec2 min, Vec2 max);
    void SetAnchorMin(Vec2 v) { SetAnchors(v, anchorMax_); }
    void SetAnchorMax(Vec2 v) { SetAnchors(anchorMin_, v); }
    void SetPivot(Vec2 p);
    void SetAnchoredPosition(Vec2 p);
    void SetSizeDelta(Vec2 s);
    void SetLocalScale(Vec2 s);
    void SetLocalScale(float s) { SetLocalScale(Vec2{s, s}); }
    void SetLocalRotation(float degrees);
    // Stretch to fill the parent rect with the given insets (left, bottom, right, top).
    void StretchToParent(float l = 0, float b = 0, float r = 0, float t = 0);
    // Fixed size at an anchor point of the parent: anchors = pivot = `at`, position `pos`.
    void Place(Vec2 at, Vec2 pos, Vec2 size);

    // This view's rect in its own local space (origin at the pivot).
    Rect rect() const;
    // Size of the rect (resolves stretched anchors against the parent).
    Vec2 size() const { return rect().size(); }
    // Sets the size on one axis the way layouts do (adjusts sizeDelta for stretched anchors).
    void SetSizeWithCurrentAnchors(int axis, float size);
    // Position of the pivot in the parent's local space.
    Vec2 localPosition() const;
    void SetLocalPosition(Vec2 p);
    // Local → world (root canvas or world space) transform. Cost: walks up to the root.
    Affine localToWorld() const;
    Affine worldToLocal() const { return localToWorld().Inverse(); }
    // World position of the pivot.
    Vec2 position() const { return localToWorld().Apply({0, 0}); }
    void SetPosition(Vec2 world);
    // The four rect corners in world space: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vec2 out[4]) const;
    // Axis-aligned bounds of the world corners.
    Rect WorldRect() const;
    // Product of the local scales up to the root.
    Vec2 lossyScale() const;

    // Bumped whenever something that affects drawing changes; the renderer redraws on change.
    static void MarkDirty();
    static uint64_t dirtyStamp();

    // A transform changed on this view; used by layouts to know they must rebuild.
    uint64_t transformVersion() const { return transformVersion_; }

    // ---- engine internals ---------------------------------------------------------------------
    // Copies this subtree with its components (Instantiate uses it; Refs are remapped after).
    std::unique_ptr<View> CloneTree(CloneContext& ctx) const;
    void AttachComponent(std::unique_ptr<Component> c);
    void RemoveComponent(Component* c);
    // Marks the subtree as part of a scene (or none) and refreshes activation state.
    void SetSceneRecursive(Scene* s);
    void RefreshActivation();
    bool pendingDestroy() const { return pendingDestroy_; }
    void SetPendingDestroy() { pendingDestroy_ = true; }
    Scene* ownerScene() const { return scene_; }
    void SetOwnerScene(Scene* s) { scene_ = s; }
    // Parent rect size, or the canvas/root size for roots.
    Vec2 ParentSize() const;
    // Size of a root view without a parent (set by canvases and scenes).
    void SetRootSize(Vec2 s) {
        rootSize_ = s;
        Touch();
    }

private:
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (auto& ch : children_) ch->CollectInChildren<T>(out, includeInactive);
    }
    void Touch();
    void PropagateActive(bool parentActive);

    std::string name_, tag_;
    View* parent_ = nullptr;
    Scene* scene_ = nullptr;  // set on roots of a scene; children ask their root
    std::vector<std::unique_ptr<View>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool active_ = true;
    bool activeInHierarchy_ = false;  // true only while in a live scene and active up to the root
    bool pendingDestroy_ = false;
    Vec2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f}, pivot_{0.5f, 0.5f};
    Vec2 anchoredPosition_{0, 0}, sizeDelta_{100, 100}, localScale_{1, 1};
    float localRotation_ = 0;
    Vec2 rootSize_{0, 0};
    uint64_t transformVersion_ = 0;
};

}  // namespace ds
