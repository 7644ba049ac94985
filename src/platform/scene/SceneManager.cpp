/*
 * Keeps a table of scene builders and the list of loaded scenes, plus a separate scene for views
 * that outlive loads. LoadSceneNow builds at once, while LoadSceneAsync queues a request that
 * ProcessPendingLoads carries out in a later frame; both end in Build. The last loaded scene
 * counts as the active one.
 */
#include "platform/scene/SceneManager.h"

#include <algorithm>
#include <cstdio>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"

namespace ds {

SceneManager::SceneManager() : dontDestroy_(std::make_unique<Scene>(-1, "DontDestroyOnLoad")) {
    dontDestroy_->SetLive();
}

SceneManager::~SceneManager() { UnloadAll(); }

void SceneManager::Register(int index, std::string name, SceneBuilder builder) {
    // An index is unique in the table: registering it again replaces the name and builder in
    // place.
    for (auto& e : table_)
        if (e.index == index) {
            e.name = std::move(name);
            e.build = std::move(builder);
            return;
        }
    table_.push_back({index, std::move(name), std::move(builder)});
}

const SceneManager::Entry* SceneManager::Lookup(int index) const {
    for (auto& e : table_)
        if (e.index == index) return &e;
    return nullptr;
}

bool SceneManager::HasScene(int index) const { return Lookup(index) != nullptr; }

int SceneManager::IndexOf(const std::string& name) const {
    for (auto& e : table_)
        if (e.name == name) return e.index;
    return -1;
}

std::string SceneManager::NameOf(int index) const {
    const Entry* e = Lookup(index);
    return e ? e->name : std::string{};
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int index, LoadSceneMode mode) {
    auto op = std::make_shared<AsyncOperation>();
    if (!Lookup(index)) {
        std::fprintf(stderr, "[scene] no scene with index %d in the scene table\n", index);
        // This operation is never queued, so it does not reach isDone and its completed callback
        // does not run.
        return op;
    }
    pending_.push_back({index, mode, op, Time::frameCount()});
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    int index = IndexOf(name);
    if (index < 0) {
        std::fprintf(stderr, "[scene] no scene named '%s' in the scene table\n", name.c_str());
        return std::make_shared<AsyncOperation>();
    }
    return LoadSceneAsync(index, mode);
}

Scene* SceneManager::Build(const Entry& e, LoadSceneMode mode) {
    if (mode == LoadSceneMode::Single) {
        // The old scenes go first (their OnDisable / OnDestroy run), then the new one is built.
        while (!loaded_.empty()) {
            auto old = std::move(loaded_.back());
            // Taken off the list before its views are destroyed, so hooks that ask for scenes no
            // longer find it.
            loaded_.pop_back();
            old->DestroyAll();
        }
        // Finishes queued destroys before the new builder runs.
        Engine::Get().FlushDestroys();
    }
    // Listed before it is built, so the builder already sees it as the active scene; it goes live
    // only once the builder has returned.
    loaded_.push_back(std::make_unique<Scene>(e.index, e.name));
    Scene* s = loaded_.back().get();
    if (e.build) e.build(*s);
    s->SetLive();
    View::MarkDirty();
    return s;
}

Scene* SceneManager::LoadSceneNow(int index, LoadSceneMode mode) {
    const Entry* e = Lookup(index);
    if (!e) {
        std::fprintf(stderr, "[scene] no scene with index %d in the scene table\n", index);
        return nullptr;
    }
    return Build(*e, mode);
}

void SceneManager::ProcessPendingLoads() {
    if (pending_.empty()) return;
    // Callbacks and hooks below may request further loads, which would disturb a walk over
    // pending_ itself. Requests that become ready together are built in the order they were made.
    auto ready = std::move(pending_);
    pending_.clear();
    for (auto& p : ready) {
        // A load requested in frame 10 is left waiting if this runs in frame 10, and is built in
        // frame 11.
        if (p.requestedFrame >= Time::frameCount()) {
            pending_.push_back(std::move(p));  // requested this very frame: next one
            continue;
        }
        const Entry* e = Lookup(p.index);
        if (!e) continue;
        p.op->progress = 0.9f;
        Build(*e, p.mode);
        p.op->progress = 1;
        // Set before the callback, so it sees a finished operation.
        p.op->isDone = true;
        if (p.op->completed) p.op->completed();
    }
}

Scene* SceneManager::GetActiveScene() const { return loaded_.empty() ? nullptr : loaded_.back().get(); }

Scene* SceneManager::GetSceneAt(int i) const {
    return i >= 0 && i < static_cast<int>(loaded_.size()) ? loaded_[i].get() : nullptr;
}

Scene* SceneManager::GetSceneByName(const std::string& name) const {
    for (auto& s : loaded_)
        if (s->name() == name) return s.get();
    return nullptr;
}

void SceneManager::MoveToDontDestroy(View* root) {
    // Only roots can move. One that is already in the lasting scene matches no loaded scene and
    // stays put.
    if (!root || root->parent()) return;
    for (auto& s : loaded_)
        if (s->MoveRootTo(root, *dontDestroy_)) return;
}

std::vector<Scene*> SceneManager::AllScenes() const {
    std::vector<Scene*> out;
    for (auto& s : loaded_) out.push_back(s.get());
    // Comes last, so FindView prefers a match in a loaded scene.
    out.push_back(dontDestroy_.get());
    return out;
}

View* SceneManager::FindView(const std::string& path) const {
    for (Scene* s : AllScenes())
        if (View* v = s->Find(path)) return v;
    return nullptr;
}

void SceneManager::UnloadAll() {
    // Dropped requests never complete. Scenes then go newest first, and the lasting one after
    // them.
    pending_.clear();
    while (!loaded_.empty()) {
        auto s = std::move(loaded_.back());
        loaded_.pop_back();
        s->DestroyAll();
    }
    if (dontDestroy_) dontDestroy_->DestroyAll();
}

}  // namespace ds
