// A dressed doll (17 layers, an arm with its sleeve, a hand item) fully redrawn from its record
// (UpdateSkinWithData: layers, arm and hand views made and destroyed) and rendered at 1080 x 1920
// on the software renderer, against the floor: the same sprites with the same tints and the same
// destination rects, precomputed from the drawn doll, sent straight to SDL after the same clear.
// A third benchmark measures what the doll atlas costs at start-up: reading the indexes and the
// content, then decoding and uploading its pages, with the resident memory as counters.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "doll/DollContent.h"
#include "doll/DollPrefabs.h"
#include "doll/KZ_CharacterImage.h"
#include "platform/core/Engine.h"
#include "platform/device/Device.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "support/BenchRatio.h"
#include "support/BenchScene.h"

namespace {

constexpr int kW = 1080, kH = 1920;
constexpr float kDollScale = 0.9f;

// Every category worn; the raincoat takes the dress off and brings a sleeve and an umbrella.
KZ_ItemArray FullLook() {
    return {3, 4, 2, 5, 1, 2, 4, 6, 4, 1, 2, 3, 1, 3, 5, 0, 2, 0};
}

bool LoadContent() {
    std::string err;
    if (DollContent::Get() || DollContent::Load(&err)) return true;
    std::fprintf(stderr, "doll_bench: %s\n", err.c_str());
    return false;
}

struct World {
    World() {
        ds::bench::SetScreen(kW, kH);
        engine = std::make_unique<ds::Engine>();
        renderer = ds::Renderer::CreateSoftware(kW, kH);
        ok = LoadContent();
        engine->scenes().Register(0, "bench", [this](ds::Scene& s) {
            canvas = s.CreateRoot("Canvas");
            canvas->AddComponent<ds::Canvas>();
            if (!ok) return;
            doll = DollPrefabs::BuildCharacterImage(canvas, *DollContent::Get());
            doll->view()->SetLocalScale(kDollScale);
        });
        engine->scenes().LoadSceneNow(0);
    }
    ~World() {
        engine.reset();
        renderer.reset();
    }
    void Redraw() {
        KZ_ItemArray items = FullLook();
        doll->UpdateSkinWithData(items, ds::Color::Hex(0xFFB3D1));
    }
    std::unique_ptr<ds::Engine> engine;
    std::unique_ptr<ds::Renderer> renderer;
    ds::View* canvas = nullptr;
    KZ_CharacterImage* doll = nullptr;
    bool ok = false;
};

void BM_DollRedraw(benchmark::State& state) {
    World w;
    if (!w.ok) {
        state.SkipWithError("no doll content");
        return;
    }
    w.Redraw();
    w.engine->Frame(1.0 / 60);
    w.renderer->Render(/*allowPartial=*/false);  // uploads the pages before timing
    for (auto _ : state) {
        w.engine->Step(1.0 / 60);
        w.Redraw();
        w.renderer->Render(/*allowPartial=*/false);
        w.engine->EndOfFrame();
    }
    state.counters["draws"] = w.renderer->stats().graphics;
}

struct Quad {
    SDL_Texture* tex;
    SDL_Rect src;
    SDL_FRect dst;
    SDL_Color mod;
};

// The quads the doll draws, in drawing order, as SDL would take them.
void Collect(ds::View* v, ds::Renderer& r, std::vector<Quad>& out) {
    if (!v->activeSelf()) return;
    auto* img = v->GetComponent<ds::Image>();
    if (img && img->enabled() && img->sprite() && img->sprite()->texture) {
        const ds::Sprite& sp = *img->sprite();
        ds::Rect box = v->WorldRect();
        float sx = box.w / sp.size.x, sy = box.h / sp.size.y;
        ds::Rect t{box.x + sp.trim.x * sx, box.y + sp.trim.y * sy, sp.trim.w * sx, sp.trim.h * sy};
        ds::Color c = img->color();
        out.push_back({sp.texture->Get(r.sdl(), r.serial()),
                       {static_cast<int>(sp.rectPx.x), static_cast<int>(sp.rectPx.y),
                        static_cast<int>(sp.rectPx.w), static_cast<int>(sp.rectPx.h)},
                       {t.x, kH - (t.y + t.h), t.w, t.h},
                       {c.R8(), c.G8(), c.B8(), c.A8()}});
    }
    for (size_t k = 0; k < v->childCount(); ++k) Collect(v->child(k), r, out);
}

void BM_DollSpritesRawSdl(benchmark::State& state) {
    World w;
    if (!w.ok) {
        state.SkipWithError("no doll content");
        return;
    }
    w.Redraw();
    w.engine->Frame(1.0 / 60);
    std::vector<Quad> quads;
    Collect(w.doll->view(), *w.renderer, quads);
    SDL_Renderer* r = w.renderer->sdl();
    for (auto _ : state) {
        SDL_SetRenderDrawColor(r, 255, 246, 236, 255);
        SDL_RenderClear(r);
        for (const Quad& q : quads) {
            SDL_SetTextureColorMod(q.tex, q.mod.r, q.mod.g, q.mod.b);
            SDL_SetTextureAlphaMod(q.tex, q.mod.a);
            SDL_RenderCopyF(r, q.tex, &q.src, &q.dst);
        }
        SDL_RenderFlush(r);
    }
    state.counters["draws"] = static_cast<double>(quads.size());
}

// From nothing to every doll page resident: indexes, content, and each page decoded and
// uploaded once. The default doll alone touches only some of the pages; both are reported.
void BM_DollAtlasStartup(benchmark::State& state) {
    double defaultMiB = 0, allMiB = 0;
    for (auto _ : state) {
        ds::Sprites::Reset();
        DollContent::Set(nullptr);
        std::string err;
        if (!ds::Sprites::LoadIndexes(&err) || !DollContent::Load(&err)) {
            state.SkipWithError(err.c_str());
            return;
        }
        {
            World w;
            KZ_ItemArray items = KZ_DefaultItemIds();
            w.doll->UpdateSkinWithData(items);
            w.engine->Frame(1.0 / 60);
            w.renderer->Render(/*allowPartial=*/false);
            defaultMiB = static_cast<double>(ds::Sprites::LoadedBytes()) / (1 << 20);
            std::set<ds::Texture*> pages;
            for (const std::string& name : ds::Sprites::Names("doll/"))
                if (const ds::Sprite* s = ds::Sprites::Get(name)) pages.insert(s->texture.get());
            for (ds::Texture* t : pages) t->Get(w.renderer->sdl(), w.renderer->serial());
            allMiB = static_cast<double>(ds::Sprites::LoadedBytes()) / (1 << 20);
        }
    }
    state.counters["default_doll_MiB"] = defaultMiB;
    state.counters["doll_atlas_MiB"] = allMiB;
    std::printf("DOLL_ATLAS default doll %.1f MiB resident, all doll pages %.1f MiB\n", defaultMiB,
                allMiB);
}

[[maybe_unused]] const int kRegistered = [] {
    benchmark::RegisterBenchmark("BM_DollRedraw", BM_DollRedraw)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_DollSpritesRawSdl", BM_DollSpritesRawSdl)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_DollAtlasStartup", BM_DollAtlasStartup)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
    ds::bench::AddRatio("doll_redraw", "BM_DollRedraw", "BM_DollSpritesRawSdl");
    return 0;
}();

}  // namespace
