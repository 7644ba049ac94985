// A loaded scene: its index, name and root views.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/View.h"

namespace ds {

class Scene {
public:
    Scene(int index, std::string name) : index_(index), name_(std::move(name)) {}
    ~Scene();
    int buildIndex() const { return index_; }
    const std::string& name() const { return name_; }
    // True once the builder has finished: views in it are active and their hooks run.
    bool live() const { return live_; }
    void SetLive();

    // Makes a new root view (stretched over the screen by canvases that go on it).
    View* CreateRoot(std::string name);
    View* AddRoot(std::unique_ptr<View> v);
    std::unique_ptr<View> TakeRoot(View* v);
    // Moves a root to another scene without deactivating it (DontDestroyOnLoad).
    bool MoveRootTo(View* v, Scene& other);
    const std::vector<std::unique_ptr<View>>& roots() const { return roots_; }
    // View by "root/child/..." path (the first part names a root).
    View* Find(const std::string& path) const;
    // Destroys every root (hooks run).
    void DestroyAll();

private:
    int index_;
    std::string name_;
    std::vector<std::unique_ptr<View>> roots_;
    bool live_ = false;
};

}  // namespace ds
