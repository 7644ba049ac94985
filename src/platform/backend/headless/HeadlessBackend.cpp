// No display: SDL's dummy video driver, a software renderer drawing into a surface of the Screen
// profile's size, and a manual clock of 1/60 s per frame. Without --fast the frames are paced
// to real time so a headless run behaves like a window; with --fast they run back to back.
#include <SDL.h>

#include <chrono>
#include <thread>

#include "platform/backend/Backend.h"
#include "platform/backend/SdlEvents.h"
#include "platform/device/Device.h"

namespace ds {
namespace {

class HeadlessBackend : public Backend {
public:
    ~HeadlessBackend() override {
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (surface_) SDL_FreeSurface(surface_);
    }

    bool Init(const BackendOptions& opt, std::string* error) override {
        fast_ = opt.fast;
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, Screen::width(), Screen::height(), 32, SDL_PIXELFORMAT_RGBA32);
        if (!surface_) {
            if (error) *error = std::string("cannot create the headless surface: ") + SDL_GetError();
            return false;
        }
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        if (!renderer_) {
            if (error) *error = std::string("cannot create the software renderer: ") + SDL_GetError();
            return false;
        }
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        start_ = std::chrono::steady_clock::now();
        return true;
    }

    SDL_Renderer* renderer() const override { return renderer_; }

    void PumpEvents() override {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (TranslateSdlEvent(e, 1, 1, Screen::height())) close_ = true;
    }

    double NextDelta() override {
        ++frames_;
        return 1.0 / 60.0;
    }

    void Present() override { SDL_RenderPresent(renderer_); }

    void WaitForNextFrame(bool, double) override {
        if (fast_) return;
        auto due = start_ + std::chrono::microseconds(static_cast<long long>(frames_ * 1e6 / 60.0));
        std::this_thread::sleep_until(due);
    }

    bool closeRequested() const override { return close_; }
    void SetTextInput(bool) override {}

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::chrono::steady_clock::time_point start_;
    long long frames_ = 0;
    bool fast_ = false;
    bool close_ = false;
};

}  // namespace

std::unique_ptr<Backend> Backend::CreateHeadless() { return std::make_unique<HeadlessBackend>(); }

}  // namespace ds
