// Start-up: from nothing to the first presented frame of the splash scene (engine, fonts, atlases,
// sounds, doll content, boot scene, splash build and its first render) against the least any SDL
// game does before its first frame: start SDL, make a renderer, clear and present once.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/App.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/scene/SceneManager.h"
#include "support/BenchRatio.h"

namespace {

void BM_FirstFrameOurs(benchmark::State& state) {
    auto dir = std::filesystem::temp_directory_path() / "ds-bench-first-frame";
    for (auto _ : state) {
        std::filesystem::remove_all(dir);
        std::vector<std::string> args = {"dollstudio", "--headless", "--fast", "--data-dir", dir.string()};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        ds::app::Flags flags;
        ds::app::ParseFlags(static_cast<int>(argv.size()), argv.data(), flags, nullptr);
        ds::PrefsStore::ResetDefault();
        auto app = std::make_unique<ds::app::App>();
        std::string err;
        if (!app->Init(flags, &err)) {
            state.SkipWithError(err.c_str());
            break;
        }
        // Frames until the splash scene is live and has been drawn once.
        for (int i = 0; i < 120; ++i) {
            app->Frame();
            ds::Scene* s = app->engine().scenes().GetActiveScene();
            if (s && s->name() == "splash") {
                app->Frame();  // the frame that presents it
                break;
            }
        }
        state.PauseTiming();
        app.reset();
        ds::PrefsStore::ResetDefault();
        state.ResumeTiming();
    }
    std::filesystem::remove_all(dir);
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

[[maybe_unused]] const int kRegistered =
    (ds::bench::AddRatio("first_frame", "BM_FirstFrameOurs/iterations:5", "BM_FirstFrameBareSdl/iterations:5"), 0);

}  // namespace
