#include "platform/core/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "platform/core/Engine.h"
#include "platform/scene/SceneManager.h"

namespace ds {

// A copy starts a fresh life: not awake, not started, not attached.
Component::Component(const Component& o) : Object(o), enabled_(o.enabled_) {}

Component::~Component() {
    // Freed without going through Destroy (e.g. a detached tree dropped by its owner): forget it
    // without hooks, since the derived part is already gone.
    if (Engine::Exists()) Engine::Get().Forget(this);
}

const char* Component::TypeName() const {
    // Demangled once per type and kept for the life of the program.
    thread_local std::unordered_map<const std::type_info*, std::string> names;
    const std::type_info& ti = typeid(*this);
    auto it = names.find(&ti);
    if (it == names.end()) {
        int status = 0;
        char* d = abi::__cxa_demangle(ti.name(), nullptr, nullptr, &status);
        std::string n = status == 0 && d ? d : ti.name();
        std::free(d);
        if (n.rfind("ds::", 0) == 0) n = n.substr(4);
        it = names.emplace(&ti, std::move(n)).first;
    }
    return it->second.c_str();
}

std::unique_ptr<View> InstantiateDetached(const View* original) {
    if (!original) return nullptr;
    CloneContext ctx;
    CloneContext* prev = CloneContext::current;
    CloneContext::current = &ctx;
    auto copy = original->CloneTree(ctx);
    CloneContext::current = prev;
    ctx.Apply();
    return copy;
}

View* Instantiate(const View* original, View* parent) {
    auto copy = InstantiateDetached(original);
    if (!copy) return nullptr;
    if (parent) return parent->AddChild(std::move(copy));
    Scene* s = Engine::Get().scenes().GetActiveScene();
    if (!s) return nullptr;
    return s->AddRoot(std::move(copy));
}

void DontDestroyOnLoad(View* v) {
    if (!v) return;
    View* r = v->root();
    Engine::Get().scenes().MoveToDontDestroy(r);
}

}  // namespace ds
