// The skeletal rig: JSON form and its errors, keyframe interpolation, tracks (set, add, clear,
// loops, completion), events calling methods by name, bool choices and the setup-pose reset.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/rig/RigPlayer.h"

namespace ds::test {
namespace {

// Parses one small JSON rig, plays it on a bone hierarchy and checks the resulting views, track
// entries and callbacks. For each fixture test SetUp parses this text afresh and loads it into a
// player on a new view under the canvas. Most tests then start animations, move time by hand with
// Advance and read the bones back, so every expected number follows from the key times below. The
// interpolation test skips the player and samples the parsed data straight into a pose, and the
// parse-error test needs no fixture at all.
const char* kRig = R"({
  "params": {"isWin": false},
  "bones": [
    {"name": "root", "x": 10, "y": 20},
    {"name": "arm", "parent": "root", "x": 5, "rotation": 15, "width": 40, "height": 80,
     "pivotX": 0.5, "pivotY": 0, "color": "#FF000080"}
  ],
  "animations": {
    "move": {"bones": {"root": {
        "position": [{"time": 0, "x": 0, "y": 0}, {"time": 1, "x": 100, "y": -50}],
        "alpha": [{"time": 0, "value": 0, "ease": "step"}, {"time": 0.5, "value": 1}]}},
      "events": [{"time": 0.25, "name": "Ping"}, {"time": 1, "name": "Done"}]},
    "spin": {"duration": 2, "bones": {"arm": {
        "rotation": [{"time": 0, "value": 0, "ease": "outBack"}, {"time": 1, "value": 90}],
        "scale": [{"time": 0, "value": 2}]}}},
    "win": {"bones": {"root": {"scale": [{"time": 0, "x": 3, "y": 3}, {"time": 0.5, "x": 3, "y": 3}]}}},
    "lose": {"bones": {"root": {"scale": [{"time": 0, "x": 0.5, "y": 0.5}, {"time": 0.5, "x": 0.5, "y": 0.5}]}}}
  },
  "choices": {"open": {"param": "isWin", "true": "win", "false": "lose"}}
})";

class RigTest : public UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        std::string error;
        // Parse returns null on failure and puts the reason in error. The fatal assertion after it
        // ends SetUp, and gtest then skips the test body, so no test runs with a null rig pointer.
        data = RigData::Parse(kRig, &error);
        ASSERT_TRUE(data) << error;
        rigView = canvasView->CreateChild("Rig");
        rig = rigView->AddComponent<RigPlayer>();
        rig->Load(data);
    }
    const RigBonePose& Root() { return rig->pose()[0]; }
    std::shared_ptr<const RigData> data;
    View* rigView = nullptr;
    RigPlayer* rig = nullptr;
};

TEST_F(RigTest, SetupPoseBuildsNestedBoneViews) {
    View* root = rig->Bone("root");
    View* arm = rig->Bone("arm");
    ASSERT_TRUE(root && arm);
    EXPECT_EQ(arm->parent(), root);
    EXPECT_EQ(root->anchoredPosition(), (Vec2{10, 20}));
    EXPECT_FLOAT_EQ(arm->localRotation(), 15);
    EXPECT_EQ(arm->sizeDelta(), (Vec2{40, 80}));
    EXPECT_EQ(arm->pivot(), (Vec2{0.5f, 0}));
    // The last two hex digits of the colour are alpha: 0x80 is 128, so the slot is about half
    // opaque.
    EXPECT_NEAR(rig->Slot("arm")->color().a, 128 / 255.0f, 1e-4);
    // Empty slots draw nothing.
    EXPECT_FALSE(rig->Slot("arm")->enabled());
}

TEST_F(RigTest, KeyframesInterpolateWithTheirEase) {
    const RigAnimation& move = data->animations[static_cast<size_t>(data->FindAnimation("move"))];
    EXPECT_FLOAT_EQ(move.duration, 1);  // the last key or event
    struct Case {
        float t;
        Vec2 pos;
        float alpha;
    } cases[] = {
        {0, {0, 0}, 0}, {0.25f, {25, -12.5f}, 0}, {0.75f, {75, -37.5f}, 1}, {2, {100, -50}, 1}};
    // Each case starts from a fresh setup pose, so nothing sampled for an earlier time can leak
    // in. Keys hold absolute values: time 0 gives 0,0 and not root's setup 10,20. Keys without an
    // ease run linearly, so 0.25 s gives 25,-12.5, and a time past the last key, such as 2, holds
    // that key.
    for (const Case& c : cases) {
        std::vector<RigBonePose> pose;
        data->SetupPose(pose);
        SampleAnimation(move, c.t, pose);
        EXPECT_NEAR(pose[0].position.x, c.pos.x, 1e-4) << c.t;
        EXPECT_NEAR(pose[0].position.y, c.pos.y, 1e-4) << c.t;
        EXPECT_FLOAT_EQ(pose[0].color.a, c.alpha) << c.t;  // step: 0 until the 0.5 key
    }
    // An out-back key overshoots on its way, as the tween library's curve does.
    const RigAnimation& spin = data->animations[static_cast<size_t>(data->FindAnimation("spin"))];
    std::vector<RigBonePose> pose;
    data->SetupPose(pose);
    SampleAnimation(spin, 0.8f, pose);
    // The ease named on a key shapes the stretch from that key to the next. The keys are 1 s
    // apart, so 0.8 s is also the fraction given to the curve, and the result may pass 90 before
    // settling there.
    EXPECT_NEAR(pose[1].rotation, 90 * EaseValue(Ease::OutBack, 0.8f), 1e-3);
    EXPECT_GT(pose[1].rotation, 90);
}

