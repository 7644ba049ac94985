// 1000 rig parts, each moving between two keys with an out-quad ease and looping, stepped frame by
// frame through the rig player (tracks, key search, ease, pose written to the bone views) against
// 1000 plain anchored-position tweens of the same values on 1000 views, also looping.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/Engine.h"
#include "platform/rig/RigPlayer.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/tween/Tweens.h"
#include "support/BenchRatio.h"

namespace {

constexpr int kParts = 1000;
constexpr double kFrame = 1.0 / 60.0;

// Builds the rig as JSON text in which part i moves from (0, 0) to (i, 500) over one second, so p7
// ends at (7, 500). The bone list and the animation keys use the same names, which ties each track
// to its bone.
std::string ThousandPartRig() {
    std::string bones, keys;
    for (int i = 0; i < kParts; ++i) {
        std::string n = "p" + std::to_string(i);
        // The comma goes before each entry except the first, since JSON allows no trailing comma.
        bones += (i ? "," : "") + std::string("{\"name\":\"") + n + "\"}";
        keys += (i ? "," : "") + std::string("\"") + n + "\":{\"position\":[" +
                "{\"time\":0,\"x\":0,\"y\":0,\"ease\":\"outQuad\"},{\"time\":1,\"x\":" +
                std::to_string(i) + ",\"y\":500}]}";
    }
    return "{\"bones\":[" + bones + "],\"animations\":{\"move\":{\"bones\":{" + keys + "}}}}";
}

void Rig1000(benchmark::State& state) {
    ds::Engine engine;
    ds::View* root = nullptr;
    // The builder lambda fills root when the scene loads, so root stays null until LoadSceneNow.
    engine.scenes().Register(0, "bench", [&](ds::Scene& s) { root = s.CreateRoot("Root"); });
    engine.scenes().LoadSceneNow(0);
    std::string error;
    auto data = ds::RigData::Parse(ThousandPartRig(), &error);
    if (!data) {
        state.SkipWithError(error.c_str());
        return;
    }
    ds::RigPlayer* rig = root->AddComponent<ds::RigPlayer>();
    rig->Load(data);
    // Looping keeps the parts moving however many iterations run; at 1/60 s a frame, one pass
    // takes about 60 frames.
    rig->SetAnimation(0, "move", true);
    for (auto _ : state) engine.Frame(kFrame);
    // p999 is the last part, so this name has to follow kParts if that shrinks.
    benchmark::DoNotOptimize(rig->Bone("p999")->anchoredPosition());
    state.SetItemsProcessed(state.iterations() * kParts);
}

void PlainTweens1000(benchmark::State& state) {
    ds::Engine engine;
    ds::View* root = nullptr;
    engine.scenes().Register(0, "bench", [&](ds::Scene& s) { root = s.CreateRoot("Root"); });
    engine.scenes().LoadSceneNow(0);
    for (int i = 0; i < kParts; ++i) {
        ds::View* v = root->CreateChild("p" + std::to_string(i));
        // Target, duration and ease match the rig's keys for part i, so both benchmarks compute
        // the same motion.
        ds::Tweens::AnchorPos(v, {float(i), 500.0f}, 1.0f)
            ->SetEase(ds::Ease::OutQuad)
            ->SetLoops(-1, ds::LoopType::Restart);
    }
    for (auto _ : state) engine.Frame(kFrame);
    benchmark::DoNotOptimize(root->child(kParts - 1)->anchoredPosition());
    state.SetItemsProcessed(state.iterations() * kParts);
}

// The initializer runs during static initialization, which registers both benchmarks before main
// starts them.
[[maybe_unused]] const int kRegistered = [] {
    benchmark::RegisterBenchmark("BM_Rig1000", Rig1000);
    benchmark::RegisterBenchmark("BM_PlainTweens1000", PlainTweens1000);
    ds::bench::AddRatio("rig_1000", "BM_Rig1000", "BM_PlainTweens1000");
    return 0;
}();

}  // namespace
