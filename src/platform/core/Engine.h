// The runtime behind the scene tree: runs the hooks of the components, the fixed steps, delayed
// calls, routines, frame stages and deferred destroys, and owns the scene manager.
//
// Frame order (Step then EndOfFrame):
//   scene loads → stage Input → fixed steps (0.02 s) → Start → Update → LateUpdate →
//   delayed calls → routines → stage Tweens → deferred destroys → stage PreRender (layouts) →
//   [the app renders] → EndOfFrame: end-of-frame routines → deferred destroys.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace ds {

class SceneManager;

enum class FrameStage { Input, Tweens, PreRender, EndOfFrame };

class Engine {
  public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    // The running engine. One exists at a time (the app makes it; tests make one per fixture).
    static Engine& Get();
    static bool Exists();

    SceneManager& scenes() { return *scenes_; }

    // Advances the clock by `realDelta` seconds and runs one frame up to rendering.
    void Step(double realDelta);
    // Runs what happens after rendering: end-of-frame routines and deferred destroys.
    void EndOfFrame();
    // Step + EndOfFrame, for tests and headless runs without a renderer.
    void Frame(double realDelta) {
        Step(realDelta);
        EndOfFrame();
    }

    // Adds a callback to a stage of every frame; returns an id for RemoveStageHook.
    int AddStageHook(FrameStage stage, std::function<void()> fn);
    void RemoveStageHook(int id);

    // App paused (focus lost, a full-screen ad) or resumed: tells every live component.
    void SetPaused(bool paused);
    bool paused() const { return paused_; }

    // True when anything is scheduled that will change the picture soon without input
    // (delayed calls, routines, stage hooks that report activity). Used to idle the loop.
    bool HasPendingWork() const;
    // Earliest game-time deadline of a delayed call or timed wait (seconds from now), or -1.
    double SecondsUntilNextTimer() const;
    // Stage hooks can report that they are animating (e.g. running tweens).
    void ReportActivity() { activityThisFrame_ = true; }
    // Only small endless decorations moved this frame (Tween::SetAmbient): the loop may idle
    // between frames, drawing them every kAmbientFrameSeconds.
    void ReportAmbientActivity() { ambientThisFrame_ = true; }
    bool HasAmbientWork() const { return ambientThisFrame_ && !activityThisFrame_; }
    static constexpr double kAmbientFrameSeconds = 1.0 / 12.0;

    // ---- used by views and components ------------------------------------------------------
    void OnComponentActivated(Component* c);
    void OnComponentDeactivated(Component* c);
    void QueueDestroy(View* v);
    void QueueDestroy(Component* c);
    void DestroyNow(View* v);
    void DestroyComponentNow(Component* c);
    void FlushDestroys();
    // Drops every trace of a component that is being freed (registry, routines, delayed calls).
    void Forget(Component* c);
    Coroutine* StartCoroutine(Component* owner, Routine r);
    Coroutine* StartChild(Coroutine* parent, Routine r);
    void StopCoroutine(Component* owner, Coroutine* c);
    void StopAllCoroutines(Component* owner);
    // Whether `c` is a routine that is still scheduled (a finished one may already be freed).
    bool IsRoutineAlive(const Coroutine* c) const;
    void AddInvoke(Component* owner, const std::string& name, float delay, float rate,
                   std::function<void()> fn);
    void CancelInvoke(Component* owner, const std::string* name);
    bool IsInvoking(const Component* owner, const std::string& name) const;
    // All components currently registered (awake and not destroyed), in registration order.
    template <class T>
    std::vector<T*> FindAll() const {
        std::vector<T*> out;
        for (Component* c : registry_)
            if (c && !c->destroyed)
                if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
        return out;
    }

  private:
    void Register(Component* c);
    void Unregister(Component* c);
    void RunFixed();
    void RunStarts();
    void RunInvokes();
    void RunRoutines(bool endOfFrame);
    void RunStage(FrameStage s);
    void Compact();
    void KillRoutinesOf(Component* c);

    struct InvokeEntry {
        Component* owner;
        std::string name;
        double due;
        float rate;  // < 0: once
        std::function<void()> fn;
        bool cancelled = false;
    };
    struct StageHook {
        int id;
        FrameStage stage;
        std::function<void()> fn;
    };

    std::unique_ptr<SceneManager> scenes_;
    std::vector<Component*> registry_;  // nulls are compacted at the end of the frame
    std::vector<Component*> startQueue_;
    std::vector<std::unique_ptr<InvokeEntry>> invokes_;
    std::vector<std::unique_ptr<Coroutine>> routines_;
    std::vector<StageHook> hooks_;
    std::vector<Ref<View>> destroyViews_;
    std::vector<Ref<Component>> destroyComponents_;
    int nextHookId_ = 1;
    bool paused_ = false;
    bool activityThisFrame_ = false;
    bool ambientThisFrame_ = false;
    bool needsCompact_ = false;
};

}  // namespace ds
