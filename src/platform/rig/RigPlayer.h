// Plays a skeletal rig (RigData.h) on views. Load() builds one child view per bone under this
// component's view, nested as the bones are, each with an Image for its sprite slot (disabled while
// the slot is empty); a bone's children hang from its pivot, top-level bones from this view's.
// Every frame the player starts from the setup pose, applies the animation of each track in track
// order (a later track wins where both key the same channel) and writes the pose to the views.
//
//   RigPlayer* rig = view->AddComponent<ds::RigPlayer>();
//   rig->Load(ds::RigData::LoadAsset("data/rigs/versus"));
//   rig->BindMethod("ShowReward", [this] { ShowReward(); });      // an event of the animation
//   rig->SetBool("isWin", true);                                   // picks "open_win" for "open"
//   rig->SetAnimation(0, "open", false)->OnComplete([this] { ... });
//   rig->AddAnimation(0, "idle", true);                            // after "open" has ended
//
// Tracks: SetAnimation replaces what a track plays (and its queue); AddAnimation queues behind
// the track's last entry, starting `delay` seconds after the one before it has ended (at once when
// the track is empty). A looping entry completes at the end of each loop and yields to a queued
// entry there; a once entry completes once and then holds its last frame until the track is
// cleared or given something else. ClearTrack / ClearTracks stop tracks without callbacks (the
// pose keeps its last values); SetToSetupPose puts every bone back as the rig defines it.
//
// Events: when an animation's time passes an event, the method bound under the event's name runs,
// then the entry's and the player's event listeners. An event with none of these logs one line.
// Callbacks may change the player (set animations, clear tracks, destroy the view).
//
// Cost per frame while playing: one binary search and one ease per animated channel, then one set
// per bone; nothing at all while every track is empty or holding (an idle rig does not keep the
// game's loop awake).
#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Component.h"
#include "platform/rig/RigData.h"

namespace ds {

class Image;

// One animation on a track; keep the handle to add callbacks.
class RigTrackEntry {
  public:
    using Callback = std::function<void()>;
    // At the end of the animation (of each loop for looping entries).
    RigTrackEntry* OnComplete(Callback fn) {
        onComplete = std::move(fn);
        return this;
    }
    // For every event this entry passes, with the event's name.
    RigTrackEntry* OnEvent(std::function<void(const std::string&)> fn) {
        onEvent = std::move(fn);
        return this;
    }
    const std::string& name() const { return name_; }
    int animation() const { return animation_; }
    bool loop() const { return loop_; }
    // Seconds into the current loop.
    float time() const { return time_; }
    float duration() const { return duration_; }
    // A once entry that reached its end.
    bool complete() const { return complete_; }

    Callback onComplete;
    std::function<void(const std::string&)> onEvent;

  private:
    friend class RigPlayer;
    std::string name_;
    int animation_ = -1;
    bool loop_ = false;
    float time_ = 0;
    float duration_ = 0;
    float delay_ = 0;
    bool complete_ = false;
};

class RigPlayer : public ComponentT<RigPlayer> {
  public:
    RigPlayer() = default;
    RigPlayer(const RigPlayer& o);

    // Builds the bone views (replacing earlier ones) in the setup pose. Null clears the rig.
    void Load(std::shared_ptr<const RigData> data);
    const RigData* data() const { return data_.get(); }
    bool loaded() const { return data_ != nullptr; }

    // ---- tracks ---------------------------------------------------------------------------------
    // Plays `name` (an animation or a choice) on `track` now. Null with a console line when the
    // rig has no such animation (the track is left as it was).
    RigTrackEntry* SetAnimation(int track, const std::string& name, bool loop);
    // Queues `name` on `track` (see above). Null when unknown.
    RigTrackEntry* AddAnimation(int track, const std::string& name, bool loop, float delay = 0);
    void ClearTrack(int track);
    void ClearTracks();
    // The entry `track` shows (playing or holding its end), or null.
    RigTrackEntry* GetCurrent(int track) const;
    // Whether any track is still moving (a holding entry does not count).
    bool IsPlaying() const;
    // Every bone back to the setup pose, applied at once.
    void SetToSetupPose();
    // Multiplies the time of every track (1 = as authored).
    float timeScale = 1;

    // ---- parameters and events -----------------------------------------------------------------
    // Sets a bool parameter; false with a console line when the rig has no such parameter.
    bool SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    // The method an event of this name calls (replaces an earlier one; empty removes it).
    void BindMethod(const std::string& eventName, std::function<void()> fn);
    // Every event, with its name (after the bound method).
    std::function<void(const std::string&)> onEvent;
    // Every completion, with the track and the entry.
    std::function<void(int track, RigTrackEntry& entry)> onComplete;

    // ---- bones ---------------------------------------------------------------------------------
    // The view of a bone (to hang game views from it), or null.
    View* Bone(const std::string& name) const;
    // The bone's slot image, or null.
    Image* Slot(const std::string& name) const;
    // Number of bones.
    size_t boneCount() const { return bones_.size(); }
    // The pose the player computed last (one entry per bone).
    const std::vector<RigBonePose>& pose() const { return pose_; }

    // ---- effect templates ---------------------------------------------------------------------
    // Whenever the view is shown, plays this animation on track 0 from its start (none: "").
    std::string playOnEnable;
    bool loopOnEnable = false;
    // Destroys the view when the playOnEnable animation completes (self-removing effects).
    bool destroyWhenDone = false;

    // Moves every track by `dt` seconds and applies the pose (what Update does with the frame's
    // scaled delta time). Tests and benchmarks call it directly.
    void Advance(float dt);

    void OnEnable() override;
    void Update() override;

  private:
    struct Track {
        std::shared_ptr<RigTrackEntry> current;
        std::deque<std::shared_ptr<RigTrackEntry>> queue;
    };
    struct BoneViews {
        Ref<View> view;
        Ref<Image> image;
    };

    std::shared_ptr<RigTrackEntry> MakeEntry(const std::string& name, bool loop);
    Track& TrackAt(int track);
    // Moves one track's time, firing its events and completions; false once it holds or is empty.
    bool StepTrack(int index, float dt);
    void FireEvents(const std::shared_ptr<RigTrackEntry>& e, float from, float to);
    void FireEvent(const std::shared_ptr<RigTrackEntry>& e, const std::string& name);
    void Complete(int index, const std::shared_ptr<RigTrackEntry>& e);
    void ComputePose();
    void ApplyPose();
    const Sprite* ResolveSprite(int index);

    std::shared_ptr<const RigData> data_;
    std::vector<BoneViews> bones_;
    std::vector<RigBonePose> pose_;
    std::vector<int> appliedSprite_;
    std::vector<const Sprite*> sprites_;
    std::vector<bool> spriteResolved_;
    std::vector<bool> params_;
    std::vector<Track> tracks_;
    std::unordered_map<std::string, std::function<void()>> methods_;
    std::vector<std::string> warned_;
    bool dirty_ = false;
    uint64_t generation_ = 0;  // bumped by Load/Clear so a callback's caller notices changes
};

}  // namespace ds
