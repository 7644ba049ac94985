/*
 * Turns elapsed time into a loop index and a position inside that loop, and runs the callbacks on
 * the way. The manager drives a top-level tween with Advance, while a sequence drives its content
 * with GotoFull; both end in GotoLoops, which calls the Render of the derived kind. A callback may
 * kill the tween or destroy its target, so the code after a Fire that returns false must not
 * render again.
 */
#include "platform/tween/Tween.h"

#include <algorithm>
#include <cmath>

namespace ds {

TweenPtr Tween::SetEase(Ease e) {
    ease_ = e;
    return Self();
}
TweenPtr Tween::SetDelay(float seconds) {
    delay_ = std::max(0.0f, seconds);
    return Self();
}
TweenPtr Tween::SetLoops(int count, LoopType type) {
    // Any negative count means endless and 0 is raised to 1, so loops_ is either -1 or at least 1.
    loops_ = count < 0 ? -1 : std::max(1, count);
    loopType_ = type;
    return Self();
}
TweenPtr Tween::SetUpdate(bool unscaledTime) {
    unscaled_ = unscaledTime;
    return Self();
}
TweenPtr Tween::SetAmbient(bool ambient) {
    ambient_ = ambient;
    return Self();
}
TweenPtr Tween::SetRelative(bool relative) {
    relative_ = relative;
    return Self();
}
TweenPtr Tween::SetLink(const Object* obj) {
    link_ = obj ? obj->handle() : nullptr;
    return Self();
}
TweenPtr Tween::OnStart(Callback fn) {
    onStart_ = std::move(fn);
    return Self();
}
TweenPtr Tween::OnUpdate(Callback fn) {
    onUpdate_ = std::move(fn);
    return Self();
}
TweenPtr Tween::OnStepComplete(Callback fn) {
    onStepComplete_ = std::move(fn);
    return Self();
}
TweenPtr Tween::OnComplete(Callback fn) {
    onComplete_ = std::move(fn);
    return Self();
}

void Tween::SetTarget(const Object* obj, const Object* view) {
    target_ = obj ? obj->handle() : nullptr;
    targetView_ = view ? view->handle() : nullptr;
}

bool Tween::Targets(const ObjectHandle* h) const {
    return h && (target_.get() == h || targetView_.get() == h || link_.get() == h);
}

float Tween::FullDuration() const {
    if (loops_ < 0) return 1e30f;
    return delay_ + LoopDuration() * static_cast<float>(loops_);
}

void Tween::Drop() {
    onStart_ = onUpdate_ = onStepComplete_ = onComplete_ = nullptr;
}

bool Tween::FireSlow(const Callback& fn) {
    // A copy: the callback may replace itself (t->OnComplete(...) from inside OnComplete).
    Callback call = fn;
    call();
    return !killed_ && Alive();
}

// The return value tells the manager whether to keep the tween, so a paused one answers true.
// Completion sets killed_ only here: a nested tween that finishes stays unkilled, which lets a
// looping sequence rewind and replay it.
bool Tween::Advance(float dt) {
    if (killed_) return false;
    if (!Alive()) {
        killed_ = true;
        return false;
    }
    if (!playing_) return true;
    elapsed_ += dt;
    if (started_ && elapsed_ >= delay_) {
        GotoLoops(elapsed_ - delay_);  // alive was checked above
    } else {
        GotoFull(elapsed_);
    }
    if (completed_) killed_ = true;  // finished tweens are let go
    return !killed_;
}

void Tween::GotoFull(float t) {
    if (killed_) return;
    if (!Alive()) {
        killed_ = true;
        return;
    }
    if (t < delay_) {
        // Only a sequence playing backwards brings a started tween back into its delay.
        if (started_) GotoLoops(0);
        return;
    }
    if (!started_) {
        // Set before Capture and OnStart, so a Kill(true) from inside OnStart does not read the
        // start values a second time.
        started_ = true;
        Capture();
        if (!Fire(onStart_)) return;
    }
    GotoLoops(t - delay_);
}

void Tween::RenderLoop(int index, float local) {
    bool backwards = loopType_ == LoopType::Yoyo && (index % 2) == 1;
    Render(backwards ? LoopDuration() - local : local);
}

void Tween::GotoLoops(float t) {
    const float d = duration_;
    // Without a length there are no loops to count: whatever loops_ says, the tween renders once
    // and completes once.
    if (d <= 0) {
        if (completed_) return;
        Render(0);
        if (!Fire(onUpdate_)) return;
        completed_ = true;
        if (!Fire(onStepComplete_)) return;
        Fire(onComplete_);
        return;
    }
    bool end = false;
    int index;
    float local;
    if (loops_ > 0 && t >= d * static_cast<float>(loops_)) {
        // The end is the end of the last loop, not always the end value: with two Yoyo loops of
        // 0.3 s, index 1 plays backwards and renders position 0.
        index = loops_ - 1;
        local = d;
        end = true;
    } else {
        // Most steps stay in the current loop: no division needed.
        index = loopIndex_;
        local = t - static_cast<float>(index) * d;
        if (local < 0 || local >= d) {
            // With 0.3 s loops and a step from loop 0 to t = 0.7, index becomes 2 and local 0.1.
            // Loop 1 is then played to its end with one OnStepComplete, and loop 0 is passed over.
            // The clamp absorbs rounding between the division and the product.
            index = static_cast<int>(std::floor(t / d));
            local = std::clamp(t - static_cast<float>(index) * d, 0.0f, d);
        }
    }
    // A long step may cross whole loops; only the one just before `index` is played to its end.
    if (index > loopIndex_ + 1) loopIndex_ = index - 1;
    while (loopIndex_ < index) {
        RenderLoop(loopIndex_, d);
        if (!Fire(onStepComplete_)) return;
        ++loopIndex_;
        if (loopType_ == LoopType::Restart) OnLoopRestart();
    }
    while (loopIndex_ > index) {  // a parent sequence playing backwards
        RenderLoop(loopIndex_, 0);
        --loopIndex_;
    }
    RenderLoop(index, local);
    if (!Fire(onUpdate_)) return;
    if (!end) {
        // Moving back from the end reopens the tween, so reaching the end again runs its closing
        // callbacks again.
        completed_ = false;
        return;
    }
    if (completed_) return;
    // Set before the callbacks, so Complete() called from inside OnComplete does not run
    // OnComplete twice.
    completed_ = true;
    if (!Fire(onStepComplete_)) return;
    Fire(onComplete_);
}

void Tween::ResetToStart() {
    // started_ stays true across the reset, so later loops reuse the captured start values and
    // OnStart does not run again.
    if (!started_ || killed_) return;
    // A looping sequence rewinds its tweens: one whose target is gone ends instead of drawing.
    if (!Alive()) {
        killed_ = true;
        return;
    }
    loopIndex_ = 0;
    completed_ = false;
    Rewind();
}

void Tween::Kill(bool complete) {
    if (killed_) return;
    if (complete && Alive()) {
        // The finite case goes through GotoFull, so a tween still waiting in its delay captures
        // its start values and runs OnStart first. The endless case runs neither OnStart nor
        // OnStepComplete.
        if (loops_ > 0) {
            elapsed_ = FullDuration();
            GotoFull(elapsed_);
        } else {
            // Infinite loops have no end: finish the current loop.
            if (!started_) {
                started_ = true;
                Capture();
            }
            RenderLoop(loopIndex_, LoopDuration());
            if (Fire(onUpdate_)) {
                completed_ = true;
                Fire(onComplete_);
            }
        }
    }
    killed_ = true;
    OnKilled();
}

}  // namespace ds
