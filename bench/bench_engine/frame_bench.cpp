// Whole frames of N image views (a small sprite from the "ui" atlas, flat rects without one) at
// 1080 × 1920 on the software renderer — engine step, layouts, the renderer's tree walk and
// drawing — against the floor: the same quads, precomputed, sent straight to SDL after the same
// clear with the call the renderer itself uses for them on a software target (SDL_RenderCopyF
// per sprite, SDL_RenderFillRectF per flat rect), so the ratio is our overhead alone.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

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
constexpr float kSize = 40;    // canvas units, one pixel each at this screen width
constexpr int kPerGroup = 16;  // views sit in groups, as they do in real screens

// Where view i goes (bottom-left corner, canvas units): scattered over the screen, overlapping.
void Place(int i, float* x, float* y) {
    *x = static_cast<float>((i * 37) % static_cast<int>(kW - kSize));
    *y = static_cast<float>((i * 53 + (i / 29) * 11) % static_cast<int>(kH - kSize));
}

const ds::Sprite* SmallSprite() {
    static const ds::Sprite* s = [] {
        std::string err;
        if (!ds::Sprites::LoadIndexes(&err)) {
            std::fprintf(stderr, "frame_bench: no atlases (%s); drawing flat rects\n", err.c_str());
            return static_cast<const ds::Sprite*>(nullptr);
        }
        auto names = ds::Sprites::Names("ui/");
        return names.empty() ? static_cast<const ds::Sprite*>(nullptr)
                             : ds::Sprites::Get(names.front());
    }();
    return s;
}

// Screen, engine, renderer and a scene of n image views under one canvas.
struct World {
    explicit World(int n) {
        ds::bench::SetScreen(kW, kH);
        engine = std::make_unique<ds::Engine>();
        renderer = ds::Renderer::CreateSoftware(kW, kH);
        sprite = SmallSprite();
        engine->scenes().Register(0, "bench", [this, n](ds::Scene& s) {
            ds::View* root = s.CreateRoot("Canvas");
            root->AddComponent<ds::Canvas>();
            ds::View* group = nullptr;
            for (int i = 0; i < n; ++i) {
                if (i % kPerGroup == 0) {
                    group = root->CreateChild("Group");
                    group->StretchToParent();
                }
                ds::View* v = group->CreateChild("Item");
                float x, y;
                Place(i, &x, &y);
                v->Place({0, 0}, {x, y}, {kSize, kSize});
                v->SetPivot({0, 0});
                auto* im = v->AddComponent<ds::Image>();
                if (sprite) im->SetSprite(sprite);
            }
        });
        engine->scenes().LoadSceneNow(0);
    }
    ~World() {
        engine.reset();
        renderer.reset();
    }
    std::unique_ptr<ds::Engine> engine;
    std::unique_ptr<ds::Renderer> renderer;
    const ds::Sprite* sprite = nullptr;
};

void BM_Frame(benchmark::State& state) {
    World w(static_cast<int>(state.range(0)));
    w.engine->Frame(1.0 / 60);
    w.renderer->Render(/*allowPartial=*/false);  // uploads the page before timing
    for (auto _ : state) {
        w.engine->Step(1.0 / 60);
        w.renderer->Render(/*allowPartial=*/false);
        w.engine->EndOfFrame();
    }
    state.counters["copies"] = w.renderer->stats().copies;
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_RawSdl(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    World w(0);
    SDL_Renderer* r = w.renderer->sdl();
    SDL_Texture* tex = nullptr;
    SDL_Rect src{0, 0, 1, 1};
    if (w.sprite) {
        tex = w.sprite->texture->Get(r, w.renderer->serial());
        const ds::Rect& p = w.sprite->rectPx;
        src = {static_cast<int>(p.x), static_cast<int>(p.y), static_cast<int>(p.w),
               static_cast<int>(p.h)};
    }
    std::vector<SDL_FRect> quads(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        float x, y;
        Place(i, &x, &y);
        quads[static_cast<size_t>(i)] = {x, kH - (y + kSize), kSize, kSize};
    }
    for (auto _ : state) {
        SDL_SetRenderDrawColor(r, 255, 246, 236, 255);
        SDL_RenderClear(r);
        for (const SDL_FRect& q : quads) {
            if (tex) {
                SDL_SetTextureColorMod(tex, 255, 255, 255);
                SDL_SetTextureAlphaMod(tex, 255);
                SDL_RenderCopyF(r, tex, &src, &q);
            } else {
                SDL_SetRenderDrawColor(r, 255, 255, 255, 255);
                SDL_RenderFillRectF(r, &q);
            }
        }
        SDL_RenderFlush(r);
    }
    state.SetItemsProcessed(state.iterations() * n);
}

BENCHMARK(BM_Frame)->Arg(500)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawSdl)->Arg(500)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond);

[[maybe_unused]] const bool kRatios = [] {
    ds::bench::AddRatio("frame_500", "BM_Frame/500", "BM_RawSdl/500");
    ds::bench::AddRatio("frame_2000", "BM_Frame/2000", "BM_RawSdl/2000");
    ds::bench::AddRatio("frame_8000", "BM_Frame/8000", "BM_RawSdl/8000");
    return true;
}();

}  // namespace
