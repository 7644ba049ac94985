#include "platform/backend/SdlLibraries.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdlib>

namespace ds {

bool SdlLibraries::Start(bool headless, std::string* error) {
    if (headless) {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        if (error) *error = std::string("SDL could not start: ") + SDL_GetError();
        return false;
    }
    IMG_Init(IMG_INIT_PNG);
    if (TTF_Init() != 0) {
        if (error) *error = std::string("SDL_ttf could not start: ") + TTF_GetError();
        IMG_Quit();
        SDL_Quit();
        return false;
    }
    return true;
}

void SdlLibraries::Stop() {
    TTF_Quit();
    IMG_Quit();
    SDL_Quit();
}

}  // namespace ds
