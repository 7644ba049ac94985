/*
 * Turns the text of a JSON rig into a RigData and computes bone poses from it at a given time.
 * Parse hands the JSON tree to a Parser, which fills the RigData section by section and stops at
 * the first error, so callers get a complete rig or null. Names of bones and sprites become
 * indices during parsing, and sampling works on those indices alone. To pose a rig, SetupPose
 * fills one pose per bone, then SampleAnimation overwrites the fields that the animation keys.
 */
#include "platform/rig/RigData.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/json/JsonHelpers.h"
#include "platform/log/Log.h"
#include "platform/scene/Resources.h"

namespace ds {

namespace {

using json = nlohmann::json;

// Pairs an ease's JSON spelling with its enum value. RigEaseFromName compares the spelling
// exactly, case included; "step" is not in the table because it is a flag on the key, not a curve.
struct EaseName {
    const char* name;
    Ease ease;
};

constexpr EaseName kEases[] = {
    {"linear", Ease::Linear},
    {"inSine", Ease::InSine},
    {"outSine", Ease::OutSine},
    {"inOutSine", Ease::InOutSine},
    {"inQuad", Ease::InQuad},
    {"outQuad", Ease::OutQuad},
    {"inOutQuad", Ease::InOutQuad},
    {"inCubic", Ease::InCubic},
    {"outCubic", Ease::OutCubic},
    {"inOutCubic", Ease::InOutCubic},
    {"inQuart", Ease::InQuart},
    {"outQuart", Ease::OutQuart},
    {"inOutQuart", Ease::InOutQuart},
    {"inQuint", Ease::InQuint},
    {"outQuint", Ease::OutQuint},
    {"inOutQuint", Ease::InOutQuint},
    {"inExpo", Ease::InExpo},
    {"outExpo", Ease::OutExpo},
    {"inOutExpo", Ease::InOutExpo},
    {"inCirc", Ease::InCirc},
    {"outCirc", Ease::OutCirc},
    {"inOutCirc", Ease::InOutCirc},
    {"inBack", Ease::InBack},
    {"outBack", Ease::OutBack},
    {"inOutBack", Ease::InOutBack},
    {"inBounce", Ease::InBounce},
    {"outBounce", Ease::OutBounce},
    {"inOutBounce", Ease::InOutBounce},
    {"inElastic", Ease::InElastic},
    {"outElastic", Ease::OutElastic},
    {"inOutElastic", Ease::InOutElastic},
};

// "#RRGGBB" or "#RRGGBBAA".
bool ParseColor(const json& j, Color* out) {
    // The type test has to come first, since get_ref throws when the value is not a string.
    if (!j.is_string()) return false;
    const std::string& s = j.get_ref<const std::string&>();
    if (s.size() != 7 && s.size() != 9) return false;
    if (s[0] != '#') return false;
    unsigned v[4] = {0, 0, 0, 255};
    // Each round reads the two digits at i + 1 and i + 2, skipping the '#'. In "#FF8000", i = 2
    // reads "80", so v[1] = 8 * 16 + 0 = 128, which becomes about 0.502. With seven characters the
    // loop ends after three rounds and v[3] stays 255, that is opaque.
    for (size_t i = 0; i + 1 < s.size(); i += 2) {
        unsigned byte = 0;
        for (size_t k = 1; k <= 2; ++k) {
            char c = s[i + k];
            unsigned d;
            if (c >= '0' && c <= '9')
                d = static_cast<unsigned>(c - '0');
            else if (c >= 'a' && c <= 'f')
                d = static_cast<unsigned>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                d = static_cast<unsigned>(c - 'A' + 10);
            else
                return false;
            byte = byte * 16 + d;
        }
        v[i / 2] = byte;
    }
    *out = {v[0] / 255.0f, v[1] / 255.0f, v[2] / 255.0f, v[3] / 255.0f};
    return true;
}

// Reads an optional number: `v` starts as the fallback, and a result that is infinite or NaN is
// replaced by it too, so no such value reaches a bone or key through here.
float Num(const json& j, const char* key, float fallback) {
    float v = fallback;
    JsonRead(j, key, v);
    return std::isfinite(v) ? v : fallback;
}

// Fills the RigData it refers to, which must outlive it. The section methods return false on the
// first problem with the reason in `error`; by then the data may be partly filled and must not be
// used.
class Parser {
  public:
    explicit Parser(RigData& d) : d_(d) {}

