/*
 * Passes callbacks and routines to the engine's main-thread queue. A callback goes straight
 * through, while a routine needs a live component to run on, which is looked up only when its
 * queued task runs.
 */
#include "services/KZ_MainThreadDispatcher.h"

#include "platform/core/Engine.h"
#include "platform/dispatch/MainThreadDispatcher.h"
#include "platform/log/Log.h"

KZ_MainThreadDispatcher* KZ_MainThreadDispatcher::instance = nullptr;

KZ_MainThreadDispatcher* KZ_MainThreadDispatcher::Instance() {
    if (instance == nullptr && ds::Engine::Exists()) {
        // Reached when no Awake has registered a component yet, or the remembered one was
        // destroyed.
        auto found = ds::Engine::Get().FindAll<KZ_MainThreadDispatcher>();
        if (!found.empty()) instance = found.front();
    }
    return instance;
}

void KZ_MainThreadDispatcher::Enqueue(std::function<void()> action) {
    ds::MainThreadDispatcher::Instance().Enqueue(std::move(action));
}

void KZ_MainThreadDispatcher::EnqueueRoutine(std::function<ds::Routine()> makeRoutine) {
    if (!makeRoutine) return;
    // The lookup and the call to makeRoutine both happen inside the task, so the calling thread
    // never touches the component.
    ds::MainThreadDispatcher::Instance().Enqueue([makeRoutine = std::move(makeRoutine)] {
        KZ_MainThreadDispatcher* host = Instance();
        if (host == nullptr || !host->isActiveAndEnabled()) {
            ds::Log::Warn("main-thread dispatcher: no live dispatcher to run a queued routine");
            return;
        }
        host->StartCoroutine(makeRoutine());
    });
}

ds::Routine KZ_MainThreadDispatcher::ActionWrapper(std::function<void()> action) {
    if (action) action();
    co_await ds::NextFrame{};
}

void KZ_MainThreadDispatcher::Awake() {
    if (instance == nullptr) instance = this;
}

void KZ_MainThreadDispatcher::OnDestroy() {
    // A second component's end must not unregister the first.
    if (instance == this) instance = nullptr;
}
