// Behaviour attached to a view. The engine calls the hooks below on the main thread:
//
//   Awake()        once, when created: at instantiation or scene build; for a view that is inactive
//                  then, at its first activation (inactive templates never run).
//   OnEnable()     whenever the view becomes active in the hierarchy (and the component is enabled).
//   OnDisable()    whenever it stops being active (or the component is disabled / destroyed).
//   Start()        once, before the component's first Update.
//   Update()       every frame;  LateUpdate() after all of the frame's updates.
//   FixedUpdate()  every fixed step of 0.02 s of game time.
//   OnDestroy()    when it is destroyed (end of frame after Destroy).
//   OnApplicationPause(bool)  when the app is paused (true) or resumed (false).
//
// Components are copied by Instantiate through Clone(); derive from ComponentT<Self> to get it.
// A copied Ref that points inside the copied subtree is remapped to the copy. Callbacks that must
// follow a copy should capture Refs, not raw pointers.
#pragma once
#include <coroutine>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Object.h"
#include "platform/core/View.h"

namespace ds {

class Routine;
class Coroutine;

class Component : public Object {
public:
    Component() = default;
    Component(const Component& o);
    ~Component() override;

    View* view() const { return view_; }
    const std::string& name() const { return view_->name(); }
    // Whether this component's hooks run (the view must also be active).
    bool enabled() const { return enabled_; }
    void SetEnabled(bool e);
    bool isActiveAndEnabled() const { return enabled_ && view_ && view_->activeInHierarchy(); }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool) {}
    // Deep copy for Instantiate. ComponentT<Self> implements it with the copy constructor.
    virtual std::unique_ptr<Component> Clone() const = 0;
    // Name of the concrete type, for the view-tree dump of the script driver.
    virtual const char* TypeName() const;

    template <class T>
    T* GetComponent() const { return view_->GetComponent<T>(); }

    // ---- delayed calls by name (they stop with the component) ----------------------------------
    // Calls `fn` after `delay` seconds of scaled game time; `name` identifies it for cancelling.
    void Invoke(const std::string& name, float delay, std::function<void()> fn);
    // As Invoke, then again every `rate` seconds until cancelled.
    void InvokeRepeating(const std::string& name, float delay, float rate, std::function<void()> fn);
    void CancelInvoke(const std::string& name);
    void CancelInvoke();  // all of this component's delayed calls
    bool IsInvoking(const std::string& name) const;

    // ---- routines (C++20 coroutines; they stop when the view is deactivated or destroyed) -----
    Coroutine* StartCoroutine(Routine r);
    void StopCoroutine(Coroutine* c);
    void StopAllCoroutines();

    // ---- engine internals ---------------------------------------------------------------------
    void SetView(View* v) { view_ = v; }
    bool awoken = false;
    bool started = false;
    bool enabledCalled = false;  // OnEnable ran and OnDisable not yet
    bool destroyed = false;
    int registryIndex = -1;

private:
    View* view_ = nullptr;
    bool enabled_ = true;
};

// CRTP base that gives a component its Clone() and type name through the copy constructor.
template <class Self>
class ComponentT : public Component {
public:
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Self>(static_cast<const Self&>(*this));
    }
};

// Destroys a view (with its subtree) or a component at the end of the current frame.
void Destroy(View* v);
void Destroy(Component* c);
// Destroys at once; only for the few places that cannot wait for the end of the frame.
void DestroyImmediate(View* v);
// Moves a root view out of its scene so it survives scene loads.
void DontDestroyOnLoad(View* v);
// Deep-copies `original` (views, components, remapped Refs) under `parent` (or as a detached
// tree when null; attach it later with AddChild). Hooks run if the new place is live and active.
View* Instantiate(const View* original, View* parent = nullptr);
std::unique_ptr<View> InstantiateDetached(const View* original);

}  // namespace ds
