// A frame of the judging show as the battle scene builds it (1080 x 1920, software renderer): two
// dressed dolls, the audience feed climbing, the part sparkles twinkling (rig animations) and the
// spotlights, stepped and rendered; against the floor: the same sprites with the same tints and
// destination rects (rotated ones with their angle) and the same flat rectangles, precomputed from
// the drawn frame and sent straight to SDL after the same clear. The floor leaves out the text
// labels the show also draws (about 40 cached text pictures), so the ratio is if anything
// pessimistic for us.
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

namespace {

constexpr int kW = 1080, kH = 1920;
constexpr double kFrame = 1.0 / 60;

struct Show {
    Show() {
        ds::DeviceProfile p;
        p.name = "bench";
        p.width = kW;
        p.height = kH;
        p.safeArea = {0, 0, kW, kH};
        p.fixedSize = true;
        ds::Screen::SetProfile(p);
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
            renderer->Render();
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
        s.renderer->Render();
        s.engine->EndOfFrame();
    }
    state.counters["draws"] = s.renderer->stats().graphics;
}

struct Quad {
    SDL_Texture* tex;  // null: a flat rectangle of `mod`
    SDL_Rect src;
    SDL_FRect dst;
    SDL_Color mod;
    double angle;
};

void Collect(ds::View* v, ds::Renderer& r, std::vector<Quad>& out) {
    if (!v->activeSelf()) return;
    auto* img = v->GetComponent<ds::Image>();
    if (img && img->enabled() && !img->sprite() && img->color().a > 0 &&
        !v->GetComponent<ds::Mask>()) {
        ds::Rect box = v->WorldRect();
        ds::Color c = img->color();
        out.push_back({nullptr,
                       {},
                       {box.x, kH - box.yMax(), box.w, box.h},
                       {c.R8(), c.G8(), c.B8(), c.A8()},
                       0});
    } else if (img && img->enabled() && img->sprite() && img->sprite()->texture &&
               img->color().a > 0) {
        const ds::Sprite& sp = *img->sprite();
        ds::Affine m = v->localToWorld();
        ds::Rect local = v->rect();
        float sx = local.w / sp.size.x, sy = local.h / sp.size.y;
        ds::Vec2 centre = m.Apply({local.x + (sp.trim.x + sp.trim.w / 2) * sx,
                                   local.y + (sp.trim.y + sp.trim.h / 2) * sy});
        float w = sp.trim.w * sx * m.ScaleX(), h = sp.trim.h * sy * m.ScaleY();
        ds::Color c = img->color();
        out.push_back({sp.texture->Get(r.sdl(), r.serial()),
                       {static_cast<int>(sp.rectPx.x), static_cast<int>(sp.rectPx.y),
                        static_cast<int>(sp.rectPx.w), static_cast<int>(sp.rectPx.h)},
                       {centre.x - w / 2, kH - centre.y - h / 2, w, h},
                       {c.R8(), c.G8(), c.B8(), c.A8()},
                       -m.RotationDegrees()});
    }
    for (size_t k = 0; k < v->childCount(); ++k) Collect(v->child(k), r, out);
}

void BM_BattleSpritesRawSdl(benchmark::State& state) {
    Show s;
    if (!s.ok) {
        state.SkipWithError("no battle scene");
        return;
    }
    std::vector<Quad> quads;
    if (ds::View* canvas = s.engine->scenes().FindView("Canvas"))
        Collect(canvas, *s.renderer, quads);
    SDL_Renderer* r = s.renderer->sdl();
    for (auto _ : state) {
        SDL_SetRenderDrawColor(r, 255, 246, 236, 255);
        SDL_RenderClear(r);
        for (const Quad& q : quads) {
            if (!q.tex) {
                SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
                SDL_SetRenderDrawColor(r, q.mod.r, q.mod.g, q.mod.b, q.mod.a);
                SDL_RenderFillRectF(r, &q.dst);
                continue;
            }
            SDL_SetTextureColorMod(q.tex, q.mod.r, q.mod.g, q.mod.b);
            SDL_SetTextureAlphaMod(q.tex, q.mod.a);
            if (std::fabs(q.angle) < 0.01) {
                SDL_RenderCopyF(r, q.tex, &q.src, &q.dst);
            } else {
                SDL_RenderCopyExF(r, q.tex, &q.src, &q.dst, q.angle, nullptr, SDL_FLIP_NONE);
            }
        }
        SDL_RenderFlush(r);
    }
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
