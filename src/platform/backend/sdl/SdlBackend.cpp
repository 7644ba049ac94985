// A real window: portrait 540 × 960 by default, resizable and HiDPI-aware. The mouse is the
// finger, Esc is the back key, losing or gaining focus pauses or resumes the app. A simulated
// device (--device) keeps its resolution and is scaled into the window; so does the desktop
// window's first size once the window is resized (letterboxed). A scaled frame is drawn 1:1 into
// a texture of its own size and shown as one picture: stretched panels drawn in pieces would
// otherwise part along one-pixel seams where a fractional scale rounds their edges apart.
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "platform/backend/Backend.h"
#include "platform/backend/SdlEvents.h"
#include "platform/device/Device.h"
#include "platform/dispatch/MainThreadDispatcher.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"

namespace ds {
namespace {

// True on a Linux desktop with no graphics device (a server, a container, a virtual display):
// there SDL's OpenGL renderer would run on Mesa's software rasteriser, which keeps an LLVM
// compiler of some 60 MiB resident and draws our quads no faster than SDL's own software
// renderer, which the game's drawing is tuned for.
bool WithoutGpu() {
#if defined(__linux__) && !defined(__ANDROID__)
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator("/dev/dri", ec)) {
        std::string name = e.path().filename().string();
        if (name.rfind("render", 0) == 0 || name.rfind("card", 0) == 0) return false;
    }
    return true;
#else
    return false;
#endif
}

class SdlBackend : public Backend {
  public:
    ~SdlBackend() override {
        MainThreadDispatcher::Instance().SetWakeHook({});
        DropCanvas();
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_) SDL_DestroyWindow(window_);
    }

    bool Init(const BackendOptions& opt, std::string* error) override {
        const DeviceProfile& p = Screen::profile();
        int ww = p.width, wh = p.height;
        if (p.fixedSize) {
            // Fit the simulated device into most of the desktop's height.
            SDL_DisplayMode dm;
            int maxH = SDL_GetDesktopDisplayMode(0, &dm) == 0 ? dm.h * 85 / 100 : 1000;
            float s = std::min(1.0f, static_cast<float>(maxH) / p.height);
            ww = static_cast<int>(p.width * s);
            wh = static_cast<int>(p.height * s);
        }
        if (WithoutGpu()) {
            // SDL_RENDER_DRIVER in the environment still wins over these.
            SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
            // The window's framebuffer too: SDL would otherwise open a GL context to test it.
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        }
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
        window_ =
            SDL_CreateWindow(opt.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, ww,
                             wh, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window_) {
            if (error) *error = std::string("cannot open a window: ") + SDL_GetError();
            return false;
        }
        renderer_ =
            SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
        if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        if (!renderer_) {
            if (error) *error = std::string("cannot create a renderer: ") + SDL_GetError();
            return false;
        }
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        UpdateScreen();
        last_ = SDL_GetPerformanceCounter();
        // A service answering on its own thread wakes the idle loop at once (SDL_PushEvent is
        // thread-safe).
        wakeEvent_ = SDL_RegisterEvents(1);
        uint32_t type = wakeEvent_;
        MainThreadDispatcher::Instance().SetWakeHook([type] {
            SDL_Event e{};
            e.type = type;
            SDL_PushEvent(&e);
        });
        return true;
    }

    SDL_Renderer* renderer() const override { return renderer_; }

    void PumpEvents() override {
        SDL_Event e;
        while (SDL_PollEvent(&e)) Handle(e);
    }

    double NextDelta() override {
        uint64_t now = SDL_GetPerformanceCounter();
        double d =
            static_cast<double>(now - last_) / static_cast<double>(SDL_GetPerformanceFrequency());
        last_ = now;
        return d;
    }

    void Present() override {
        if (!canvas_) {
            SDL_RenderPresent(renderer_);
            return;
        }
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        SDL_RenderCopy(renderer_, canvas_, nullptr, nullptr);  // the letterboxed logical area
        SDL_RenderPresent(renderer_);
        SDL_SetRenderTarget(renderer_, canvas_);
    }

