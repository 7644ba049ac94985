/*
 * Gives each Object, copies included, its own id and handle, and clears the handle's pointer when
 * the object dies.
 */
#include "platform/core/Object.h"

#include <atomic>

namespace ds {
namespace {
std::atomic<uint64_t> g_nextId{1};
}

CloneContext* CloneContext::current = nullptr;

Object::Object() : handle_(std::make_shared<ObjectHandle>()), id_(g_nextId++) { handle_->ptr = this; }

Object::Object(const Object&) : Object() {}

Object::~Object() { handle_->ptr = nullptr; }

}  // namespace ds
