// The scene table (fixed indices and names), asynchronous scene loads and the scene that
// survives loads (DontDestroyOnLoad).
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Scene.h"

namespace ds {

// Builds the views of a scene. Runs while the scene is not live yet: hooks run after it returns.
using SceneBuilder = std::function<void(Scene&)>;

enum class LoadSceneMode { Single, Additive };

// Returned by LoadSceneAsync; isDone turns true on the frame the new scene is live.
class AsyncOperation {
public:
    bool isDone = false;
    float progress = 0;
    std::function<void()> completed;
};

class SceneManager {
public:
    SceneManager();
    ~SceneManager();

    // Adds or replaces a scene in the table.
    void Register(int index, std::string name, SceneBuilder builder);
    bool HasScene(int index) const;
    int IndexOf(const std::string& name) const;  // -1 when unknown
    std::string NameOf(int index) const;

    // Starts loading a scene; it is built on the next frame. Unknown scenes log a line and
    // return an operation that never completes.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int index, LoadSceneMode mode = LoadSceneMode::Single);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name,
                                                   LoadSceneMode mode = LoadSceneMode::Single);
    // Builds a scene right now (tests, the first scene of the app).
    Scene* LoadSceneNow(int index, LoadSceneMode mode = LoadSceneMode::Single);

    Scene* GetActiveScene() const;
    int sceneCount() const { return static_cast<int>(loaded_.size()); }
    Scene* GetSceneAt(int i) const;
    Scene* GetSceneByName(const std::string& name) const;
    // The scene that holds views moved by DontDestroyOnLoad.
    Scene& dontDestroyScene() { return *dontDestroy_; }
    void MoveToDontDestroy(View* root);
    // Every loaded scene plus the survivors, for lookups.
    std::vector<Scene*> AllScenes() const;
    // A view by path, searched in every loaded scene (survivors included).
    View* FindView(const std::string& path) const;

    bool HasPendingLoads() const { return !pending_.empty(); }
    void ProcessPendingLoads();
    void UnloadAll();

private:
    struct Entry {
        int index;
        std::string name;
        SceneBuilder build;
    };
    struct Pending {
        int index;
        LoadSceneMode mode;
        std::shared_ptr<AsyncOperation> op;
        long long requestedFrame;
    };
    const Entry* Lookup(int index) const;
    Scene* Build(const Entry& e, LoadSceneMode mode);

    std::vector<Entry> table_;
    std::vector<std::unique_ptr<Scene>> loaded_;  // the last one is the active scene
    std::unique_ptr<Scene> dontDestroy_;
    std::vector<Pending> pending_;
};

}  // namespace ds
