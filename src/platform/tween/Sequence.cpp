/*
 * Plays tweens and callbacks, sorted by start time, from a single play head. Edits are taken only
 * before the first step: Editable checks them, then Add fixes the item's start and length and
 * extends the loop duration. From then on Render moves the head forwards or backwards, placing
 * nested tweens with GotoFull and firing the callbacks it crosses, and Rewind prepares the next
 * Restart loop.
 */
#include "platform/tween/Sequence.h"

#include <algorithm>

#include "platform/log/Log.h"

namespace ds {

bool Sequence::Editable(const TweenPtr* t) {
    if (started() || killed()) {
        Log::Warn("[tween] a sequence cannot change once it has started; edit ignored");
        return false;
    }
    if (!t) return true;
    const Tween* tw = t->get();
    if (!tw || tw == this) {
        Log::Warn("[tween] sequence: a null tween or the sequence itself cannot be added");
        return false;
    }
    if (tw->nested() || tw->started() || tw->killed()) {
        Log::Warn("[tween] sequence: the tween is already running or in a sequence; not added");
        return false;
    }
    return true;
}

// An endless tween reports a FullDuration of 1e30, which would push everything appended later out
// of reach, hence the cut to one loop. SetParent makes nested() true, so the manager releases the
// tween without dropping its callbacks.
void Sequence::Add(float at, TweenPtr t, Callback fn) {
    at = std::max(0.0f, at);
    float length = 0;
    if (t) {
        if (t->loops() < 0) {
            Log::Warn("[tween] sequence: infinite loops of a nested tween play once");
            t->SetLoops(1);
        }
        t->SetParent(this);
        length = t->FullDuration();
    }
    duration_ = std::max(duration_, at + length);
    auto pos = std::upper_bound(items_.begin(), items_.end(), at,
                                [](float a, const Item& it) { return a < it.at; });
    items_.insert(pos, Item{at, length, std::move(t), std::move(fn)});
}

Sequence::Ptr Sequence::Append(const TweenPtr& t) {
    if (Editable(&t)) {
        // Taken before Add moves the end. After appending 0.15 s and then 0.3 s, lastStart_ is
        // 0.15 and duration_ is 0.45, so a Join begins at 0.15.
        lastStart_ = duration_;
        Add(duration_, t, nullptr);
    }
    return SelfSeq();
}

Sequence::Ptr Sequence::Join(const TweenPtr& t) {
    if (Editable(&t)) Add(lastStart_, t, nullptr);
    return SelfSeq();
}

Sequence::Ptr Sequence::Insert(float atSeconds, const TweenPtr& t) {
    if (Editable(&t)) {
        lastStart_ = std::max(0.0f, atSeconds);
        Add(lastStart_, t, nullptr);
    }
    return SelfSeq();
}

Sequence::Ptr Sequence::AppendInterval(float seconds) {
    if (Editable(nullptr)) duration_ += std::max(0.0f, seconds);
    return SelfSeq();
}

Sequence::Ptr Sequence::AppendCallback(Callback fn) {
    if (Editable(nullptr)) Add(duration_, nullptr, std::move(fn));
    return SelfSeq();
}

Sequence::Ptr Sequence::InsertCallback(float atSeconds, Callback fn) {
    if (Editable(nullptr)) Add(atSeconds, nullptr, std::move(fn));
    return SelfSeq();
}

// Going forwards, callbacks in (prev, pos] run; going backwards, those in [pos, prev). Moving from
// 0.2 to 0.5 runs the one at 0.5 but not the one at 0.2, and moving back does the reverse, so a
// turn does not repeat a callback.
void Sequence::Render(float pos) {
    const float prev = pos_;
    pos_ = pos;
    if (pos >= prev) {
        for (size_t i = 0; i < items_.size() && !killed(); ++i) {
            Item& it = items_[i];
            if (it.at > pos) break;
            if (it.tween) {
                Tween& t = *it.tween;
                // A tween the head jumped over in one long frame is not complete yet, so it is
                // still driven, clamped to its own length.
                if (t.killed() || (t.IsComplete() && pos >= it.at + it.length)) continue;
                t.GotoFull(std::min(pos - it.at, it.length));
            } else if (it.at > prev && !Fire(it.callback)) {
                return;
            }
        }
    } else {
        for (size_t i = items_.size(); i-- > 0 && !killed();) {
            Item& it = items_[i];
            if (it.at > prev) continue;
            if (it.tween) {
                Tween& t = *it.tween;
                if (t.killed() || pos >= it.at + it.length) continue;
                t.GotoFull(std::max(pos - it.at, 0.0f));
            } else if (it.at < prev && it.at >= pos && !Fire(it.callback)) {
                return;
            }
        }
    }
}

void Sequence::Rewind() {
    // Latest first, so that where two tweens share a target the earliest start value wins.
    for (size_t i = items_.size(); i-- > 0;)
        if (items_[i].tween) items_[i].tween->ResetToStart();
    // -1 lies before time 0, so a callback placed at 0 passes the `at > prev` test again in the
    // next loop.
    pos_ = -1;
}

void Sequence::OnKilled() {
    for (auto& it : items_)
        if (it.tween) it.tween->Kill();
}

bool Sequence::Targets(const ObjectHandle* h) const {
    if (Tween::Targets(h)) return true;
    for (auto& it : items_)
        if (it.tween && !it.tween->killed() && it.tween->Targets(h)) return true;
    return false;
}

void Sequence::Drop() {
    Tween::Drop();
    for (auto& it : items_) {
        if (it.tween) it.tween->Drop();
        it.callback = nullptr;
    }
}

}  // namespace ds
