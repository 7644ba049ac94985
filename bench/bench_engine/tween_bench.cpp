// 1000 anchored-position tweens stepped frame by frame through the tween layer (views, time,
// loops, target checks, setters) against the bare tweeny steps of 1000 tweens writing plain values.
#include <cstdint>
// clang-format off
#include <tweeny/tweeny.h>
// clang-format on

#include <benchmark/benchmark.h>

#include <vector>

#include "platform/core/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/tween/Tweens.h"
#include "support/BenchRatio.h"

namespace {

constexpr int kTweens = 1000;
constexpr double kFrame = 1.0 / 60.0;

void Tweens1000(benchmark::State& state) {
    ds::Engine engine;
    ds::View* root = nullptr;
    engine.scenes().Register(0, "bench", [&](ds::Scene& s) { root = s.CreateRoot("Root"); });
    engine.scenes().LoadSceneNow(0);
    for (int i = 0; i < kTweens; ++i) {
        ds::View* v = root->CreateChild("Cell");
        // Yoyo for ever so that every frame of the run has 1000 tweens moving.
        ds::Tweens::AnchorPos(v, {float(i), 500.0f}, 1.0f + 0.001f * float(i))
            ->SetEase(ds::Ease::OutQuad)
            ->SetLoops(-1, ds::LoopType::Yoyo);
    }
    for (auto _ : state) engine.Frame(kFrame);
    benchmark::DoNotOptimize(root->child(kTweens - 1)->anchoredPosition());
    state.SetItemsProcessed(state.iterations() * kTweens);
}

void RawTweeny1000(benchmark::State& state) {
    struct Pos {
        float x, y;
    };
    std::vector<tweeny::tween<float, float>> tweens;
    std::vector<Pos> out(kTweens);
    tweens.reserve(kTweens);
    for (int i = 0; i < kTweens; ++i)
        tweens.push_back(tweeny::from(0.0f, 0.0f)
                             .to(float(i), 500.0f)
                             .during(1000 + i)
                             .via(tweeny::easing::quadraticOut));
    const int32_t dt = static_cast<int32_t>(kFrame * 1000.0 + 0.5);
    for (auto _ : state) {
        for (int i = 0; i < kTweens; ++i) {
            auto& t = tweens[static_cast<size_t>(i)];
            const auto& v = t.step(dt);
            out[static_cast<size_t>(i)] = {v[0], v[1]};
            // Yoyo, as the tweens above do.
            if (t.progress() >= 1.0f) t.backward();
            if (t.progress() <= 0.0f) t.forward();
        }
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(out.data());
    state.SetItemsProcessed(state.iterations() * kTweens);
}

[[maybe_unused]] const int kRegistered = [] {
    benchmark::RegisterBenchmark("BM_Tweens1000", Tweens1000);
    benchmark::RegisterBenchmark("BM_RawTweeny1000", RawTweeny1000);
    ds::bench::AddRatio("tweens_1000", "BM_Tweens1000", "BM_RawTweeny1000");
    return 0;
}();

}  // namespace
