// The doll maker at 1080 x 1920 on the software renderer, with its preference store in a temporary
// folder and no ads.
//
// first_tab_open: a tab opened for the first time — its page instantiated from the resource with
// every item button, each button reading its lock state, the layout built — against the floor:
// instantiating a template of as many bare image views as the page has views, under the same
// holder, with the same layout pass.
//
// dollmaker_frame: one frame of the screen at rest (engine step with every component's update,
// layout check, render of the whole canvas) against the floor: the same quads (sprite, tint,
// destination), collected from the drawn screen, sent straight to SDL after the same clear.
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

namespace {

constexpr int kW = 1080, kH = 1920;
constexpr int kTab = 11;  // the dress page: the most buttons
constexpr double kFrame = 1.0 / 60;

struct World {
    World() {
        ds::DeviceProfile p;
        p.name = "bench";
        p.width = kW;
        p.height = kH;
        p.safeArea = {0, 0, kW, kH};
        p.fixedSize = true;
        ds::Screen::SetProfile(p);
        dir = std::filesystem::temp_directory_path() /
              ("ds-bench-dollmaker-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        ds::PrefsStore::SetDefault(std::make_unique<ds::PrefsStore>(dir / "prefs.sqlite"));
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
        ds::PrefsStore::ResetDefault();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    void Frame() {
        engine->Step(kFrame);
        renderer->Render();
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
}

struct Quad {
    SDL_Texture* tex;
    SDL_Rect src;
    SDL_FRect dst;
    SDL_Color mod;
};

// The quads of every image of the screen, in drawing order: the trimmed picture in its rect,
// clipped to the masks above it (what the renderer draws of it at the least; a sliced panel
// counts as one quad).
void Collect(ds::View* v, ds::Renderer& r, ds::Rect clip, std::vector<Quad>& out) {
    if (!v->activeSelf()) return;
    if (v->GetComponent<ds::Mask>()) {
        ds::Rect m = v->WorldRect();
        float x0 = std::max(clip.x, m.x), y0 = std::max(clip.y, m.y);
        float x1 = std::min(clip.xMax(), m.xMax()), y1 = std::min(clip.yMax(), m.yMax());
        clip = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    auto* img = v->GetComponent<ds::Image>();
    if (img && img->enabled() && img->sprite() && img->sprite()->texture && img->color().a > 0) {
        const ds::Sprite& sp = *img->sprite();
        ds::Rect box = v->WorldRect();
        if (img->preserveAspect() && sp.size.x > 0 && sp.size.y > 0) {
            float k = std::min(box.w / sp.size.x, box.h / sp.size.y);
            ds::Vec2 c = box.center();
            box = {c.x - sp.size.x * k / 2, c.y - sp.size.y * k / 2, sp.size.x * k, sp.size.y * k};
        }
        bool sliced = img->type() == ds::Image::Type::Sliced;
        float sx = box.w / sp.size.x, sy = box.h / sp.size.y;
        ds::Rect t = sliced ? box
                            : ds::Rect{box.x + sp.trim.x * sx, box.y + sp.trim.y * sy,
                                       sp.trim.w * sx, sp.trim.h * sy};
        float x0 = std::max(clip.x, t.x), y0 = std::max(clip.y, t.y);
        float x1 = std::min(clip.xMax(), t.xMax()), y1 = std::min(clip.yMax(), t.yMax());
        if (x1 > x0 && y1 > y0 && t.w > 0 && t.h > 0) {
            // The source shrinks with the destination (texture rows run down).
            ds::Rect px = sp.rectPx;
            float fx = px.w / t.w, fy = px.h / t.h;
            SDL_Rect src{static_cast<int>(px.x + (x0 - t.x) * fx),
                         static_cast<int>(px.y + (t.yMax() - y1) * fy),
                         std::max(1, static_cast<int>((x1 - x0) * fx)),
                         std::max(1, static_cast<int>((y1 - y0) * fy))};
            ds::Color c = img->color();
            out.push_back({sp.texture->Get(r.sdl(), r.serial()),
                           src,
                           {x0, kH - y1, x1 - x0, y1 - y0},
                           {c.R8(), c.G8(), c.B8(), c.A8()}});
        }
    }
    for (size_t k = 0; k < v->childCount(); ++k) Collect(v->child(k), r, clip, out);
}

void BM_DollMakerSpritesRawSdl(benchmark::State& state) {
    World w;
    if (!w.ok) {
        state.SkipWithError("no doll maker");
        return;
    }
    for (int i = 0; i < 10; ++i) w.Frame();
    std::vector<Quad> quads;
    for (const auto& root : w.engine->scenes().GetActiveScene()->roots())
        Collect(root.get(), *w.renderer, ds::Rect{0, 0, kW, kH}, quads);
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