    // Returns false so that a check can record its message and leave in one statement.
    bool Fail(std::string msg) {
        error = std::move(msg);
        return false;
    }

    // Gives the index of `name` in the sprite list, adding it when it is new. Bones and keys share
    // the list, so a sprite used many times is stored once, and since entries are only appended,
    // indices already handed out stay valid.
    int SpriteIndex(const std::string& name) {
        for (size_t i = 0; i < d_.sprites.size(); ++i)
            if (d_.sprites[i] == name) return static_cast<int>(i);
        d_.sprites.push_back(name);
        return static_cast<int>(d_.sprites.size()) - 1;
    }

    bool Bones(const json& arr) {
        if (!arr.is_array() || arr.empty()) return Fail("\"bones\" must be a non-empty array");
        for (const json& b : arr) {
            if (!b.is_object()) return Fail("a bone is not an object");
            RigBone bone;
            if (!JsonRead(b, "name", bone.name) || bone.name.empty())
                return Fail("a bone has no name");
            // The search sees only bones read so far, and this one is added at the end of the
            // loop. That is enough to find duplicates, and it makes every parent index smaller
            // than its child's: a bone naming itself or a later bone is refused, so the tree
            // cannot contain a cycle.
            if (d_.FindBone(bone.name) >= 0)
                return Fail("bone \"" + bone.name + "\" is named twice");
            std::string parent;
            if (JsonRead(b, "parent", parent)) {
                bone.parent = d_.FindBone(parent);
                if (bone.parent < 0)
                    return Fail("bone \"" + bone.name + "\" names an unknown or later parent \"" +
                                parent + "\"");
            }
            bone.position = {Num(b, "x", 0), Num(b, "y", 0)};
            bone.rotation = Num(b, "rotation", 0);
            bone.scale = {Num(b, "scaleX", 1), Num(b, "scaleY", 1)};
            bone.size = {Num(b, "width", 0), Num(b, "height", 0)};
            // A pivot left out stays at -1, the negative marker for using the sprite's own pivot;
            // 0 is a real pivot position and could not serve as the default.
            bone.pivot = {Num(b, "pivotX", -1), Num(b, "pivotY", -1)};
            if (auto it = b.find("color"); it != b.end() && !ParseColor(*it, &bone.color))
                return Fail("bone \"" + bone.name + "\" has a colour that is not #RRGGBB[AA]");
            // "alpha" multiplies the alpha of "color" rather than replacing it: "#FFFFFF80" with
            // alpha 0.5 gives 128 / 255 * 0.5, about 0.25.
            bone.color.a *= Num(b, "alpha", 1);
            std::string sprite;
            if (JsonRead(b, "sprite", sprite) && !sprite.empty()) bone.sprite = SpriteIndex(sprite);
            d_.bones.push_back(std::move(bone));
        }
        return true;
    }

    // Reads one key of channel `ch` into `key`, using only the slots of v that SampleTimeline
    // reads for that channel. `where` names the animation, bone and channel for error messages.
    bool Key(const json& k, RigChannel ch, const std::string& where, RigKey& key) {
        if (!k.is_object()) return Fail(where + ": a key is not an object");
        if (!JsonRead(k, "time", key.time) || !std::isfinite(key.time) || key.time < 0)
            return Fail(where + ": a key has no valid \"time\"");
        std::string ease;
        if (JsonRead(k, "ease", ease) && !RigEaseFromName(ease, &key.ease, &key.step))
            return Fail(where + ": unknown ease \"" + ease + "\"");
        switch (ch) {
            case RigChannel::Position:
                key.v[0] = Num(k, "x", 0);
                key.v[1] = Num(k, "y", 0);
                break;
            case RigChannel::Scale: {
                // "value" sets both axes and "x" or "y" overrides its own: {"value": 2, "x": 3}
                // gives (3, 2), and {"x": 1.2} gives (1.2, 1).
                float u = Num(k, "value", 1);
                key.v[0] = Num(k, "x", u);
                key.v[1] = Num(k, "y", u);
                break;
            }
            case RigChannel::Rotation:
            case RigChannel::Alpha:
                // A missing value falls back to the neutral one: fully opaque for alpha, no turn
                // for rotation.
                key.v[0] = Num(k, "value", ch == RigChannel::Alpha ? 1.0f : 0.0f);
                break;
            case RigChannel::Color: {
                Color c;
                auto it = k.find("color");
                if (it == k.end() || !ParseColor(*it, &c))
                    return Fail(where + ": a colour key needs \"color\": \"#RRGGBB[AA]\"");
                key.v[0] = c.r;
                key.v[1] = c.g;
                key.v[2] = c.b;
                key.v[3] = c.a;
                break;
            }
            case RigChannel::Sprite: {
                // Set after the ease was read, so it overrides whatever the key asked for: sprite
                // indices cannot be blended.
                key.step = true;
                auto it = k.find("name");
                if (it == k.end() || it->is_null()) {
                    // A missing name, null and an empty string all hide the slot.
                    key.sprite = -1;
                } else if (it->is_string()) {
                    const std::string& n = it->get_ref<const std::string&>();
                    key.sprite = n.empty() ? -1 : SpriteIndex(n);
                } else {
                    return Fail(where + ": a sprite key's \"name\" must be a string or null");
                }
                break;
            }
        }
        return true;
    }

