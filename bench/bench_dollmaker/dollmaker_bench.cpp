// The doll maker at 1080 x 1920 on the software renderer, with its preference store in a temporary
// folder and no ads.
//
// first_tab_open: a tab opened for the first time — its page instantiated from the resource with
// every item button, each button reading its lock state, the layout built — against the floor:
// instantiating a template of as many bare image views as the page has views, under the same
// holder, with the same layout pass.
//
// dollmaker_frame: one frame of the screen at rest (engine step with every component's update,
// layout check, render of the whole canvas) against the floor: the same copies and fills (sprite,
// tint, destination, clip) and the same labels, rendered once with SDL_ttf and kept as textures,
// sent straight to SDL after the same clear.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "doll/DollContent.h"
#include "doll/DollMakerScene.h"
#include "doll/KZ_CharacterDecoreController.h"
#include "doll/KZ_CharacterSkinController.h"
#include "platform/core/Engine.h"
#include "platform/device/Device.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutRebuilder.h"
#include "support/BenchRatio.h"
#include "support/BenchScene.h"
#include "support/PlainFrame.h"

namespace {

constexpr int kW = 1080, kH = 1920;
constexpr int kTab = 11;  // the dress page: the most buttons
constexpr double kFrame = 1.0 / 60;

struct World {
    World() {
        ds::bench::SetScreen(kW, kH);
        dir = ds::bench::UseTempPrefs("dollmaker");
        engine = std::make_unique<ds::Engine>();
        renderer = ds::Renderer::CreateSoftware(kW, kH);
        std::string err;
        ok = DollContent::Get() || DollContent::Load(&err);
        if (!ok) {
            std::fprintf(stderr, "dollmaker_bench: %s\n", err.c_str());
            return;
        }
        RegisterDollMakerScene(engine->scenes());
        engine->scenes().LoadSceneNow(2);
        for (int i = 0; i < 30; ++i) Frame();
        doll = KZ_CharacterSkinController::instance;
        tabs = doll ? dynamic_cast<KZ_CharacterDecoreController*>(doll->decoreController.get())
                    : nullptr;
        ok = tabs != nullptr;
    }
    ~World() {
        engine.reset();
        renderer.reset();
        ds::bench::DropTempPrefs(dir);
    }
    void Frame() {
        engine->Step(kFrame);
        renderer->Render(/*allowPartial=*/false);
        engine->EndOfFrame();
    }
    std::filesystem::path dir;
    std::unique_ptr<ds::Engine> engine;
    std::unique_ptr<ds::Renderer> renderer;
    KZ_CharacterSkinController* doll = nullptr;
    KZ_CharacterDecoreController* tabs = nullptr;
    bool ok = false;
};

int CountViews(const ds::View* v) {
    int n = 1;
    for (size_t k = 0; k < v->childCount(); ++k) n += CountViews(v->child(k));
    return n;
}

// Forgets the tab's page so that the next opening builds it again.
void ForgetPage(World& w, int tab) {
    if (ds::View* page = w.tabs->listScrollCache[tab].get()) ds::DestroyImmediate(page);
    w.tabs->listScrollCache[tab] = nullptr;
    w.tabs->OnClear();
}

void BM_FirstTabOpen(benchmark::State& state) {
    World w;
    if (!w.ok) {
        state.SkipWithError("no doll maker");
        return;
    }
    int views = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ForgetPage(w, kTab);
        w.engine->Frame(kFrame);  // starts and deferred work of the last opening settle here
        state.ResumeTiming();
        w.tabs->OnDecoreTabClicked(kTab);
        ds::View* page = w.tabs->listScrollCache[kTab].get();
        ds::LayoutRebuilder::RebuildDirty();
        benchmark::DoNotOptimize(page);
        state.PauseTiming();
        views = page ? CountViews(page) : 0;
        state.ResumeTiming();
    }
    state.counters["views"] = views;
}

void BM_BareImageViews(benchmark::State& state) {
    World w;
    if (!w.ok) {
        state.SkipWithError("no doll maker");
        return;
    }
    // As many views as the page, each a bare image, in one template.
    w.tabs->OnDecoreTabClicked(kTab);
    int views = CountViews(w.tabs->listScrollCache[kTab].get());
    auto tmpl = std::make_unique<ds::View>("Bare");
    tmpl->AddComponent<ds::Image>();
    for (int i = 1; i < views; ++i) tmpl->CreateChild("Image")->AddComponent<ds::Image>();
    ds::View* holder = w.tabs->decoreScrollHolder.get();
    ds::View* last = nullptr;
    for (auto _ : state) {
        state.PauseTiming();
        if (last) ds::DestroyImmediate(last);
        w.engine->Frame(kFrame);
        state.ResumeTiming();
        last = ds::Instantiate(tmpl.get(), holder);
        ds::LayoutRebuilder::RebuildDirty();
        benchmark::DoNotOptimize(last);
    }
    state.counters["views"] = views;
}

void BM_DollMakerFrame(benchmark::State& state) {
    World w;
    if (!w.ok) {
        state.SkipWithError("no doll maker");
        return;
    }
    for (int i = 0; i < 10; ++i) w.Frame();
    for (auto _ : state) w.Frame();
    state.counters["draws"] = w.renderer->stats().graphics;
    state.counters["copies"] = w.renderer->stats().copies;
    state.counters["batches"] = w.renderer->stats().batches;
}

// The floor replays the frame's own copies and fills: the atlas pages as SDL textures, every
// label rendered once with SDL_ttf and kept (what a plain program caches), drawn in order.
void BM_DollMakerSpritesRawSdl(benchmark::State& state) {
    World w;
    if (!w.ok) {
        state.SkipWithError("no doll maker");
        return;
    }
    for (int i = 0; i < 10; ++i) w.Frame();
    std::vector<ds::RenderContext::DrawCall> log;
    w.renderer->LogDraws(&log);
    w.renderer->ForceRedraw();
    w.Frame();
    w.renderer->LogDraws(nullptr);
    ds::bench::PlainFrame frame;
    std::string err;
    SDL_Renderer* r = w.renderer->sdl();
    if (!frame.Capture(log, *w.renderer, &err) || !frame.Load(r, &err)) {
        state.SkipWithError(err.c_str());
        return;
    }
    for (auto _ : state) frame.Draw(r, 255, 246, 236);
    state.counters["draws"] = static_cast<double>(frame.calls());
    state.counters["labels"] = static_cast<double>(frame.labels());
}

[[maybe_unused]] const int kRegistered = [] {
    benchmark::RegisterBenchmark("BM_FirstTabOpen", BM_FirstTabOpen)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_BareImageViews", BM_BareImageViews)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_DollMakerFrame", BM_DollMakerFrame)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_DollMakerSpritesRawSdl", BM_DollMakerSpritesRawSdl)
        ->Unit(benchmark::kMillisecond);
    ds::bench::AddRatio("first_tab_open", "BM_FirstTabOpen", "BM_BareImageViews");
    ds::bench::AddRatio("dollmaker_frame", "BM_DollMakerFrame", "BM_DollMakerSpritesRawSdl");
    return 0;
}();

}  // namespace
