#include "platform/backend/SdlLibraries.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace ds {
namespace {
// SDL's video start asks the session bus for the screen saver and input methods. With no bus
// address set, libdbus would look for one through X11 autolaunch: it starts a dbus-launch of its
// own (a daemon a game has no business starting) and leaks that read's buffer. The per-user bus
// is used when there is one, else none.
void PointAtTheSessionBus() {
    if (std::getenv("DBUS_SESSION_BUS_ADDRESS")) return;
    std::error_code ec;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::string bus = runtime ? std::string(runtime) + "/bus" : std::string();
    if (!bus.empty() && std::filesystem::is_socket(bus, ec))
        setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + bus).c_str(), 0);
    else
        setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 0);
}
}  // namespace

bool SdlLibraries::Start(bool headless, std::string* error) {
    if (headless) {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    } else {
        PointAtTheSessionBus();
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
