// A studio picture of 50 stickers and bubbles and 10 dolls on a stretched background, at
// 1080 x 1920 on the software renderer, with the studio's controls hidden (as when the picture is
// captured). studio_frame_60 renders one frame of it against the floor: the same sprites with the
// same tints, rotations and mirroring, precomputed from the drawn picture and sent straight to
// SDL after the same clear (the bubbles' text is drawn by ours only). studio_load_60 loads the
// picture from its record into the studio and renders the first frame, against building the
// same views by hand (images at their pose, dolls drawn from their records) and rendering them.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/hub/KZ_UserDataManager.h"
#include "doll/DollContent.h"
#include "doll/DollPrefabs.h"
#include "doll/KZ_CharacterImage.h"
#include "platform/core/Engine.h"
#include "platform/device/Device.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "studio/KZ_ImageDecoreConfigScriptable.h"
#include "studio/KZ_ImageDecoreManager.h"
#include "studio/StudioEntry.h"
#include "studio/StudioViews.h"
#include "support/BenchRatio.h"
#include "support/BenchScene.h"
#include "support/BenchStudio.h"
#include "ui/home/HomeScene.h"

namespace {

constexpr int kW = 1080, kH = 1920;
// Together these make the 60 in the ratio names.
constexpr int kStickers = 50, kDolls = 10;

// Looks the background up by its base name, so its place in the config may change. If no entry
// matches, idBackground keeps its default.
ImageDecoreData MakePicture(const KZ_ImageDecoreConfigScriptable& config) {
    ImageDecoreData pic;
    pic.imageId = 0;
    for (size_t i = 0; i < config.backgrounds.size(); ++i)
        if (KZ_ImageDecoreConfigScriptable::BaseName(config.backgrounds[i].sprite) == "bg33")
            pic.idBackground = static_cast<int>(i);
    // Every sixth item is a doll: i = 5 gives doll 0, i = 11 doll 1, and i = 59 doll 9, exactly
    // ten in 60. The 6 therefore depends on kStickers and kDolls; the other items pass -1.
    for (int i = 0; i < kStickers + kDolls; ++i)
        pic.listImageDecoreItems.push_back(
            ds::bench::PosedItem(config, i, i % 6 == 5 ? i / 6 : -1));
    return pic;
}

// The studio scene, opened and drawn once, that each benchmark here builds for itself. When ok is
// false the constructor stopped early and studio is still null, so callers check ok first.
struct World {
    World() {
        ds::bench::SetScreen(kW, kH);
        dir = ds::bench::UseTempPrefs("studio");
        engine = std::make_unique<ds::Engine>();
        renderer = ds::Renderer::CreateSoftware(kW, kH);
        ok = ds::bench::LoadStudioContent("studio_bench");
        if (!ok) return;
        KZ_UserDataManager* m = ds::bench::StartManager(*engine, kDolls);
        picture = MakePicture(*KZ_ImageDecoreConfigScriptable::Get());
        // The picture becomes the only stored one before the scene loads. The benchmarks keep
        // their own copy in picture to build from by hand.
        m->userDecoreData().listImageDatas = {picture};
        RegisterHomeScene(engine->scenes());
        // Has to come before LoadSceneNow, as the request applies to the next load.
        StudioEntry::RequestOnNextLoad();
        engine->Frame(1.0 / 60);
        engine->scenes().LoadSceneNow(3);
        engine->Frame(1.0 / 60);
        // Read only once the scene has loaded and run a frame; the next line already dereferences
        // it.
        studio = KZ_ImageDecoreManager::instance;
        studio->objMainUIHolder->SetActive(false);
        engine->Frame(1.0 / 60);
        renderer->Render(/*allowPartial=*/false);  // uploads the pages before timing
    }
    // The order is spelled out because members would otherwise go in reverse order of declaration,
    // the renderer before the engine. The temporary folder goes last, once both are gone.
    ~World() {
        engine.reset();
        renderer.reset();
        ds::bench::DropTempPrefs(dir);
    }
    // Called with timing paused by both load benchmarks, so that removing the previous picture is
    // not counted.
    void ClearItems() {
        studio->OnClearAll();
        engine->Frame(1.0 / 60);
    }
    std::unique_ptr<ds::Engine> engine;
    std::unique_ptr<ds::Renderer> renderer;
    KZ_ImageDecoreManager* studio = nullptr;
    ImageDecoreData picture;
    std::filesystem::path dir;
    bool ok = false;
};

void BM_StudioFrame(benchmark::State& state) {
    World w;
    if (!w.ok) {
        state.SkipWithError("no studio content");
        return;
    }
    for (auto _ : state) {
        // The frame is taken in parts so that the render falls between the step and the end of the
        // frame. Marking the views dirty and refusing a partial render makes every iteration draw
        // the whole picture, though nothing in it has changed.
        w.engine->Step(1.0 / 60);
        ds::View::MarkDirty();
        w.renderer->Render(/*allowPartial=*/false);
        w.engine->EndOfFrame();
    }
    state.counters["draws"] = w.renderer->stats().graphics;
    state.counters["items"] = static_cast<double>(w.studio->PlacedItems().size());
}

void BM_StudioSpritesRawSdl(benchmark::State& state) {
    World w;
    if (!w.ok) {
        state.SkipWithError("no studio content");
        return;
    }
    // Quads are collected once, untimed, the background ahead of the items so that it lies beneath
    // them. The loop measures nothing but drawing.
    std::vector<ds::bench::RawQuad> quads;
    ds::bench::CollectQuads(w.studio->backgroundImage->view(), *w.renderer, quads);
    ds::bench::CollectQuads(w.studio->decoreView.get(), *w.renderer, quads);
    for (auto _ : state) ds::bench::DrawQuads(w.renderer->sdl(), quads);
    state.counters["draws"] = static_cast<double>(quads.size());
}

void BM_StudioLoad(benchmark::State& state) {
    World w;
    if (!w.ok) {
        state.SkipWithError("no studio content");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        w.ClearItems();
        state.ResumeTiming();
        // Timed from here: reading the record into views, their first frame and the full render.
        // The floor times the same last two steps after BuildByHand.
        w.studio->LoadDecoreFromData();
        w.engine->Frame(1.0 / 60);
        w.renderer->Render(/*allowPartial=*/false);
    }
    state.counters["items"] = static_cast<double>(w.studio->PlacedItems().size());
}

// The same views made the plain way: no checks, no item components, no panels or text fields.
void BuildByHand(ds::View* decore, const ImageDecoreData& pic) {
    const KZ_ImageDecoreConfigScriptable& config = *KZ_ImageDecoreConfigScriptable::Get();
    KZ_UserDataManager* m = KZ_UserDataManager::instance;
    // Goes from the end of the list to its start, so the record's first item is created last.
    for (auto it = pic.listImageDecoreItems.rbegin(); it != pic.listImageDecoreItems.rend(); ++it) {
        ds::View* v = decore->CreateChild("Item");
        v->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        if (it->characterId >= 0) {
            v->SetSizeDelta({1024, 1024});
            // The result is dereferenced unchecked: each doll id in the picture must belong to a
            // doll the manager holds.
            const KZ_CharacterDecoreData& d = *m->GetCharacterDataWithId(it->characterId);
            KZ_CharacterImage* doll = DollPrefabs::BuildCharacterImage(v, *DollContent::Get());
            doll->view()->Place({0.5f, 0.5f}, {0, -100}, {440, 880});
            doll->view()->SetLocalScale(0.9f);
            // A local copy is passed, as d is a const view of the manager's record.
            KZ_ItemArray items = d.listSelectedItemId;
            doll->UpdateSkinWithData(items, ds::Color{d.hairR, d.hairG, d.hairB, 1});
        } else {
            auto* img = v->AddComponent<ds::Image>();
            img->SetSprite(config.Item(it->decoreId, it->itemId)->sprite);
            // Comes after SetSprite, since the native size is taken from the sprite.
            img->SetNativeSize();
            if (!it->messageText.empty()) {
                ds::View* label = v->CreateChild("Text");
                label->StretchToParent(30, 44, 30, 26);
                auto* text = label->AddComponent<ds::Text>();
                text->SetText(it->messageText);
                text->SetFontSize(40);
            }
        }
        // The pose goes on last, the same way for dolls and stickers.
        StudioViews::ApplyPose(v, *it);
    }
}

void BM_StudioLoadByHand(benchmark::State& state) {
    World w;
    if (!w.ok) {
        state.SkipWithError("no studio content");
        return;
    }
    ds::View* decore = w.studio->decoreView.get();
    for (auto _ : state) {
        state.PauseTiming();
        // The studio clears its items first; the loop then removes whatever is still under the
        // holder, so hand-built views do not pile up from one iteration to the next.
        w.ClearItems();
        while (decore->childCount() > 0) ds::DestroyImmediate(decore->child(0));
        state.ResumeTiming();
        BuildByHand(decore, w.picture);
        w.engine->Frame(1.0 / 60);
        w.renderer->Render(/*allowPartial=*/false);
    }
}

// Runs during static initialisation, before main starts the benchmarks. The names given to
// AddRatio have to match the registered ones exactly.
[[maybe_unused]] const int kRegistered = [] {
    benchmark::RegisterBenchmark("BM_StudioFrame", BM_StudioFrame)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_StudioSpritesRawSdl", BM_StudioSpritesRawSdl)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_StudioLoad", BM_StudioLoad)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_StudioLoadByHand", BM_StudioLoadByHand)
        ->Unit(benchmark::kMillisecond);
    ds::bench::AddRatio("studio_frame_60", "BM_StudioFrame", "BM_StudioSpritesRawSdl");
    ds::bench::AddRatio("studio_load_60", "BM_StudioLoad", "BM_StudioLoadByHand");
    return 0;
}();

}  // namespace
