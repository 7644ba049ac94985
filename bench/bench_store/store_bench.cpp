// The store tab at 1080 x 1920, with its preference store in a temporary folder.
//
// store_page_open: the page instantiated from its resource the first time the tab is chosen —
// every section, the four doll pictures, the daily deal drawn and stored, its cells filled, the
// layout built — against the floor: instantiating a template of as many bare image views as the
// page has, under the same holder, with the same layout pass.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "doll/DollContent.h"
#include "platform/core/Engine.h"
#include "platform/device/Device.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutRebuilder.h"
#include "store/KZ_PopupStore.h"
#include "store/KZ_ShopDailyDeal.h"
#include "support/BenchRatio.h"

namespace {

constexpr double kFrame = 1.0 / 60;
const std::string kPath = "Popups/PopupStore";

struct World {
    World() {
        ds::DeviceProfile p;
        p.name = "bench";
        p.width = 1080;
        p.height = 1920;
        p.safeArea = {0, 0, 1080, 1920};
        p.fixedSize = true;
        ds::Screen::SetProfile(p);
        dir =
            std::filesystem::temp_directory_path() / ("ds-bench-store-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        ds::PrefsStore::SetDefault(std::make_unique<ds::PrefsStore>(dir / "prefs.sqlite"));
        engine = std::make_unique<ds::Engine>();
        std::string err;
        ok = DollContent::Get() || DollContent::Load(&err);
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
        ds::PrefsStore::ResetDefault();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::filesystem::path dir;
    std::unique_ptr<ds::Engine> engine;
    ds::View* holder = nullptr;
    bool ok = false;
};

int CountViews(const ds::View* v) {
    int n = 1;
    for (size_t k = 0; k < v->childCount(); ++k) n += CountViews(v->child(k));
    return n;
}

void BM_StorePageOpen(benchmark::State& state) {
    World w;
    if (!w.ok) {
        state.SkipWithError("no store page");
        return;
    }
    ds::View* last = nullptr;
    int views = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (last) ds::DestroyImmediate(last);
        // A new day each time, so every opening draws and stores its deal.
        ds::PrefsStore::Default().DeleteKey(KZ_ShopDailyDeal::keynameLastDayResetDaily);
        w.engine->Frame(kFrame);
        state.ResumeTiming();
        last = ds::Instantiate(ds::Resources::LoadPrefab(kPath), w.holder);
        last->SetActive(true);
        w.engine->Frame(kFrame);  // the sections' first run: the deal, the prices
        ds::LayoutRebuilder::RebuildDirty();
        benchmark::DoNotOptimize(last);
        state.PauseTiming();
        views = CountViews(last);
        state.ResumeTiming();
    }
    state.counters["views"] = views;
}

void BM_BareImageViews(benchmark::State& state) {
    World w;
    if (!w.ok) {
        state.SkipWithError("no store page");
        return;
    }
    ds::View* page = ds::Instantiate(ds::Resources::LoadPrefab(kPath), w.holder);
    int views = CountViews(page);
    ds::DestroyImmediate(page);
    auto tmpl = std::make_unique<ds::View>("Bare");
    tmpl->AddComponent<ds::Image>();
    for (int i = 1; i < views; ++i) tmpl->CreateChild("Image")->AddComponent<ds::Image>();
    ds::View* last = nullptr;
    for (auto _ : state) {
        state.PauseTiming();
        if (last) ds::DestroyImmediate(last);
        w.engine->Frame(kFrame);
        state.ResumeTiming();
        last = ds::Instantiate(tmpl.get(), w.holder);
        w.engine->Frame(kFrame);
        ds::LayoutRebuilder::RebuildDirty();
        benchmark::DoNotOptimize(last);
    }
    state.counters["views"] = views;
}

BENCHMARK(BM_StorePageOpen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareImageViews)->Unit(benchmark::kMillisecond);

[[maybe_unused]] const bool kRatios = [] {
    ds::bench::AddRatio("store_page_open", "BM_StorePageOpen", "BM_BareImageViews");
    return true;
}();

}  // namespace
