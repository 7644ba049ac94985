// Start-up: from nothing to the first presented frame of the splash scene (engine, fonts, atlases,
// sounds, doll content, boot scene, splash build and its first render) against two floors:
//  - first_frame (a figure, not a goal): the least any SDL game does before its first frame:
//    start SDL, make a renderer, clear and present once;
//  - first_frame_same_picture: a plain SDL program drawing the same first picture: it starts SDL,
//    SDL_image and SDL_ttf, decodes the same atlas pages, renders the same labels, and makes the
//    same copies and fills as our first splash frame (taken from a run of ours), then presents.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/App.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/render/Renderer.h"
#include "platform/scene/SceneManager.h"
#include "support/BenchRatio.h"
#include "support/PlainFrame.h"

namespace {

const std::filesystem::path& DataDir() {
    static const auto dir = std::filesystem::temp_directory_path() / "ds-bench-first-frame";
    return dir;
}

// A fresh game on an empty data folder; null with `error` set when it cannot start.
std::unique_ptr<ds::app::App> StartGame(std::string* error) {
    std::filesystem::remove_all(DataDir());
    std::vector<std::string> args = {"dollstudio", "--headless", "--fast", "--data-dir",
                                     DataDir().string()};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    ds::app::Flags flags;
    ds::app::ParseFlags(static_cast<int>(argv.size()), argv.data(), flags, nullptr);
    ds::PrefsStore::ResetDefault();
    auto app = std::make_unique<ds::app::App>();
    if (!app->Init(flags, error)) return nullptr;
    return app;
}

// Frames until the splash scene is live, then the frame that presents it. With `log`, the copies
// and fills of the last frame drawn by then land there. False when the splash never came.
bool RunToSplash(ds::app::App& app, std::vector<ds::RenderContext::DrawCall>* log) {
    std::vector<ds::RenderContext::DrawCall> frame;
    auto step = [&] {
        frame.clear();
        if (log) ds::Renderer::Current()->LogDraws(&frame);
        app.Frame();
        if (log) ds::Renderer::Current()->LogDraws(nullptr);
        if (log && !frame.empty()) *log = frame;
    };
    for (int i = 0; i < 120; ++i) {
        step();
        ds::Scene* s = app.engine().scenes().GetActiveScene();
        if (s && s->name() == "splash") {
            step();
            return true;
        }
    }
    return false;
}

void BM_FirstFrameOurs(benchmark::State& state) {
    for (auto _ : state) {
        std::string err;
        auto app = StartGame(&err);
        if (!app) {
            state.SkipWithError(err.c_str());
            break;
        }
        RunToSplash(*app, nullptr);
        state.PauseTiming();
        app.reset();
        ds::PrefsStore::ResetDefault();
        state.ResumeTiming();
    }
    std::filesystem::remove_all(DataDir());
}
BENCHMARK(BM_FirstFrameOurs)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_FirstFrameBareSdl(benchmark::State& state) {
    for (auto _ : state) {
        SDL_Init(SDL_INIT_VIDEO);
        SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_Renderer* r = SDL_CreateSoftwareRenderer(surf);
        SDL_SetRenderDrawColor(r, 255, 246, 236, 255);
        SDL_RenderClear(r);
        SDL_RenderPresent(r);
        SDL_DestroyRenderer(r);
        SDL_FreeSurface(surf);
        SDL_Quit();
    }
}
BENCHMARK(BM_FirstFrameBareSdl)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_FirstFrameSamePictureSdl(benchmark::State& state) {
    // What our first splash frame drew, taken from one run of ours before timing.
    ds::bench::PlainFrame frame;
    int w = 0, h = 0;
    {
        std::string err;
        auto app = StartGame(&err);
        std::vector<ds::RenderContext::DrawCall> log;
        if (!app || !RunToSplash(*app, &log) || log.empty() ||
            !frame.Capture(log, *ds::Renderer::Current(), &err)) {
            state.SkipWithError(err.empty() ? "no splash frame" : err.c_str());
            return;
        }
        w = ds::Renderer::Current()->width();
        h = ds::Renderer::Current()->height();
        app.reset();
        ds::PrefsStore::ResetDefault();
        std::filesystem::remove_all(DataDir());
    }
    for (auto _ : state) {
        SDL_Init(SDL_INIT_VIDEO);
        IMG_Init(IMG_INIT_PNG);
        TTF_Init();
        SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_Renderer* r = SDL_CreateSoftwareRenderer(surf);
        std::string err;
        if (!frame.Load(r, &err)) {
            state.SkipWithError(err.c_str());
            break;
        }
        frame.Draw(r, 255, 246, 236);
        SDL_RenderPresent(r);
        state.PauseTiming();
        frame.Unload();
        SDL_DestroyRenderer(r);
        SDL_FreeSurface(surf);
        TTF_Quit();
        IMG_Quit();
        SDL_Quit();
        state.ResumeTiming();
    }
    state.counters["calls"] = static_cast<double>(frame.calls());
    state.counters["pages"] = static_cast<double>(frame.pages());
    state.counters["labels"] = static_cast<double>(frame.labels());
}
BENCHMARK(BM_FirstFrameSamePictureSdl)->Unit(benchmark::kMillisecond)->Iterations(5);

[[maybe_unused]] const int kRegistered =
    (ds::bench::AddRatio("first_frame", "BM_FirstFrameOurs/iterations:5",
                         "BM_FirstFrameBareSdl/iterations:5"),
     ds::bench::AddRatio("first_frame_same_picture", "BM_FirstFrameOurs/iterations:5",
                         "BM_FirstFrameSamePictureSdl/iterations:5"),
     0);

}  // namespace