    void WaitForNextFrame(bool idle, double maxIdleSeconds) override {
        // A busy frame waits for the rest of its 1/60 s; an idle screen sleeps until an event
        // arrives or a timer is due, so a still window costs next to nothing.
        double frame = 1.0 / 60.0;
        double spent = static_cast<double>(SDL_GetPerformanceCounter() - last_) /
                       static_cast<double>(SDL_GetPerformanceFrequency());
        double wait =
            idle ? std::max(frame - spent, std::min(maxIdleSeconds, 0.25)) : frame - spent;
        if (wait <= 0.0005) return;
        // Wait without taking the event off the queue: taking it and pushing it back made SDL
        // hand the same window event round again at once, and a still window spun a core.
        SDL_WaitEventTimeout(nullptr, std::max(1, static_cast<int>(wait * 1000)));
    }

    bool closeRequested() const override { return close_; }

    void SetTextInput(bool on) override {
        if (on)
            SDL_StartTextInput();
        else
            SDL_StopTextInput();
    }

  private:
    void UpdateScreen() {
        int ow = 0, oh = 0;
        SDL_GetRendererOutputSize(renderer_, &ow, &oh);
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window_, &ww, &wh);
        const DeviceProfile& p = Screen::profile();
        // The window's own view is set up with no texture in the way.
        SDL_SetRenderTarget(renderer_, nullptr);
        if (p.fixedSize) {
            SDL_RenderSetLogicalSize(renderer_, p.width, p.height);
            // With a logical size SDL reports mouse positions in logical pixels already.
            sx_ = sy_ = 1;
            UseCanvas(p.width, p.height);
        } else if (!sized_) {
            SDL_RenderSetLogicalSize(renderer_, 0, 0);
            DropCanvas();
            Screen::SetSize(ow, oh);
            sx_ = ww > 0 ? static_cast<float>(ow) / ww : 1;
            sy_ = wh > 0 ? static_cast<float>(oh) / wh : 1;
            sized_ = true;
        } else {
            // The scenes are laid out for the window's first size: a resized window shows that
            // canvas scaled to fit, letterboxed, instead of squeezing the layout out of shape.
            SDL_RenderSetLogicalSize(renderer_, Screen::width(), Screen::height());
            sx_ = sy_ = 1;
            UseCanvas(Screen::width(), Screen::height());
        }
    }

    // Draws from now on into a w × h texture that Present scales into the window; without one
    // (a renderer that cannot draw offscreen) SDL scales the frame's pieces itself.
    void UseCanvas(int w, int h) {
        if (canvas_ && (canvasW_ != w || canvasH_ != h)) DropCanvas();
        if (!canvas_) {
            canvas_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                        SDL_TEXTUREACCESS_TARGET, w, h);
            if (!canvas_) {
                Log::Warn("[window] no {}x{} frame texture ({}): scaled panels may show seams", w,
                          h, SDL_GetError());
                return;
            }
            SDL_SetTextureBlendMode(canvas_, SDL_BLENDMODE_NONE);
            SDL_SetTextureScaleMode(canvas_, SDL_ScaleModeLinear);
            canvasW_ = w;
            canvasH_ = h;
        }
        SDL_SetRenderTarget(renderer_, canvas_);
    }

    void DropCanvas() {
        if (!canvas_) return;
        if (renderer_ && SDL_GetRenderTarget(renderer_) == canvas_)
            SDL_SetRenderTarget(renderer_, nullptr);
        SDL_DestroyTexture(canvas_);
        canvas_ = nullptr;
    }

    void Handle(const SDL_Event& e) {
        if (e.type == SDL_WINDOWEVENT && (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                                          e.window.event == SDL_WINDOWEVENT_RESIZED)) {
            UpdateScreen();
            Input::ScreenChanged();
        }
        if (TranslateSdlEvent(e, sx_, sy_, Screen::height())) close_ = true;
    }

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    uint64_t last_ = 0;
    float sx_ = 1, sy_ = 1;
    SDL_Texture* canvas_ = nullptr;  // the frame, while the window shows it scaled
    int canvasW_ = 0, canvasH_ = 0;
    bool sized_ = false;  // the screen took the window's first size
    bool close_ = false;
    uint32_t wakeEvent_ = 0;
};

}  // namespace

std::unique_ptr<Backend> Backend::CreateSdl() {
    return std::make_unique<SdlBackend>();
}

}  // namespace ds