    // Reads one animation and appends it only when all of it is valid. `last` follows the latest
    // key or event time and serves as the default duration.
    bool Animation(const std::string& name, const json& a) {
        if (!a.is_object()) return Fail("animation \"" + name + "\" is not an object");
        RigAnimation anim;
        anim.name = name;
        float last = 0;
        if (auto bones = a.find("bones"); bones != a.end()) {
            if (!bones->is_object())
                return Fail("animation \"" + name + "\": \"bones\" is not an object");
            for (auto it = bones->begin(); it != bones->end(); ++it) {
                // Bones are looked up by name here and stored as an index, which is why Run reads
                // the bones first.
                int bone = d_.FindBone(it.key());
                if (bone < 0)
                    return Fail("animation \"" + name + "\" keys unknown bone \"" + it.key() +
                                "\"");
                if (!it->is_object())
                    return Fail("animation \"" + name + "\": bone entry is not an object");
                static const std::pair<const char*, RigChannel> kChannels[] = {
                    {"position", RigChannel::Position}, {"rotation", RigChannel::Rotation},
                    {"scale", RigChannel::Scale},       {"color", RigChannel::Color},
                    {"alpha", RigChannel::Alpha},       {"sprite", RigChannel::Sprite}};
                for (auto ch = it->begin(); ch != it->end(); ++ch) {
                    const auto* found = std::find_if(std::begin(kChannels), std::end(kChannels),
                                                     [&](auto& c) { return ch.key() == c.first; });
                    std::string where =
                        "animation \"" + name + "\" bone \"" + it.key() + "\" " + ch.key();
                    // An unknown channel name fails the whole rig, so a misspelt one is reported
                    // instead of leaving a part still.
                    if (found == std::end(kChannels)) return Fail(where + ": unknown channel");
                    if (!ch->is_array() || ch->empty())
                        return Fail(where + ": needs an array of keys");
                    RigTimeline tl;
                    tl.bone = bone;
                    tl.channel = found->second;
                    for (const json& k : *ch) {
                        RigKey key;
                        if (!Key(k, tl.channel, where, key)) return false;
                        // Equal times are allowed and make the value jump: with keys at 0.5
                        // holding 1 and then 0, sampling at 0.5 finds the second. Earlier times
                        // are refused because SampleTimeline's binary search needs sorted keys.
                        if (!tl.keys.empty() && key.time < tl.keys.back().time)
                            return Fail(where + ": keys are not sorted by time");
                        tl.keys.push_back(key);
                    }
                    // The keys are sorted and there is at least one, so back() exists and holds
                    // the channel's latest time.
                    last = std::max(last, tl.keys.back().time);
                    anim.timelines.push_back(std::move(tl));
                }
            }
        }
        if (auto events = a.find("events"); events != a.end()) {
            if (!events->is_array())
                return Fail("animation \"" + name + "\": \"events\" is not an array");
            for (const json& e : *events) {
                RigEvent ev;
                if (!JsonRead(e, "time", ev.time) || !std::isfinite(ev.time) || ev.time < 0 ||
                    !JsonRead(e, "name", ev.name) || ev.name.empty()) {
                    return Fail("animation \"" + name + "\": an event needs \"time\" and \"name\"");
                }
                last = std::max(last, ev.time);
                anim.events.push_back(std::move(ev));
            }
            // Events, unlike keys, may come in any order in the file. The stable sort keeps events
            // with the same time in the order they were written.
            std::stable_sort(anim.events.begin(), anim.events.end(),
                             [](const RigEvent& x, const RigEvent& y) { return x.time < y.time; });
        }
        // A given duration is taken even when it is shorter than the last key or event time; a
        // negative one counts as not given. With a last key at 0.9 and an event at 1.2, the
        // default is 1.2.
        anim.duration = Num(a, "duration", last);
        if (anim.duration < 0) anim.duration = last;
        d_.animations.push_back(std::move(anim));
        return true;
    }

