/*
 * Plays skeletal animations by turning track times into a pose and writing that pose to one view
 * per bone. Load builds the views and sizes the per-bone and per-sprite arrays to the rig, so
 * indices from the rig data are used in them directly. SetAnimation and AddAnimation only put
 * entries on tracks; time moves in Update, which calls Advance, which steps the tracks, samples
 * their current entries into pose_ and applies it. Stepping runs user callbacks that may alter the
 * player, so generation_ and the track's current entry are compared again afterwards.
 */
#include "platform/rig/RigPlayer.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"

namespace ds {

namespace {
// A looping entry shorter than this is treated as this long (no endless wrap loop).
constexpr float kMinLoop = 1e-3f;
}  // namespace

RigPlayer::RigPlayer(const RigPlayer& o)
    : ComponentT<RigPlayer>(o),
      timeScale(o.timeScale),
      playOnEnable(o.playOnEnable),
      loopOnEnable(o.loopOnEnable),
      destroyWhenDone(o.destroyWhenDone),
      data_(o.data_),
      bones_(o.bones_),
      pose_(o.pose_),
      appliedSprite_(o.appliedSprite_),
      sprites_(o.sprites_),
      spriteResolved_(o.spriteResolved_),
      params_(o.params_) {
    // A copy starts with empty tracks and no callbacks: they belong to the original's owner.
}

// Parameters return to the rig's own values here, so SetBool has to come after Load. A bone's
// parent must stand before it in the data, because the parent's view is looked up while the loop
// is still filling bones_.
void RigPlayer::Load(std::shared_ptr<const RigData> data) {
    ++generation_;
    tracks_.clear();
    for (auto& b : bones_)
        if (b.view && b.view->parent() == view()) DestroyImmediate(b.view.get());
    bones_.clear();
    data_ = std::move(data);
    pose_.clear();
    if (!data_) return;
    sprites_.assign(data_->sprites.size(), nullptr);
    spriteResolved_.assign(data_->sprites.size(), false);
    params_.clear();
    for (const RigParam& p : data_->params) params_.push_back(p.value);
    bones_.resize(data_->bones.size());
    // -2 means nothing applied yet. It differs even from an empty slot's -1, so the first
    // ApplyPose sets or disables the image.
    appliedSprite_.assign(data_->bones.size(), -2);
    for (size_t i = 0; i < data_->bones.size(); ++i) {
        const RigBone& b = data_->bones[i];
        View* parent = b.parent >= 0 ? bones_[static_cast<size_t>(b.parent)].view.get() : view();
        View* v = parent->CreateChild(b.name);
        Vec2 anchor = parent->pivot();
        v->SetAnchors(anchor, anchor);
        const Sprite* s = ResolveSprite(b.sprite);
        Vec2 pivot = b.pivot;
        // One negative component is enough to drop the whole pivot for the sprite's own, or for
        // the centre without a sprite.
        if (pivot.x < 0 || pivot.y < 0) pivot = s ? s->pivot : Vec2{0.5f, 0.5f};
        v->SetPivot(pivot);
        Vec2 size = b.size;
        // Both sides must be unset to take the sprite's size: (0, 0) with a 64x32 sprite gives
        // 64x32, while (100, 0) stays as it is.
        if (size.x <= 0 && size.y <= 0) size = s ? s->size : Vec2{0, 0};
        v->SetSizeDelta(size);
        Image* img = v->AddComponent<Image>();
        img->SetRaycastTarget(false);
        bones_[i] = {v, img};
    }
    SetToSetupPose();
}

const Sprite* RigPlayer::ResolveSprite(int index) {
    if (index < 0 || static_cast<size_t>(index) >= sprites_.size()) return nullptr;
    auto i = static_cast<size_t>(index);
    // The flag is kept apart from the pointer so that a lookup that gave null is not repeated for
    // every pose.
    if (!spriteResolved_[i]) {
        sprites_[i] = Sprites::Get(data_->sprites[i]);
        spriteResolved_[i] = true;
    }
    return sprites_[i];
}

// An animation wins over a choice of the same name. A choice is settled here, from the parameter's
// value at this moment, and the entry then carries the chosen animation's name, not the choice's.
std::shared_ptr<RigTrackEntry> RigPlayer::MakeEntry(const std::string& name, bool loop) {
    if (!data_) {
        Log::Error("rig on {}: no rig loaded to play \"{}\"", view()->name(), name);
        return nullptr;
    }
    int anim = data_->FindAnimation(name);
    if (anim < 0) {
        int c = data_->FindChoice(name);
        if (c >= 0) {
            const RigChoice& ch = data_->choiceList[static_cast<size_t>(c)];
            anim = data_->FindAnimation(GetBool(ch.param) ? ch.ifTrue : ch.ifFalse);
        }
    }
    if (anim < 0) {
        Log::Error("rig on {}: no animation \"{}\"", view()->name(), name);
        return nullptr;
    }
    auto e = std::make_shared<RigTrackEntry>();
    const RigAnimation& a = data_->animations[static_cast<size_t>(anim)];
    e->name_ = a.name;
    e->animation_ = anim;
    e->loop_ = loop;
    e->duration_ = a.duration;
    return e;
}

// A negative track means track 0. Growing tracks_ can move its elements, so a Track reference must
// not be kept across a callback that may play something on a new track.
RigPlayer::Track& RigPlayer::TrackAt(int track) {
    auto i = static_cast<size_t>(std::max(0, track));
    if (tracks_.size() <= i) tracks_.resize(i + 1);
    return tracks_[i];
}

RigTrackEntry* RigPlayer::SetAnimation(int track, const std::string& name, bool loop) {
    auto e = MakeEntry(name, loop);
    if (!e) return nullptr;
    Track& t = TrackAt(track);
    t.queue.clear();
    t.current = e;
    dirty_ = true;
    return e.get();
}

RigTrackEntry* RigPlayer::AddAnimation(int track, const std::string& name, bool loop, float delay) {
    auto e = MakeEntry(name, loop);
    if (!e) return nullptr;
    Track& t = TrackAt(track);
    if (!t.current) {
        e->delay_ = 0;
        t.current = e;
    } else {
        // A finished entry that is still held counts as current, so the new one waits in the queue
        // and its delay runs from the next step.
        e->delay_ = std::max(0.0f, delay);
        t.queue.push_back(e);
    }
    dirty_ = true;
    return e.get();
}

void RigPlayer::ClearTrack(int track) {
    if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return;
    tracks_[static_cast<size_t>(track)] = {};
    ++generation_;
}

void RigPlayer::ClearTracks() {
    tracks_.clear();
    ++generation_;
}

RigTrackEntry* RigPlayer::GetCurrent(int track) const {
    if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return nullptr;
    return tracks_[static_cast<size_t>(track)].current.get();
}

bool RigPlayer::IsPlaying() const {
    // A queue behind a held entry counts as playing, since Update has to keep running for its
    // delay to pass.
    for (const Track& t : tracks_)
        if ((t.current && !t.current->complete_) || !t.queue.empty()) return true;
    return false;
}

void RigPlayer::SetToSetupPose() {
    if (!data_) return;
    data_->SetupPose(pose_);
    ApplyPose();
}

// Affects later SetAnimation and AddAnimation calls only; entries already made keep the animation
// they chose.
bool RigPlayer::SetBool(const std::string& name, bool value) {
    if (data_) {
        for (size_t i = 0; i < data_->params.size(); ++i) {
            if (data_->params[i].name == name) {
                params_[i] = value;
                return true;
            }
        }
    }
    Log::Error("rig on {}: no parameter \"{}\"", view() ? view()->name() : "?", name);
    return false;
}

bool RigPlayer::GetBool(const std::string& name) const {
    if (!data_) return false;
    for (size_t i = 0; i < data_->params.size(); ++i)
        if (data_->params[i].name == name) return params_[i];
    return false;
}

void RigPlayer::BindMethod(const std::string& eventName, std::function<void()> fn) {
    if (fn)
        methods_[eventName] = std::move(fn);
    else
        methods_.erase(eventName);
}

View* RigPlayer::Bone(const std::string& name) const {
    if (!data_) return nullptr;
    int i = data_->FindBone(name);
    return i < 0 ? nullptr : bones_[static_cast<size_t>(i)].view.get();
}

Image* RigPlayer::Slot(const std::string& name) const {
    if (!data_) return nullptr;
    int i = data_->FindBone(name);
    return i < 0 ? nullptr : bones_[static_cast<size_t>(i)].image.get();
}

void RigPlayer::FireEvent(const std::shared_ptr<RigTrackEntry>& e, const std::string& name) {
    bool handled = false;
    if (auto it = methods_.find(name); it != methods_.end()) {
        auto fn = it->second;  // the method may rebind itself
        fn();
        handled = true;
    }
    if (e->onEvent) {
        auto fn = e->onEvent;
        fn(name);
        handled = true;
    }
    if (onEvent) {
        auto fn = onEvent;
        fn(name);
        handled = true;
    }
    // Each unhandled name is remembered, so a looping animation does not repeat the warning on
    // every pass.
    if (!handled && std::find(warned_.begin(), warned_.end(), name) == warned_.end()) {
        warned_.push_back(name);
        Log::Warn("rig on {}: event \"{}\" calls no method", view()->name(), name);
    }
}

// The open upper end keeps an event from firing twice: with steps 0 to 0.1 and 0.1 to 0.2, one at
// 0.1 fires in the second step only. The end of the animation has no following step, so it is
// included. The break relies on events sorted by time.
void RigPlayer::FireEvents(const std::shared_ptr<RigTrackEntry>& e, float from, float to) {
    // Events in [from, to), plus those exactly at `to` when it is the animation's end.
    const RigAnimation& a = data_->animations[static_cast<size_t>(e->animation_)];
    bool atEnd = to >= e->duration_;
    uint64_t gen = generation_;
    for (const RigEvent& ev : a.events) {
        if (ev.time < from) continue;
        if (ev.time > to || (ev.time == to && !atEnd)) break;
        FireEvent(e, ev.name);
        // The loop walks events owned by data_, which a Load in the callback may have released, so
        // it must not go on to the next one.
        if (gen != generation_) return;  // the rig was reloaded or cleared by the method
    }
}

void RigPlayer::Complete(int index, const std::shared_ptr<RigTrackEntry>& e) {
    if (e->onComplete) {
        auto fn = e->onComplete;
        fn();
    }
    if (onComplete) {
        auto fn = onComplete;
        fn(index, *e);
    }
}

// Time left over at an entry's end is passed on by recursion, so a long frame does not delay what
// follows.
bool RigPlayer::StepTrack(int index, float dt) {
    auto i = static_cast<size_t>(index);
    // This shared copy keeps the entry alive when a callback clears or replaces the track.
    std::shared_ptr<RigTrackEntry> e = tracks_[i].current;
    if (!e) return false;
    uint64_t gen = generation_;
    // SetAnimation does not bump generation_, so the current entry is compared as well.
    auto changed = [&] {
        return gen != generation_ || i >= tracks_.size() || tracks_[i].current != e;
    };
    if (e->complete_) {
        // Holding the end of a once entry: the next queued one waits out its delay.
        auto& q = tracks_[i].queue;
        if (q.empty()) return false;
        std::shared_ptr<RigTrackEntry> next = q.front();
        // With 0.1 s of delay left and a step of 0.3 s, the delay becomes -0.2 and the next entry
        // starts 0.2 s in.
        next->delay_ -= dt;
        if (next->delay_ > 0) return true;
        float over = -next->delay_;
        next->delay_ = 0;
        q.pop_front();
        tracks_[i].current = next;
        return StepTrack(index, over);
    }
    float from = e->time_;
    float d = e->duration_;
    e->time_ += dt;
    if (e->loop_) {
        float len = std::max(d, kMinLoop);
        int guard = 0;
        // For a 1 s loop at 0.8 s, a step of 0.5 s reaches 1.3: events from 0.8 to 1 fire, the
        // time wraps to 0.3, the loop completes, and events from 0 to 0.3 follow.
        while (e->time_ >= len) {
            FireEvents(e, from, len);
            if (changed()) return true;
            e->time_ -= len;
            from = 0;
            Complete(index, e);
            if (changed()) return true;
            auto& q = tracks_[i].queue;
            if (!q.empty()) {
                std::shared_ptr<RigTrackEntry> next = q.front();
                q.pop_front();
                float over = e->time_;
                tracks_[i].current = next;
                // After a looping entry the queued delay is not waited out; the switch happens
                // right at the loop's end.
                next->delay_ = 0;
                return StepTrack(index, over);
            }
            if (++guard > 1000) {  // a huge step over a tiny loop: drop the rest
                e->time_ = std::fmod(e->time_, len);
                break;
            }
        }
        FireEvents(e, from, e->time_);
        return true;
    }
    if (e->time_ >= d) {
        float over = e->time_ - d;
        // Clamped so that sampling keeps showing the last frame while the entry is held.
        e->time_ = d;
        FireEvents(e, from, d);
        if (changed()) return true;
        // Set before the callbacks so they see a finished entry, and so the call below takes the
        // holding branch, where the leftover time counts against the next delay.
        e->complete_ = true;
        Complete(index, e);
        if (changed()) return true;
        return !tracks_[i].queue.empty() && StepTrack(index, over);
    }
    FireEvents(e, from, e->time_);
    return true;
}

void RigPlayer::ComputePose() {
    // Starting afresh means that channels driven by a cleared track fall back to the setup pose at
    // the next Advance.
    data_->SetupPose(pose_);
    for (const Track& t : tracks_) {
        if (!t.current) continue;
        const RigAnimation& a = data_->animations[static_cast<size_t>(t.current->animation_)];
        SampleAnimation(a, t.current->time_, pose_);
    }
}

void RigPlayer::ApplyPose() {
    for (size_t i = 0; i < bones_.size() && i < pose_.size(); ++i) {
        View* v = bones_[i].view.get();
        if (!v) continue;
        const RigBonePose& p = pose_[i];
        v->SetAnchoredPosition(p.position);
        v->SetLocalRotation(p.rotation);
        v->SetLocalScale(p.scale);
        Image* img = bones_[i].image.get();
        if (!img) continue;
        if (!(img->color() == p.color)) img->SetColor(p.color);
        if (appliedSprite_[i] != p.sprite) {
            appliedSprite_[i] = p.sprite;
            const Sprite* s = ResolveSprite(p.sprite);
            img->SetSprite(s);
            img->SetEnabled(s != nullptr);
            const RigBone& b = data_->bones[i];
            // Only bones without a size of their own follow the new sprite, the same rule as in
            // Load.
            if (s && b.size.x <= 0 && b.size.y <= 0) v->SetSizeDelta(s->size);
        }
    }
    dirty_ = false;
}

void RigPlayer::Advance(float dt) {
    if (!data_) return;
    dt *= timeScale;
    uint64_t gen = generation_;
    // The size is read again on each pass because callbacks may add or clear tracks.
    for (size_t i = 0; i < tracks_.size(); ++i) {
        StepTrack(static_cast<int>(i), dt);
        // A callback may have called Load with null.
        if (!data_) return;
        if (gen != generation_) gen = generation_;
    }
    ComputePose();
    ApplyPose();
}

// The rig must be loaded before the view is enabled, as a later Load does not start this
// animation. With loopOnEnable and destroyWhenDone both set, the view goes at the end of the first
// loop.
void RigPlayer::OnEnable() {
    if (playOnEnable.empty() || !data_) return;
    RigTrackEntry* e = SetAnimation(0, playOnEnable, loopOnEnable);
    if (e && destroyWhenDone) {
        Ref<View> v = view();
        e->OnComplete([v] {
            if (v) Destroy(v.get());
        });
    }
}

void RigPlayer::Update() {
    if (!data_) return;
    // Read before Advance, so the frame in which the last animation ends is still reported as
    // activity.
    bool moving = IsPlaying();
    if (!moving && !dirty_) return;
    Advance(Time::deltaTime());
    if (moving && Engine::Exists()) Engine::Get().ReportActivity();
}

}  // namespace ds
