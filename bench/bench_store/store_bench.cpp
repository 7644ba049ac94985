// The store tab at 1080 x 1920 on the software renderer, with its preference store in a temporary
// folder.
//
// store_page_open: the page instantiated from its resource the first time the tab is chosen —
// every section, the four doll pictures, the daily deal drawn and stored, its cells filled, the
// layout built — and its first frame drawn, every label rasterised afresh as on a first opening;
// against the floor: that same first frame put on the screen the plain way — the page's sprites
// and flat rectangles sent straight to SDL after a clear, and each of its labels rasterised with
// SDL_ttf in its first face, made a texture, drawn and freed. The floor builds no views, runs no
// section logic and lays nothing out, so the ratio is what the page's own machinery costs on top
// of drawing it.
#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "doll/DollContent.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/render/Fonts.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/Text.h"
#include "store/KZ_PopupStore.h"
#include "store/KZ_ShopDailyDeal.h"
#include "support/BenchRatio.h"
#include "support/BenchScene.h"

namespace {

constexpr int kW = 1080, kH = 1920;
constexpr double kFrame = 1.0 / 60;
const std::string kPath = "Popups/PopupStore";

struct World {
    World() {
        ds::bench::SetScreen(kW, kH);
        dir = ds::bench::UseTempPrefs("store");
        engine = std::make_unique<ds::Engine>();
        renderer = ds::Renderer::CreateSoftware(kW, kH);
        std::string err;
        ok = renderer && (ds::Sprites::Names("ui/").size() > 0 || ds::Sprites::LoadIndexes(&err)) &&
             ds::Fonts::EnsureInit() && (DollContent::Get() || DollContent::Load(&err));
        if (!ok) {
            std::fprintf(stderr, "store_bench: %s\n", err.c_str());
            return;
        }
        KZ_PopupStore::RegisterPrefab();
        engine->scenes().Register(0, "bench", [this](ds::Scene& s) {
            holder = s.CreateRoot("Canvas");
            holder->AddComponent<ds::Canvas>();
        });
        engine->scenes().LoadSceneNow(0);
        engine->Frame(kFrame);
        ok = holder != nullptr && ds::Resources::HasPrefab(kPath);
    }
    ~World() {
        engine.reset();
        renderer.reset();
        ds::bench::DropTempPrefs(dir);
    }
    // A new day, so the next opening draws and stores its deal; no label rasterised yet.
    void Reset(ds::View*& last) {
        if (last) ds::DestroyImmediate(last);
        last = nullptr;
        ds::PrefsStore::Default().DeleteKey(KZ_ShopDailyDeal::keynameLastDayResetDaily);
        engine->Frame(kFrame);
        renderer->text().Clear();
    }
    // Opens the page and draws its first frame.
    ds::View* Open() {
        ds::View* page = ds::Instantiate(ds::Resources::LoadPrefab(kPath), holder);
        page->SetActive(true);
        engine->Frame(kFrame);  // the sections' first run: the deal, the prices
        ds::LayoutRebuilder::RebuildDirty();
        renderer->Render(/*allowPartial=*/false);
        return page;
    }
    std::filesystem::path dir;
    std::unique_ptr<ds::Engine> engine;
    std::unique_ptr<ds::Renderer> renderer;
    ds::View* holder = nullptr;
    bool ok = false;
};

void BM_StorePageOpen(benchmark::State& state) {
    World w;
    if (!w.ok) {
        state.SkipWithError("no store page");
        return;
    }
    ds::View* last = nullptr;
    for (auto _ : state) {
        state.PauseTiming();
        w.Reset(last);
        state.ResumeTiming();
        last = w.Open();
        benchmark::DoNotOptimize(last);
    }
    state.counters["draws"] = w.renderer->stats().graphics;
}

// One label of the opened page as the plain way draws it: its text, face, pixel size, wrap width
// and colour, and where it goes.
struct Label {
    std::string text;
    TTF_Font* font;
    int wrapPx;
    SDL_Color color;
    SDL_FRect at;
};

void CollectLabels(ds::View* v, const ds::Affine& w2p, float ppu, std::vector<Label>& out) {
    if (!v->activeSelf()) return;
    auto* t = v->GetComponent<ds::Text>();
    if (t && t->enabled() && !t->text().empty()) {
        int px = std::max(1, static_cast<int>(t->fontSize() * ppu + 0.5f));
        ds::Rect r = v->rect();
        ds::Affine m = w2p * v->localToWorld();
        ds::Vec2 tl = m.Apply({r.x, r.yMax()});
        float w = r.w * std::fabs(m.a);
        ds::Color c = t->color();
        if (TTF_Font* f = ds::Fonts::Get(t->fontStyle(), 0, px))
            out.push_back({t->text(),
                           f,
                           t->wrap() ? std::max(1, static_cast<int>(w)) : 0,
                           {c.R8(), c.G8(), c.B8(), c.A8()},
                           {tl.x, tl.y, 0, 0}});
    }
    for (size_t k = 0; k < v->childCount(); ++k) CollectLabels(v->child(k), w2p, ppu, out);
}

void BM_StorePagePlainSdl(benchmark::State& state) {
    World w;
    if (!w.ok) {
        state.SkipWithError("no store page");
        return;
    }
    ds::View* page = nullptr;
    w.Reset(page);
    page = w.Open();
    std::vector<ds::bench::RawQuad> quads;
    ds::bench::CollectQuads(page, *w.renderer, quads);
    const ds::Canvas* canvas = w.holder->GetComponent<ds::Canvas>();
    ds::Affine w2p = w.renderer->CanvasToPixels(*canvas);
    std::vector<Label> labels;
    CollectLabels(page, w2p, std::fabs(w2p.ScaleY()), labels);
    SDL_Renderer* r = w.renderer->sdl();
    for (auto _ : state) {
        ds::bench::DrawQuads(r, quads);
        for (const Label& l : labels) {
            SDL_Surface* s = l.wrapPx > 0 ? TTF_RenderUTF8_Blended_Wrapped(l.font, l.text.c_str(),
                                                                           l.color, l.wrapPx)
                                          : TTF_RenderUTF8_Blended(l.font, l.text.c_str(), l.color);
            if (!s) continue;
            SDL_Texture* tex = SDL_CreateTextureFromSurface(r, s);
            SDL_FRect d{l.at.x, l.at.y, static_cast<float>(s->w), static_cast<float>(s->h)};
            SDL_RenderCopyF(r, tex, nullptr, &d);
            SDL_RenderFlush(r);
            SDL_DestroyTexture(tex);
            SDL_FreeSurface(s);
        }
    }
    state.counters["draws"] = static_cast<double>(quads.size() + labels.size());
    state.counters["labels"] = static_cast<double>(labels.size());
}

BENCHMARK(BM_StorePageOpen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StorePagePlainSdl)->Unit(benchmark::kMillisecond);

[[maybe_unused]] const bool kRatios = [] {
    ds::bench::AddRatio("store_page_open", "BM_StorePageOpen", "BM_StorePagePlainSdl");
    return true;
}();

}  // namespace