    // Reads the sections in the order their references need, whatever their order in the file:
    // animations look up bones, and choices look up both parameters and animations.
    bool Run(const json& root) {
        if (!root.is_object()) return Fail("a rig must be a JSON object");
        if (auto p = root.find("params"); p != root.end()) {
            if (!p->is_object()) return Fail("\"params\" must be an object of booleans");
            for (auto it = p->begin(); it != p->end(); ++it) {
                if (!it->is_boolean())
                    return Fail("parameter \"" + it.key() + "\" is not a boolean");
                d_.params.push_back({it.key(), it->get<bool>()});
            }
        }
        auto bones = root.find("bones");
        if (bones == root.end()) return Fail("a rig needs \"bones\"");
        if (!Bones(*bones)) return false;
        if (auto a = root.find("animations"); a != root.end()) {
            if (!a->is_object()) return Fail("\"animations\" must be an object");
            for (auto it = a->begin(); it != a->end(); ++it)
                if (!Animation(it.key(), *it)) return false;
        }
        if (auto c = root.find("choices"); c != root.end()) {
            if (!c->is_object()) return Fail("\"choices\" must be an object");
            for (auto it = c->begin(); it != c->end(); ++it) {
                RigChoice ch;
                if (!JsonRead(*it, "param", ch.param) || !JsonRead(*it, "true", ch.ifTrue) ||
                    !JsonRead(*it, "false", ch.ifFalse)) {
                    return Fail("choice \"" + it.key() +
                                "\" needs \"param\", \"true\" and \"false\"");
                }
                bool known = std::any_of(d_.params.begin(), d_.params.end(),
                                         [&](const RigParam& p) { return p.name == ch.param; });
                if (!known)
                    return Fail("choice \"" + it.key() + "\" names unknown parameter \"" +
                                ch.param + "\"");
                // Both outcomes must be real animations; a choice cannot lead to another choice.
                if (d_.FindAnimation(ch.ifTrue) < 0 || d_.FindAnimation(ch.ifFalse) < 0)
                    return Fail("choice \"" + it.key() + "\" names an unknown animation");
                // The two lists are parallel, so both must grow together for FindChoice's index to
                // fit either.
                d_.choiceNames.push_back(it.key());
                d_.choiceList.push_back(std::move(ch));
            }
        }
        return true;
    }

    std::string error;

  private:
    RigData& d_;
};

// `t` is not clamped, so curves that overshoot, such as outBack, can carry a value past `b`.
float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

}  // namespace

// Writes both outputs on success and leaves both untouched when the name is unknown.
bool RigEaseFromName(const std::string& name, Ease* ease, bool* step) {
    if (name == "step") {
        *step = true;
        *ease = Ease::Linear;
        return true;
    }
    for (const EaseName& e : kEases) {
        if (name == e.name) {
            *ease = e.ease;
            *step = false;
            return true;
        }
    }
    return false;
}

std::shared_ptr<const RigData> RigData::Parse(const std::string& text, std::string* error) {
    // With exceptions switched off, a syntax error comes back as a discarded value, which is
    // tested next.
    json root = json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        if (error) *error = "not valid JSON";
        return nullptr;
    }
    auto d = std::make_shared<RigData>();
    Parser p(*d);
    if (!p.Run(root)) {
        if (error) *error = p.error;
        // The partly filled data is released with `d`, so a broken rig never reaches the caller.
        return nullptr;
    }
    return d;
}

