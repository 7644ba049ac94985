// Starting and stopping the SDL libraries the game stands on: SDL itself (video, events, timers),
// SDL_image for PNG pictures and SDL_ttf for text. The app's start-up calls these, so that nothing
// above the platform layer touches SDL.
#pragma once
#include <string>

namespace ds {

class SdlLibraries {
  public:
    // Starts the three libraries. `headless` picks SDL's dummy video and audio drivers unless
    // the environment already names others. False, with the reason in `error` and nothing left
    // running, when one of them cannot start.
    static bool Start(bool headless, std::string* error);
    // Stops what Start started; call it once every SDL object is gone.
    static void Stop();
};

}  // namespace ds
