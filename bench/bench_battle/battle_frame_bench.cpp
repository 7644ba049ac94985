// A frame of the judging show as the battle scene builds it (1080 x 1920, software renderer): two
// dressed dolls, the audience feed climbing, the part sparkles twinkling (rig animations) and the
// spotlights, stepped and rendered through the camera that frames the judging; against the floor:
// the same sprites with the same tints and destination rects through that camera (rotated ones
// with their angle) and the same flat rectangles, precomputed from the drawn frame and sent
// straight to SDL after the same clear. The floor leaves out the text labels the show also draws
// and draws each nine-sliced panel as one stretched copy, so the ratio is if anything pessimistic
// for us.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "battle/BattleController.h"
#include "battle/BattleScenes.h"
#include "doll/DollContent.h"
#include "doll/DollMakerScene.h"
#include "doll/KZ_CharacterSkinController.h"
#include "platform/core/Engine.h"
#include "platform/device/Device.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "support/BenchRatio.h"
#include "support/BenchScene.h"

namespace {

constexpr int kW = 1080, kH = 1920;
constexpr double kFrame = 1.0 / 60;

struct Show {
    Show() {
        ds::bench::SetScreen(kW, kH);
        engine = std::make_unique<ds::Engine>();
        renderer = ds::Renderer::CreateSoftware(kW, kH);
        std::string err;
        ok = (ds::Sprites::LoadIndexes(&err) && (DollContent::Get() || DollContent::Load(&err)));
        if (!ok) {
            std::fprintf(stderr, "battle_frame: %s\n", err.c_str());
            return;
        }
        RegisterDollMakerScene(engine->scenes());
        RegisterBattleScene(engine->scenes());
        engine->scenes().LoadSceneNow(5);
        Run(0.2);
        battle = BattleController::instance;
        auto* doll = KZ_CharacterSkinController::instance;
        if (!battle || !doll) {
            ok = false;
            return;
        }
        doll->listItemIdSelected() = {3, 4, 2, 5, 1, 2, 4, 6, -1, 1, 2, -1, 1, 3, 5, 0, 2, -1};
        doll->UpdateSkinWithData();
        battle->OnSubmitLookTapped();
        // Into the first judging stage: the opponent is out, the sparkles of the first parts
        // twinkle and the feed climbs. The judging then holds there so every frame is alike.
        Run(7.2);
        battle->StopAllCoroutines();
        Run(0.5);
    }
    ~Show() {
        engine.reset();
        renderer.reset();
    }
    void Run(double seconds) {
        for (double t = 0; t < seconds; t += kFrame) {
            engine->Step(kFrame);
            renderer->Render(/*allowPartial=*/false);
            engine->EndOfFrame();
        }
    }
    std::unique_ptr<ds::Engine> engine;
    std::unique_ptr<ds::Renderer> renderer;
    BattleController* battle = nullptr;
    bool ok = false;
};

void BM_BattleFrame(benchmark::State& state) {
    Show s;
    if (!s.ok) {
        state.SkipWithError("no battle scene");
        return;
    }
    for (auto _ : state) {
        s.engine->Step(kFrame);
        s.renderer->Render(/*allowPartial=*/false);
        s.engine->EndOfFrame();
    }
    state.counters["draws"] = s.renderer->stats().graphics;
}

void BM_BattleSpritesRawSdl(benchmark::State& state) {
    Show s;
    if (!s.ok) {
        state.SkipWithError("no battle scene");
        return;
    }
    std::vector<ds::bench::RawQuad> quads;
    if (ds::View* canvas = s.engine->scenes().FindView("Canvas"))
        ds::bench::CollectQuads(canvas, *s.renderer, quads);
    for (auto _ : state) ds::bench::DrawQuads(s.renderer->sdl(), quads);
    state.counters["draws"] = static_cast<double>(quads.size());
}

[[maybe_unused]] const int kRegistered = [] {
    benchmark::RegisterBenchmark("BM_BattleFrame", BM_BattleFrame)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_BattleSpritesRawSdl", BM_BattleSpritesRawSdl)
        ->Unit(benchmark::kMillisecond);
    ds::bench::AddRatio("battle_frame", "BM_BattleFrame", "BM_BattleSpritesRawSdl");
    return 0;
}();

}  // namespace
