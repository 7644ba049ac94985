// Skeletal rigs: a tree of named parts (bones), each with an optional sprite slot, and named
// animations that key the parts' position, rotation, scale, colour, alpha and sprite over time.
// This header holds the data and its JSON form; RigPlayer.h plays it on views.
//
// The JSON rig (a text asset, e.g. assets/data/rigs/versus.json). Every field but "bones" and a
// bone's "name" is optional; numbers are canvas units, degrees counter-clockwise, y up.
//
//   {
//     "params": {"isWin": false},                 // bool parameters and their defaults
//     "bones": [                                  // parents come before their children
//       {"name": "root"},
//       {"name": "badge", "parent": "root",       // no parent: a child of the rig's view
//        "x": 0, "y": 120, "rotation": 0, "scaleX": 1, "scaleY": 1,
//        "sprite": "battle/vs_badge",             // atlas sprite name; none = an empty slot
//        "width": 300, "height": 300,             // default: the sprite's size
//        "pivotX": 0.5, "pivotY": 0.5,            // default: the sprite's pivot
//        "color": "#FFFFFF", "alpha": 1}          // tint "#RRGGBB" or "#RRGGBBAA"
//     ],
//     "animations": {
//       "start": {
//         "duration": 1.2,                        // default: the last key or event time
//         "bones": {
//           "badge": {                            // keys hold absolute values, sorted by time
//             "position": [{"time": 0, "x": 0, "y": -400, "ease": "outBack"},
//                          {"time": 0.4, "x": 0, "y": 120}],
//             "rotation": [{"time": 0, "value": -30}, {"time": 0.4, "value": 0}],
//             "scale":    [{"time": 0, "value": 0}, {"time": 0.3, "x": 1.2, "y": 1}],
//             "color":    [{"time": 0, "color": "#FFD3E6"}],
//             "alpha":    [{"time": 0, "value": 0}, {"time": 0.2, "value": 1}],
//             "sprite":   [{"time": 0.5, "name": "battle/vs_badge_lit"}, {"time": 0.9, "name":
//             null}]
//           }
//         },
//         "events": [{"time": 0.5, "name": "ShowReward"}]   // calls the bound method by name
//       }
//     },
//     "choices": {                                // an animation name that picks another one
//       "open": {"param": "isWin", "true": "open_win", "false": "open_lose"}
//     }
//   }
//
// A key's "ease" shapes the way from that key to the next: the tween library's curves by name
// ("linear" (default), "inQuad", "outBack", "inOutSine", ... as in Ease.h with a lower-case first
// letter) or "step" (hold the value until the next key). Before its first key a channel holds the
// first key's value, after its last key the last one. Sprite keys always step and change nothing
// before the first of them; a null name hides the slot. Parsing never throws: a broken rig gives
// null and one line in `error`.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/tween/Ease.h"

namespace ds {

struct Sprite;

enum class RigChannel { Position, Rotation, Scale, Color, Alpha, Sprite };

struct RigKey {
    float time = 0;
    float v[4] = {0, 0, 0, 0};  // x,y / value / r,g,b,a by channel
    int sprite = -1;            // sprite keys: index into RigData::sprites, -1 hides the slot
    Ease ease = Ease::Linear;
    bool step = false;
};

struct RigTimeline {
    int bone = 0;
    RigChannel channel = RigChannel::Position;
    std::vector<RigKey> keys;  // sorted by time, at least one
};

struct RigEvent {
    float time = 0;
    std::string name;
};

struct RigAnimation {
    std::string name;
    float duration = 0;
    std::vector<RigTimeline> timelines;
    std::vector<RigEvent> events;  // sorted by time
};

struct RigBone {
    std::string name;
    int parent = -1;  // index of an earlier bone, -1 for the rig's view
    Vec2 position{0, 0};
    float rotation = 0;
    Vec2 scale{1, 1};
    Color color = Color::White();
    int sprite = -1;     // index into RigData::sprites, -1: empty slot
    Vec2 size{0, 0};     // 0: the sprite's size
    Vec2 pivot{-1, -1};  // negative: the sprite's pivot (centre without a sprite)
};

// The state of one bone at one moment.
struct RigBonePose {
    Vec2 position{0, 0};
    float rotation = 0;
    Vec2 scale{1, 1};
    Color color = Color::White();
    int sprite = -1;
};

struct RigChoice {
    std::string param, ifTrue, ifFalse;
};

struct RigParam {
    std::string name;
    bool value = false;
};

class RigData {
  public:
    std::vector<RigBone> bones;
    std::vector<RigAnimation> animations;
    std::vector<std::string> sprites;  // sprite names used by bones and keys
    std::vector<RigChoice> choiceList;
    std::vector<std::string> choiceNames;  // same index as choiceList
    std::vector<RigParam> params;

    // Parses the JSON form above; null with one line in `error` when it is not a valid rig.
    static std::shared_ptr<const RigData> Parse(const std::string& text, std::string* error);
    // The text asset at `path` (Resources::LoadText), parsed; null with a console line.
    static std::shared_ptr<const RigData> LoadAsset(const std::string& path);

    int FindBone(const std::string& name) const;  // -1 when absent; linear
    int FindAnimation(const std::string& name) const;
    // The animation a name stands for: itself, or a choice resolved with `paramValue`
    // (the current value of the choice's parameter, looked up by the caller). -1 when none.
    int FindChoice(const std::string& name) const;
    // The setup pose of every bone.
    void SetupPose(std::vector<RigBonePose>& out) const;
};

// Writes the value of `timeline` at `time` into `pose` (the pose of its bone). Cost: a binary
// search over its keys and one ease.
void SampleTimeline(const RigTimeline& timeline, float time, RigBonePose& pose);
// Applies every timeline of `anim` at `time` to `poses` (one per bone).
void SampleAnimation(const RigAnimation& anim, float time, std::vector<RigBonePose>& poses);
// The ease named as in the JSON form, or false when the name is unknown.
bool RigEaseFromName(const std::string& name, Ease* ease, bool* step);

}  // namespace ds
