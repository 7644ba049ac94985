// The chest preview through its target camera (1080 x 1920, software renderer): the chest popup's
// preview (the chest rig on its glow) drawn by the camera on its root into a texture and shown
// as one picture, against the floor: the same views drawn straight onto the screen every frame
// (the camera switched off). Two ratios: the chest holding still (the texture is not redrawn, the
// frame draws one quad for it) and the chest animating (the texture is redrawn every frame; on
// this software renderer it is also read back and turned to straight alpha, which a renderer
// with custom blend modes skips).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "battle/ChestCamera.h"
#include "battle/ChestPrefabs.h"
#include "battle/PopupChest.h"
#include "platform/core/Engine.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "platform/rig/RigPlayer.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "support/BenchRatio.h"
#include "support/BenchScene.h"

namespace {

constexpr int kW = 1080, kH = 1920;
constexpr double kFrame = 1.0 / 60;

struct Preview {
    Preview(bool throughTarget, bool animating) {
        ds::bench::SetScreen(kW, kH);
        engine = std::make_unique<ds::Engine>();
        renderer = ds::Renderer::CreateSoftware(kW, kH);
        std::string err;
        if (!ds::Sprites::LoadIndexes(&err)) {
            std::fprintf(stderr, "chest_camera: %s\n", err.c_str());
            return;
        }
        ChestPrefabs::RegisterPrefabs();
        engine->scenes().Register(0, "bench", [&](ds::Scene& s) {
            ds::View* root = s.CreateRoot("Canvas");
            root->AddComponent<ds::Canvas>();
            ds::View* spot = root->CreateChild("ChestSpot");
            spot->Place({0.5f, 0.5f}, {0, 200}, {700, 580});
            auto* picture = spot->CreateChild("Picture")->AddComponent<ds::Image>();
            picture->view()->StretchToParent();
            const ds::View* prefab = ds::Resources::LoadPrefab(PopupChest::chest_preview_path);
            if (!prefab) return;
            ds::View* holder = ds::Instantiate(prefab, spot);
            if (ds::View* glow = holder->Find("Glow")) glow->SetActive(true);
            if (throughTarget) {
                holder->GetComponent<ChestCamera>()->ShowIn(picture);
            } else {
                holder->GetComponent<ds::Camera>()->SetEnabled(false);
                picture->SetEnabled(false);
            }
            rig = holder->GetComponentInChildren<ds::RigPlayer>(true);
        });
        engine->scenes().LoadSceneNow(0);
        if (!rig) return;
        rig->SetBool("isWin", true);
        rig->SetAnimation(0, "idle_win", true);
        Run(0.5);  // pages uploaded, the target made
        if (!animating) rig->ClearTracks();
        Run(0.1);
        ok = true;
    }
    ~Preview() {
        engine.reset();
        renderer.reset();
    }
    void Run(double seconds) {
        for (double t = 0; t < seconds; t += kFrame) Frame();
    }
    void Frame() {
        engine->Step(kFrame);
        renderer->Render(/*allowPartial=*/false);
        engine->EndOfFrame();
    }
    std::unique_ptr<ds::Engine> engine;
    std::unique_ptr<ds::Renderer> renderer;
    ds::RigPlayer* rig = nullptr;
    bool ok = false;
};

void Measure(benchmark::State& state, bool throughTarget, bool animating) {
    Preview p(throughTarget, animating);
    if (!p.ok) {
        state.SkipWithError("no chest preview");
        return;
    }
    int drawn = 0;
    for (auto _ : state) {
        p.Frame();
        drawn += p.renderer->stats().targetDraws;
    }
    state.counters["target_draws_per_frame"] =
        state.iterations() ? static_cast<double>(drawn) / static_cast<double>(state.iterations())
                           : 0;
}

void BM_ChestStillThroughTarget(benchmark::State& s) {
    Measure(s, true, false);
}
void BM_ChestStillDrawnStraight(benchmark::State& s) {
    Measure(s, false, false);
}
void BM_ChestAnimatingThroughTarget(benchmark::State& s) {
    Measure(s, true, true);
}
void BM_ChestAnimatingDrawnStraight(benchmark::State& s) {
    Measure(s, false, true);
}

[[maybe_unused]] const int kRegistered = [] {
    using Fn = void (*)(benchmark::State&);
    const std::pair<const char*, Fn> benches[] = {
        {"BM_ChestStillThroughTarget", BM_ChestStillThroughTarget},
        {"BM_ChestStillDrawnStraight", BM_ChestStillDrawnStraight},
        {"BM_ChestAnimatingThroughTarget", BM_ChestAnimatingThroughTarget},
        {"BM_ChestAnimatingDrawnStraight", BM_ChestAnimatingDrawnStraight}};
    for (const auto& [name, fn] : benches)
        benchmark::RegisterBenchmark(name, fn)->Unit(benchmark::kMicrosecond);
    ds::bench::AddRatio("chest_target_still", "BM_ChestStillThroughTarget",
                        "BM_ChestStillDrawnStraight");
    ds::bench::AddRatio("chest_target_animating", "BM_ChestAnimatingThroughTarget",
                        "BM_ChestAnimatingDrawnStraight");
    return 0;
}();

}  // namespace
