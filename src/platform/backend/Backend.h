// The two ways the game meets a machine: a real window (sdl) or no display at all (headless).
// A backend owns the SDL renderer the engine draws with, turns the platform's events into Input
// calls, keeps the clock and paces the frames.
#pragma once
#include <memory>
#include <string>

struct SDL_Renderer;

namespace ds {

struct BackendOptions {
    bool headless = false;
    bool fast = false;  // headless: no sleeping between frames
    std::string title;
};

class Backend {
  public:
    virtual ~Backend() = default;
    // Creates the window / surface and its renderer at the Screen profile's size.
    virtual bool Init(const BackendOptions& opt, std::string* error) = 0;
    virtual SDL_Renderer* renderer() const = 0;
    // Feeds this frame's touches, keys and text to Input; window events to Screen and Engine.
    virtual void PumpEvents() = 0;
    // Seconds of the app's clock since the previous call (1/60 per frame headless).
    virtual double NextDelta() = 0;
    // Shows the drawn frame.
    virtual void Present() = 0;
    // Sleeps until the next frame is due; when `idle`, up to `maxIdleSeconds` or the next event.
    virtual void WaitForNextFrame(bool idle, double maxIdleSeconds) = 0;
    // True once the user closed the window.
    virtual bool closeRequested() const = 0;
    // Shows or hides the on-screen keyboard (text input) for input fields.
    virtual void SetTextInput(bool on) = 0;

    static std::unique_ptr<Backend> CreateSdl();
    static std::unique_ptr<Backend> CreateHeadless();
};

}  // namespace ds
