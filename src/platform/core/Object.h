// Identity and weak references for everything that lives in the scene tree (views and components).
//
// Every Object owns a small shared handle. A Ref<T> keeps that handle and reads as null once the
// object is destroyed, so components can point at each other across frames without dangling.
// Copying an Object (as Instantiate does) gives the copy a fresh identity.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace ds {

class Object;

struct ObjectHandle {
    Object* ptr = nullptr;
};

class Object {
public:
    Object();
    Object(const Object&);
    Object& operator=(const Object&) { return *this; }  // identity is never copied
    virtual ~Object();

    // Unique, never reused id of this object.
    uint64_t instanceId() const { return id_; }
    const std::shared_ptr<ObjectHandle>& handle() const { return handle_; }

private:
    std::shared_ptr<ObjectHandle> handle_;
    uint64_t id_;
};

// Active while Instantiate copies a subtree: every Ref copied during that time is recorded so it
// can be pointed at the copy of its target afterwards.
class CloneContext {
public:
    using FixFn = void (*)(void* ref, const CloneContext&);
    static CloneContext* current;

    void Map(const Object* original, Object* copy) { map_[original->handle().get()] = copy; }
    void Record(void* ref, FixFn fn) { fixups_.push_back({ref, fn}); }
    // The copy of the object behind `h`, or null when `h` is outside the copied subtree.
    Object* Find(const ObjectHandle* h) const {
        auto it = map_.find(h);
        return it == map_.end() ? nullptr : it->second;
    }
    // Points every recorded Ref at the copy of its target (Refs to outside objects stay as they are).
    void Apply() {
        for (auto& f : fixups_) f.fn(f.ref, *this);
    }

private:
    struct Fixup {
        void* ref;
        FixFn fn;
    };
    std::unordered_map<const ObjectHandle*, Object*> map_;
    std::vector<Fixup> fixups_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) { Set(p); }
    Ref(const Ref& o) : h_(o.h_), p_(o.p_) {
        if (CloneContext::current && h_) CloneContext::current->Record(this, &Fix);
    }
    Ref& operator=(const Ref& o) {
        h_ = o.h_;
        p_ = o.p_;
        return *this;
    }
    Ref& operator=(T* p) {
        Set(p);
        return *this;
    }
    template <class U>
    Ref(const Ref<U>& o) : Ref(static_cast<T*>(o.get())) {}

    // The target, or null once it has been destroyed (or was never set).
    T* get() const { return h_ && h_->ptr ? p_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const T* p) const { return get() == p; }

private:
    void Set(T* p) {
        p_ = p;
        if (!p) {
            h_.reset();
            return;
        }
        const Object* obj = static_cast<const Object*>(p);
        h_ = obj->handle();
    }
    static void Fix(void* self, const CloneContext& ctx) {
        auto* r = static_cast<Ref*>(self);
        if (Object* copy = ctx.Find(r->h_.get())) {
            r->p_ = dynamic_cast<T*>(copy);
            r->h_ = copy->handle();
        }
    }
    std::shared_ptr<ObjectHandle> h_;
    T* p_ = nullptr;
};

}  // namespace ds
