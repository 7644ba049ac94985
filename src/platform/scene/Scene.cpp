/*
 * Owns a scene's root views and passes them in, out and between scenes. Roots can be added before
 * the scene is live; SetLive then activates them, and DestroyAll, also run by the destructor,
 * takes them down.
 */
#include "platform/scene/Scene.h"

#include <algorithm>

#include "platform/core/Engine.h"

namespace ds {

Scene::~Scene() { DestroyAll(); }

void Scene::SetLive() {
    if (live_) return;
    live_ = true;
    // Hooks may add roots (they go live as they arrive) or move a root away (DontDestroyOnLoad in
    // an Awake): walk a snapshot and skip what has left.
    std::vector<Ref<View>> snapshot;
    for (auto& r : roots_) snapshot.push_back(r.get());
    for (auto& r : snapshot)
        if (View* v = r.get(); v && v->ownerScene() == this) v->RefreshActivation();
}

View* Scene::CreateRoot(std::string name) { return AddRoot(std::make_unique<View>(std::move(name))); }

// The view must not be null. It is stored before its scene is set, so hooks run by that step
// already find it among the roots.
View* Scene::AddRoot(std::unique_ptr<View> v) {
    View* raw = v.get();
    roots_.push_back(std::move(v));
    raw->SetSceneRecursive(this);
    return raw;
}

std::unique_ptr<View> Scene::TakeRoot(View* v) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [v](auto& r) { return r.get() == v; });
    if (it == roots_.end()) return nullptr;
    auto owned = std::move(*it);
    roots_.erase(it);
    owned->SetSceneRecursive(nullptr);
    return owned;
}

// The other scene must be a different one, since adding to the same list could invalidate the
// iterator erased next.
bool Scene::MoveRootTo(View* v, Scene& other) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [v](auto& r) { return r.get() == v; });
    if (it == roots_.end()) return false;
    other.roots_.push_back(std::move(*it));
    roots_.erase(it);
    v->SetOwnerScene(&other);
    v->RefreshActivation();
    return true;
}

View* Scene::Find(const std::string& path) const {
    size_t slash = path.find('/');
    std::string first = path.substr(0, slash);
    // For "A/b/c" each root named "A" is asked for "b/c", so a second "A" is tried when the first
    // lacks it.
    for (auto& r : roots_)
        if (r->name() == first) {
            if (slash == std::string::npos) return r.get();
            if (View* v = r->Find(path.substr(slash + 1))) return v;
        }
    return nullptr;
}

void Scene::DestroyAll() {
    while (!roots_.empty()) {
        View* r = roots_.back().get();
        if (Engine::Exists()) {
            Engine::Get().DestroyNow(r);  // detaches from this scene and frees it
            // Compares the address only, and guarantees that the loop moves on if the root is
            // still listed.
            if (!roots_.empty() && roots_.back().get() == r) roots_.pop_back();
        } else {
            roots_.pop_back();
        }
    }
    live_ = false;
}

}  // namespace ds
