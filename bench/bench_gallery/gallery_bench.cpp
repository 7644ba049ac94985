// The gallery of 100 saved pictures, each of 10 stickers and bubbles and 2 dolls, at 1080 x 1920
// on the software renderer. gallery_open_100 opens the shared gallery (a fresh popup each time:
// the template instantiated, the cells made and the pictures near the list's viewport drawn from
// their records) and renders its first full frame, against the floor: the sprites that frame
// shows on screen (the visible cells' frames, their backgrounds laid out as tiles, their items and
// dolls, the popup's own pictures) with their tints, rotations and mirroring, cut by the same
// masks, collected once and sent straight to SDL after the same clear (texts are drawn by ours
// only). The opening fails when a cell on screen is left without its picture.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/hub/KZ_UserDataManager.h"
#include "doll/DollContent.h"
#include "platform/core/Engine.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "studio/KZ_ImageDecoreConfigScriptable.h"
#include "studio/KZ_PhotoPreviewButton.h"
#include "studio/KZ_PopupDecore.h"
#include "support/BenchRatio.h"
#include "support/BenchScene.h"
#include "support/BenchStudio.h"
#include "ui/home/HomeScene.h"
#include "ui/popup/KZ_MainPopupController.h"
#include "ui/popup/KZ_PopupCache.h"

namespace {

constexpr int kW = 1080, kH = 1920;
constexpr int kPictures = 100, kItems = 10, kDolls = 2;

ImageDecoreData MakePicture(const KZ_ImageDecoreConfigScriptable& config, int id) {
    ImageDecoreData pic;
    pic.imageId = id;
    pic.idBackground = id % static_cast<int>(config.backgrounds.size());
    for (int i = 0; i < kItems + kDolls; ++i)
        pic.listImageDecoreItems.push_back(
            ds::bench::PosedItem(config, id * 13 + i, i >= kItems ? (id + i) % 6 : -1));
    return pic;
}

struct World {
    World() {
        ds::bench::SetScreen(kW, kH);
        dir = ds::bench::UseTempPrefs("gallery");
        engine = std::make_unique<ds::Engine>();
        renderer = ds::Renderer::CreateSoftware(kW, kH);
        ok = ds::bench::LoadStudioContent("gallery_bench");
        if (!ok) return;
        RegisterHomeScene(engine->scenes());  // the gallery's templates
        m = ds::bench::StartManager(*engine, 6);
        const KZ_ImageDecoreConfigScriptable& config = *KZ_ImageDecoreConfigScriptable::Get();
        for (int i = 0; i < kPictures; ++i)
            m->userDecoreData().listImageDatas.push_back(MakePicture(config, i));
        popups = KZ_MainPopupController::Build(m->view());
        m->mainPopupController = popups;
        Open();
        renderer->Render(/*allowPartial=*/false);  // uploads the pages before timing
    }
    ~World() {
        engine.reset();
        renderer.reset();
        ds::bench::DropTempPrefs(dir);
    }
    // Opens the gallery and runs its show to the end: the cells are made when it settles.
    KZ_PopupDecore* Open() {
        popups->ShowGallery(false);
        for (int i = 0; i < 4; ++i) engine->Frame(0.5);
        return popups->popupCacheGallery->GetOriginComponent<KZ_PopupDecore>();
    }
    // Closes it and drops the popup, so the next opening starts from the template.
    void Drop() {
        KZ_PopupCache* cache = popups->popupCacheGallery.get();
        if (ds::View* v = cache->objCache.get()) ds::DestroyImmediate(v);
        cache->view()->SetActive(false);
        engine->Frame(1.0 / 60);
    }
    std::unique_ptr<ds::Engine> engine;
    std::unique_ptr<ds::Renderer> renderer;
    KZ_UserDataManager* m = nullptr;
    KZ_MainPopupController* popups = nullptr;
    std::filesystem::path dir;
    bool ok = false;
};

// A quad of the floor with the clip it is drawn under (the masks above it, a tiled picture's box).
struct ClippedQuad {
    ds::bench::RawQuad quad;
    SDL_Rect clip;
};

SDL_Rect ScreenRect(ds::View* v) {
    ds::Rect r = v->rect();
    ds::Affine m = v->localToWorld();
    ds::Vec2 a = m.Apply({r.x, r.y}), b = m.Apply({r.xMax(), r.yMax()});
    float x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x);
    float y0 = kH - std::max(a.y, b.y), y1 = kH - std::min(a.y, b.y);
    return {static_cast<int>(std::lround(x0)), static_cast<int>(std::lround(y0)),
            static_cast<int>(std::lround(x1 - x0)), static_cast<int>(std::lround(y1 - y0))};
}

bool Overlaps(const SDL_FRect& d, const SDL_Rect& c) {
    return d.x < c.x + c.w && d.y < c.y + c.h && d.x + d.w > c.x && d.y + d.h > c.y;
}

