// One running animation: a timeline of delay + loops × duration, with an ease, callbacks and a
// play state. Made by the Tweens factory (Tweens.h); the kinds (position, fade, value, path,
// sequence...) derive from it.
//
// Handles: factories return a TweenPtr (shared_ptr). Keep it to control the tween later; it stays
// safe to use after the tween has finished or been killed (IsActive() is then false and the
// setters do nothing useful). Every setter returns the same handle so calls chain:
//
//   Tweens::AnchorPos(view, {0, 90}, 0.3f)->SetEase(Ease::OutBack)->SetDelay(0.1f)->OnComplete(fn);
//
// A tween tied to a target (view or component) or linked with SetLink ends silently as soon as
// that object is destroyed: no callback of it runs afterwards. Configure a tween before adding it
// to a sequence; the sequence reads its delay, loops and duration when it is added.
#pragma once
#include <functional>
#include <memory>

#include "platform/core/Object.h"
#include "platform/tween/Ease.h"

namespace ds {

class Tween;
class Sequence;
using TweenPtr = std::shared_ptr<Tween>;

enum class LoopType {
    Restart,  // each loop starts again from the start value
    Yoyo,     // every other loop plays backwards
};

class Tween : public std::enable_shared_from_this<Tween> {
  public:
    using Callback = std::function<void()>;

    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // ---- setup (chainable) ----------------------------------------------------------------
    // Shapes the progress (default OutQuad). Sequences ignore it: ease their tweens instead.
    TweenPtr SetEase(Ease e);
    // Seconds to wait before starting; start values are read when the delay is over.
    TweenPtr SetDelay(float seconds);
    // Plays `count` times (-1: until killed). Inside a sequence -1 counts as one loop.
    TweenPtr SetLoops(int count, LoopType type = LoopType::Restart);
    // Runs on unscaled time (keeps animating while Time::timeScale() is 0, e.g. under a popup).
    TweenPtr SetUpdate(bool unscaledTime);
    // A small endless decoration (a bobbing hand, a pulse): while nothing else moves, the loop
    // steps it at a low frame rate (Engine::kAmbientFrameSeconds) instead of sixty times a
    // second, so a screen showing only such an animation stays cheap.
    TweenPtr SetAmbient(bool ambient = true);
    // The end value is an offset from the start value instead of an absolute value.
    TweenPtr SetRelative(bool relative = true);
    // Ties the tween to `obj` too: it ends silently when `obj` is destroyed (value tweens).
    TweenPtr SetLink(const Object* obj);
    // Called once, when the delay is over and the start values have been read.
    TweenPtr OnStart(Callback fn);
    // Called every step after the new value has been applied.
    TweenPtr OnUpdate(Callback fn);
    // Called at the end of each loop.
    TweenPtr OnStepComplete(Callback fn);
    // Called once at the end of the last loop (for infinite loops only through Kill(true)); never
    // after a plain Kill().
    TweenPtr OnComplete(Callback fn);

    // ---- control ----------------------------------------------------------------------------
    // Stops the tween for good. With `complete`, first jumps to the end (of the current loop for
    // infinite loops) and runs OnComplete.
    void Kill(bool complete = false);
    // Jumps to the end (running OnComplete) and stops: Kill(true).
    void Complete() { Kill(true); }
    void Pause() { playing_ = false; }
    void Play() { playing_ = true; }

    // ---- state ------------------------------------------------------------------------------
    // Not killed, not finished and its target (if any) still exists.
    bool IsActive() const { return !killed_ && Alive(); }
    // Active and not paused.
    bool IsPlaying() const { return IsActive() && playing_; }
    // Reached the end of its last loop.
    bool IsComplete() const { return completed_; }
    bool paused() const { return !playing_; }
    // Seconds of one loop (a sequence: its whole content).
    float LoopDuration() const { return duration_; }
    // Delay + all loops; a very large number for infinite loops.
    float FullDuration() const;
    // Seconds elapsed on the tween's own timeline (delay included).
    float Elapsed() const { return elapsed_; }
    float delay() const { return delay_; }
    int loops() const { return loops_; }
    bool unscaled() const { return unscaled_; }
    bool ambient() const { return ambient_; }
    Ease ease() const { return ease_; }
    // The object animated (null for value tweens and sequences).
    const Object* target() const { return target_ ? target_->ptr : nullptr; }

    // ---- used by the manager and sequences --------------------------------------------------
    // Advances the top-level timeline by `dt` seconds; false once the tween is over.
    bool Advance(float dt);
    // Puts the tween in the state of time `t` on its timeline (delay included), running the
    // callbacks of what it passes.
    void GotoFull(float t);
    // Back to the state before its first loop, without callbacks (a restarting sequence).
    void ResetToStart();
    // Whether the tween animates `h` (its target, the view that carries it, or its link).
    virtual bool Targets(const ObjectHandle* h) const;
    bool killed() const { return killed_; }
    bool nested() const { return parent_ != nullptr; }
    void SetParent(Sequence* s) { parent_ = s; }
    bool started() const { return started_; }
    // Forgets the callbacks (the manager calls it when it lets the tween go, breaking cycles of
    // callbacks that hold their own handle).
    virtual void Drop();

  protected:
    Tween() = default;
    // Sets the animated object; `view` is the view it sits on (the object itself for views).
    void SetTarget(const Object* obj, const Object* view);
    // Reads start values; called once when the tween starts.
    virtual void Capture() {}
    // Applies the state at `pos` seconds into one loop (0..LoopDuration()).
    virtual void Render(float pos) = 0;
    // Puts the start state back without callbacks (a sequence rewinds its content).
    virtual void Rewind() { Render(0); }
    // A Restart loop begins; a tween renders its new position anyway, a sequence rewinds.
    virtual void OnLoopRestart() {}
    // Extra work of Kill (a sequence kills its content).
    virtual void OnKilled() {}
    // Eased progress of `pos` seconds into a loop of `duration`.
    float Eased(float pos, float duration) const {
        return duration > 0 ? EaseValue(ease_, pos / duration) : 1.0f;
    }
    // True while no target or link has been destroyed.
    bool Alive() const { return (!target_ || target_->ptr) && (!link_ || link_->ptr); }
    // Runs a callback if the tween is still alive; false when it must stop.
    bool Fire(const Callback& fn) { return fn ? FireSlow(fn) : !killed_; }

    bool relative_ = false;
    float duration_ = 0;  // one loop, set by each kind

  private:
    void GotoLoops(float t);
    bool FireSlow(const Callback& fn);
    void RenderLoop(int index, float local);
    TweenPtr Self() { return shared_from_this(); }

    std::shared_ptr<ObjectHandle> target_, targetView_, link_;
    Callback onStart_, onUpdate_, onStepComplete_, onComplete_;
    Sequence* parent_ = nullptr;
    float delay_ = 0;
    float elapsed_ = 0;
    int loops_ = 1;
    int loopIndex_ = 0;
    LoopType loopType_ = LoopType::Restart;
    Ease ease_ = Ease::OutQuad;
    bool unscaled_ = false;
    bool ambient_ = false;
    bool playing_ = true;
    bool started_ = false;
    bool completed_ = false;
    bool killed_ = false;
};

}  // namespace ds
