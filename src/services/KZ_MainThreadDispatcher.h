// Runs work from any thread on the main thread during the next frame: the game's face of the
// engine's dispatcher queue (ds::MainThreadDispatcher), which the main loop drains once a frame
// and whose mutex is the game's only lock. Service callbacks (ads, app-open ad, remote
// configuration) arrive on their own threads and come through here.
//
// The component in the scene is where queued routines run; plain callbacks need no component,
// because the engine's queue exists for the whole program.
#pragma once
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

class KZ_MainThreadDispatcher : public ds::ComponentT<KZ_MainThreadDispatcher> {
  public:
    // The dispatcher component set by the first one created, or null.
    static KZ_MainThreadDispatcher* instance;

    // The dispatcher component; when none is remembered, searches the loaded scenes and
    // remembers what it finds (null when there is none). Main thread.
    static KZ_MainThreadDispatcher* Instance();
    // True while a dispatcher component is remembered.
    static bool Exists() { return instance != nullptr; }

    // Runs `action` on the main thread in the next drain, after everything queued before it.
    // Any thread; one lock and a move.
    static void Enqueue(std::function<void()> action);
    // Starts the routine `makeRoutine` returns as a routine of the dispatcher component, on the
    // main thread in the next drain (the routine is made there too). Any thread. Dropped with a
    // console line when no dispatcher component exists by then.
    static void EnqueueRoutine(std::function<ds::Routine()> makeRoutine);
    // A routine that runs `action` and then waits one frame.
    static ds::Routine ActionWrapper(std::function<void()> action);

    void Awake() override;
    void OnDestroy() override;
};
