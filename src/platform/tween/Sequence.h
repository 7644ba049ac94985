// A timeline of tweens, intervals and callbacks that plays as one tween (with its own delay,
// loops and callbacks). Make it with Tweens::NewSequence(); fill it before its first frame —
// a sequence that has started ignores further edits (console line).
//
//   auto s = Tweens::NewSequence();
//   s->Append(Tweens::Scale(badge, 1.2f, 0.15f));
//   s->Append(Tweens::Scale(badge, 1.0f, 0.15f));
//   s->Join(Tweens::Fade(glow, 0, 0.15f));
//   s->AppendCallback([] { ... });
//   s->SetLoops(2, LoopType::Yoyo);
//
// A tween added to a sequence leaves the manager: the sequence drives it from then on. A callback
// runs whenever the play head crosses its time, backwards too (yoyo loops). A tween whose target
// is destroyed drops out silently and the rest of the sequence carries on.
#pragma once
#include <memory>
#include <vector>

#include "platform/tween/Tween.h"

namespace ds {

class Sequence : public Tween {
  public:
    using Ptr = std::shared_ptr<Sequence>;

    // Adds `t` after everything added so far.
    Ptr Append(const TweenPtr& t);
    // Adds `t` at the start time of the tween appended, joined or inserted last.
    Ptr Join(const TweenPtr& t);
    // Adds `t` at `atSeconds` from the start of the sequence.
    Ptr Insert(float atSeconds, const TweenPtr& t);
    // Adds an empty gap after everything added so far.
    Ptr AppendInterval(float seconds);
    // Calls `fn` when the play head reaches the end of what has been added so far.
    Ptr AppendCallback(Callback fn);
    // Calls `fn` when the play head reaches `atSeconds`.
    Ptr InsertCallback(float atSeconds, Callback fn);

    void Drop() override;
    // True when any tween inside animates `h`: Tweens::Kill(view) stops the whole sequence.
    bool Targets(const ObjectHandle* h) const override;

  protected:
    void Render(float pos) override;
    void Rewind() override;
    void OnLoopRestart() override { Rewind(); }
    void OnKilled() override;

  private:
    friend class Tweens;
    Sequence() = default;
    Ptr SelfSeq() { return std::static_pointer_cast<Sequence>(shared_from_this()); }
    bool Editable(const TweenPtr* t);
    void Add(float at, TweenPtr t, Callback fn);

    struct Item {
        float at;
        float length;  // whole timeline of the tween (delay and loops); 0 for callbacks
        TweenPtr tween;
        Callback callback;
    };
    std::vector<Item> items_;  // by start time; equal times keep the order they were added in
    float lastStart_ = 0;
    float pos_ = -1;  // play head inside the current loop; -1 before anything has been reached
};

}  // namespace ds