TEST_F(RigTest, OnceTrackCompletesOnceAndHoldsItsEnd) {
    int completions = 0, pings = 0, dones = 0;
    rig->BindMethod("Ping", [&] { ++pings; });
    rig->BindMethod("Done", [&] { ++dones; });
    // SetAnimation returns the new track entry, and the completion callback belongs to that entry,
    // not to the player.
    rig->SetAnimation(0, "move", false)->OnComplete([&] { ++completions; });
    rig->Advance(0.5f);
    EXPECT_EQ(pings, 1);
    EXPECT_EQ(dones, 0);
    EXPECT_TRUE(rig->IsPlaying());
    // This step goes from 0.5 to 1.1 s, past the end at 1 s, so Done and the completion fire here.
    // The extra second that follows checks that neither fires again while the last pose is held.
    rig->Advance(0.6f);
    rig->Advance(1.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(pings, 1);
    EXPECT_EQ(dones, 1);  // an event at the very end still fires
    EXPECT_FALSE(rig->IsPlaying());
    EXPECT_EQ(rig->Bone("root")->anchoredPosition(), (Vec2{100, -50}));
}

TEST_F(RigTest, LoopingTrackCompletesEveryLoopAndYieldsToTheQueue) {
    int loops = 0;
    rig->SetAnimation(1, "spin", true)->OnComplete([&] { ++loops; });
    // The duration of 2 s written in the rig sets the loop length, although the last key is at 1
    // s. 4.5 s is two loops plus 0.5 s, and the completion must run once for each loop even though
    // a single step crosses both ends.
    rig->Advance(4.5f);  // two full loops of 2 s in one step
    EXPECT_EQ(loops, 2);
    EXPECT_NEAR(rig->GetCurrent(1)->time(), 0.5f, 1e-4);
    rig->AddAnimation(1, "move", false);
    // A queued entry waits for the running loop to end and then takes over the time left in the
    // step: 0.5 + 1.5 reaches 2.0, and 1.7 - 1.5 leaves 0.2 s.
    rig->Advance(1.7f);  // the loop ends at 2.0, then "move" plays 0.2 s
    ASSERT_NE(rig->GetCurrent(1), nullptr);
    EXPECT_EQ(rig->GetCurrent(1)->name(), "move");
    EXPECT_NEAR(rig->GetCurrent(1)->time(), 0.2f, 1e-4);
}

TEST_F(RigTest, QueuedEntryWaitsItsDelayAfterTheOnceEntryEnds) {
    std::vector<std::string> order;
    // The player-wide callback reports the track number with the entry, so a finished "move" on
    // track 0 is recorded as "0move".
    rig->onComplete = [&](int track, RigTrackEntry& e) {
        order.push_back(std::to_string(track) + e.name());
    };
    rig->SetAnimation(0, "move", false);
    rig->AddAnimation(0, "spin", false, 0.5f);
    rig->Advance(1.2f);
    EXPECT_EQ(rig->GetCurrent(0)->name(), "move");  // holding, 0.2 of the delay gone
    // "move" ends at 1.0 s and the delay of 0.5 s puts the start of "spin" at 1.5 s. The clock now
    // reads 1.6 s, so "spin" has played 0.1 s and has not completed.
    rig->Advance(0.4f);
    EXPECT_EQ(rig->GetCurrent(0)->name(), "spin");
    EXPECT_NEAR(rig->GetCurrent(0)->time(), 0.1f, 1e-4);
    EXPECT_EQ(order, std::vector<std::string>{"0move"});
}

TEST_F(RigTest, LaterTracksWinAndSetupPoseResets) {
    rig->SetAnimation(0, "move", false);
    rig->SetAnimation(1, "spin", false);
    // "move" drives only root and "spin" only arm, so both results show at once. At 1 s arm is on
    // its last rotation key, and its single scale key holds 2 throughout.
    rig->Advance(1.0f);
    EXPECT_FLOAT_EQ(rig->Bone("arm")->localRotation(), 90);
    EXPECT_EQ(rig->Bone("arm")->localScale(), (Vec2{2, 2}));
    EXPECT_EQ(rig->Bone("root")->anchoredPosition(), (Vec2{100, -50}));
    // The closing step of the versus intro: clear, back to the setup pose.
    rig->ClearTracks();
    rig->SetToSetupPose();
    EXPECT_EQ(rig->GetCurrent(0), nullptr);
    EXPECT_EQ(rig->Bone("root")->anchoredPosition(), (Vec2{10, 20}));
    EXPECT_FLOAT_EQ(rig->Bone("arm")->localRotation(), 15);
    // The rig text gives arm no scale, so its setup value is the default of 1.
    EXPECT_EQ(rig->Bone("arm")->localScale(), (Vec2{1, 1}));
}

TEST_F(RigTest, BoolParameterChoosesTheAnimation) {
    // "open" is a choice, not an animation. It is resolved against isWin when SetAnimation is
    // called, and the entry carries the name of the chosen animation.
    EXPECT_EQ(rig->SetAnimation(0, "open", false)->name(), "lose");
    EXPECT_TRUE(rig->SetBool("isWin", true));
    EXPECT_EQ(rig->SetAnimation(0, "open", false)->name(), "win");
    rig->Advance(0.1f);
    EXPECT_EQ(rig->Bone("root")->localScale(), (Vec2{3, 3}));
    // SetBool reports false for a parameter that the rig does not declare.
    EXPECT_FALSE(rig->SetBool("nope", true));
    EXPECT_EQ(rig->SetAnimation(0, "missing", false), nullptr);
    EXPECT_EQ(rig->GetCurrent(0)->name(), "win");  // an unknown name leaves the track alone
}

TEST_F(RigTest, CallbacksMayClearTheRigWhilePlaying) {
    // Ping fires at 0.25 s, inside Advance(0.3), so the entry being played is removed under the
    // player's feet. The player must not touch that entry afterwards or write its pose over the
    // reset one.
    rig->BindMethod("Ping", [&] {
        rig->ClearTracks();
        rig->SetToSetupPose();
    });
    rig->SetAnimation(0, "move", false)->OnComplete([] {
        FAIL() << "cleared entries never complete";
    });
    rig->Advance(0.3f);
    // Had the entry survived, this step would pass its end at 1 s and trigger the failing
    // completion.
    rig->Advance(2.0f);
    EXPECT_EQ(rig->GetCurrent(0), nullptr);
    EXPECT_EQ(rig->Bone("root")->anchoredPosition(), (Vec2{10, 20}));
}

TEST(RigParse, BrokenRigsSayWhy) {
    struct Case {
        const char* json;
        const char* says;
    } cases[] = {
        {"[1]", "JSON object"},
        {"{not json", "not valid JSON"},
        {R"({"bones": []})", "non-empty"},
        {R"({"bones": [{"name": "a", "parent": "b"}]})", "unknown or later parent"},
        {R"({"bones": [{"name": "a"}, {"name": "a"}]})", "named twice"},
        {R"({"bones": [{"name": "a", "color": "pink"}]})", "colour"},
        {R"({"bones": [{"name": "a"}], "animations": {"x": {"bones": {"b": {}}}}})",
         "unknown bone"},
        {R"({"bones": [{"name": "a"}], "animations": {"x": {"bones": {"a": {"wobble": [{"time": 0}]}}}}})",
         "unknown channel"},
        {R"({"bones": [{"name": "a"}], "animations": {"x": {"bones": {"a": {"position": [{"time": 1}, {"time": 0}]}}}}})",
         "not sorted"},
        {R"({"bones": [{"name": "a"}], "animations": {"x": {"bones": {"a": {"rotation": [{"time": 0, "ease": "wobbly"}]}}}}})",
         "unknown ease"},
        {R"({"bones": [{"name": "a"}], "choices": {"c": {"param": "p", "true": "x", "false": "y"}}})",
         "unknown parameter"},
        {R"({"params": {"p": 1}, "bones": [{"name": "a"}]})", "not a boolean"},
    };
    // Only a fragment of each message is compared, so its wording can grow without breaking the
    // test. The order of checks can matter: the choice case also names animations x and y that its
    // rig lacks, yet the error must be about the parameter.
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(RigData::Parse(c.json, &error), nullptr) << c.json;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.json << " -> " << error;
    }
}

}  // namespace
}  // namespace ds::test