std::shared_ptr<const RigData> RigData::LoadAsset(const std::string& path) {
    std::optional<std::string> text = Resources::LoadText(path);
    if (!text) {
        Log::Error("rig {}: asset not found", path);
        return nullptr;
    }
    std::string error;
    auto d = Parse(*text, &error);
    if (!d) Log::Error("rig {}: {}", path, error);
    return d;
}

int RigData::FindBone(const std::string& name) const {
    for (size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == name) return static_cast<int>(i);
    return -1;
}

int RigData::FindAnimation(const std::string& name) const {
    for (size_t i = 0; i < animations.size(); ++i)
        if (animations[i].name == name) return static_cast<int>(i);
    return -1;
}

// The result indexes choiceNames and choiceList, not animations: the entry's ifTrue or ifFalse
// must still be passed to FindAnimation.
int RigData::FindChoice(const std::string& name) const {
    for (size_t i = 0; i < choiceNames.size(); ++i)
        if (choiceNames[i] == name) return static_cast<int>(i);
    return -1;
}

// Poses get the same indices as the bones, which is what lets a timeline's bone index select its
// pose. Every element is overwritten, so `out` can be reused from one call to the next.
void RigData::SetupPose(std::vector<RigBonePose>& out) const {
    out.resize(bones.size());
    for (size_t i = 0; i < bones.size(); ++i) {
        const RigBone& b = bones[i];
        out[i] = {b.position, b.rotation, b.scale, b.color, b.sprite};
    }
}

// Blends from key `a` to key `b` around `time` and writes only the fields of the timeline's
// channel. The timeline must have at least one key, since front() is read when `time` lies before
// the first.
void SampleTimeline(const RigTimeline& tl, float time, RigBonePose& pose) {
    const std::vector<RigKey>& keys = tl.keys;
    // The last key at or before `time` (the first key before it starts).
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const RigKey& k) { return t < k.time; });
    const RigKey* a = next == keys.begin() ? &keys.front() : &*(next - 1);
    // Before the first key and after the last, both pointers name the same key, so `t` stays 0 and
    // that key's value is held.
    const RigKey* b = next == keys.end() || next == keys.begin() ? a : &*next;
    float t = 0;
    if (a != b && !a->step) {
        float span = b->time - a->time;
        // Here a->time <= time < b->time. With rotation keys of -30 at 0 and 0 at 0.4, time 0.1
        // gives 0.25, and a linear ease yields -30 + 30 * 0.25 = -22.5. The ease is that of the
        // earlier key.
        t = span > 0 ? EaseValue(a->ease, (time - a->time) / span) : 1.0f;
    }
    switch (tl.channel) {
        case RigChannel::Position:
            pose.position = {Lerp(a->v[0], b->v[0], t), Lerp(a->v[1], b->v[1], t)};
            break;
        case RigChannel::Scale:
            pose.scale = {Lerp(a->v[0], b->v[0], t), Lerp(a->v[1], b->v[1], t)};
            break;
        case RigChannel::Rotation:
            // Angles are blended as plain numbers with no wrapping: halfway from 350 to 10 is 180,
            // while keys from 0 to 720 make two full turns.
            pose.rotation = Lerp(a->v[0], b->v[0], t);
            break;
        case RigChannel::Alpha:
            pose.color.a = Lerp(a->v[0], b->v[0], t);
            break;
        case RigChannel::Color:
            // This writes alpha as well, the same field that the Alpha channel sets.
            pose.color = {Lerp(a->v[0], b->v[0], t), Lerp(a->v[1], b->v[1], t),
                          Lerp(a->v[2], b->v[2], t), Lerp(a->v[3], b->v[3], t)};
            break;
        case RigChannel::Sprite:
            // A slot keeps its sprite until the first swap comes.
            if (time >= a->time) pose.sprite = a->sprite;
            break;
    }
}

// Applies the timelines in stored order. Fields without a timeline keep what `poses` already held,
// so start from SetupPose when they should show the rig's defaults.
void SampleAnimation(const RigAnimation& anim, float time, std::vector<RigBonePose>& poses) {
    for (const RigTimeline& tl : anim.timelines) {
        // A timeline whose bone has no entry in `poses` is skipped.
        if (tl.bone >= 0 && static_cast<size_t>(tl.bone) < poses.size())
            SampleTimeline(tl, time, poses[static_cast<size_t>(tl.bone)]);
    }
}

}  // namespace ds