// What the gallery shows on screen, as plain SDL copies: every sprite under `v` that lands
// inside the masks above it, a tiled background laid out as its tiles.
void CollectShown(ds::View* v, ds::Renderer& r, SDL_Rect clip, std::vector<ClippedQuad>& out) {
    if (!v->activeSelf()) return;
    if (v->GetComponent<ds::Mask>()) {
        SDL_Rect own = ScreenRect(v), both;
        if (!SDL_IntersectRect(&clip, &own, &both)) return;
        clip = both;
    }
    auto* img = v->GetComponent<ds::Image>();
    if (img && img->enabled() && img->sprite() && img->sprite()->texture) {
        const ds::Sprite& sp = *img->sprite();
        if (img->type() == ds::Image::Type::Tiled) {
            // Tiles from the box's top-left corner, cut by the box (the cells are not turned).
            SDL_Rect box = ScreenRect(v), cut;
            float k = img->pixelsPerUnitMultiplier() > 0 ? img->pixelsPerUnitMultiplier() : 1;
            ds::Vec2 o = v->localToWorld().Apply({0, 0}), ux = v->localToWorld().Apply({1, 0}),
                     uy = v->localToWorld().Apply({0, 1});
            float sx = (ux - o).Length(), sy = (uy - o).Length();
            float tileW = sp.size.x / k * sx, tileH = sp.size.y / k * sy;
            if (SDL_IntersectRect(&clip, &box, &cut) && tileW > 0 && tileH > 0) {
                ds::Color col = img->color();
                SDL_Texture* tex = sp.texture->Get(r.sdl(), r.serial());
                float tx = sp.trim.x / sp.size.x * tileW, ty = sp.trim.y / sp.size.y * tileH;
                float trw = sp.trim.w / sp.size.x * tileW, trh = sp.trim.h / sp.size.y * tileH;
                for (float y = box.y; y < box.y + box.h; y += tileH)
                    for (float x = box.x; x < box.x + box.w; x += tileW) {
                        // The picture's bottom-left is the tiles' origin; trim measured from it.
                        SDL_FRect d{x + tx, y + tileH - ty - trh, trw, trh};
                        if (!Overlaps(d, cut)) continue;
                        out.push_back(
                            {{tex,
                              {static_cast<int>(sp.rectPx.x), static_cast<int>(sp.rectPx.y),
                               static_cast<int>(sp.rectPx.w), static_cast<int>(sp.rectPx.h)},
                              d,
                              0,
                              SDL_FLIP_NONE,
                              {col.R8(), col.G8(), col.B8(), col.A8()}},
                             cut});
                    }
            }
        } else {
            std::vector<ds::bench::RawQuad> one;
            ds::bench::CollectQuadOf(v, r, kH, one);
            for (const ds::bench::RawQuad& q : one)
                if (Overlaps(q.dst, clip)) out.push_back({q, clip});
        }
    }
    for (size_t k = 0; k < v->childCount(); ++k) CollectShown(v->child(k), r, clip, out);
}

void DrawShown(SDL_Renderer* r, const std::vector<ClippedQuad>& quads) {
    SDL_RenderSetClipRect(r, nullptr);
    SDL_SetRenderDrawColor(r, 255, 246, 236, 255);
    SDL_RenderClear(r);
    SDL_Rect current{-1, -1, -1, -1};
    for (const ClippedQuad& c : quads) {
        if (!SDL_RectEquals(&current, &c.clip)) {
            SDL_RenderSetClipRect(r, &c.clip);
            current = c.clip;
        }
        ds::bench::DrawQuad(r, c.quad);
    }
    SDL_RenderSetClipRect(r, nullptr);
    SDL_RenderFlush(r);
}

void BM_GalleryOpen100(benchmark::State& state) {
    World w;
    if (!w.ok) {
        state.SkipWithError("no studio content");
        return;
    }
    int drawn = 0, visible = 0, missing = 0;
    for (auto _ : state) {
        state.PauseTiming();
        w.Drop();
        state.ResumeTiming();
        KZ_PopupDecore* g = w.Open();
        w.renderer->Render(/*allowPartial=*/false);
        state.PauseTiming();
        // Every cell in the list's viewport on screen must show its picture in this frame.
        drawn = visible = missing = 0;
        ds::View* holder = g->listPhotoPreviewHolder.get();
        SDL_Rect screen{0, 0, kW, kH}, port = ScreenRect(holder->parent()), shown;
        SDL_IntersectRect(&screen, &port, &shown);
        for (const auto& c : holder->children()) {
            auto* cell = c->GetComponent<KZ_PhotoPreviewButton>();
            if (!cell) continue;
            SDL_Rect own = ScreenRect(c.get()), in;
            bool onScreen = SDL_IntersectRect(&own, &shown, &in);
            drawn += cell->isBuilt();
            visible += onScreen;
            missing += onScreen && !cell->isBuilt();
        }
        state.ResumeTiming();
    }
    if (missing > 0 || drawn == 0) state.SkipWithError("visible gallery cells left blank");
    state.counters["draws"] = w.renderer->stats().graphics;
    state.counters["cells_drawn"] = drawn;
    state.counters["cells_visible"] = visible;
}

void BM_GallerySpritesRawSdl(benchmark::State& state) {
    World w;
    if (!w.ok) {
        state.SkipWithError("no studio content");
        return;
    }
    std::vector<ClippedQuad> quads;
    CollectShown(w.popups->popupCacheGallery->view(), *w.renderer, SDL_Rect{0, 0, kW, kH}, quads);
    for (auto _ : state) DrawShown(w.renderer->sdl(), quads);
    state.counters["draws"] = static_cast<double>(quads.size());
}

[[maybe_unused]] const int kRegistered = [] {
    benchmark::RegisterBenchmark("BM_GalleryOpen100", BM_GalleryOpen100)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_GallerySpritesRawSdl", BM_GallerySpritesRawSdl)
        ->Unit(benchmark::kMillisecond);
    ds::bench::AddRatio("gallery_open_100", "BM_GalleryOpen100", "BM_GallerySpritesRawSdl");
    return 0;
}();

}  // namespace
