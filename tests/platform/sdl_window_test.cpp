// The desktop window on SDL's dummy video driver: resizing it keeps the canvas the scenes were
// laid out for and letterboxes it, instead of squeezing the layout.
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/backend/Backend.h"
#include "platform/device/Device.h"

namespace {

TEST(SdlWindow, AResizedDesktopWindowKeepsItsCanvasAndLetterboxesIt) {
    ds::DeviceProfile saved = ds::Screen::profile();
    ds::DeviceProfile desktop;
    ASSERT_TRUE(ds::DeviceProfile::FromName("desktop", desktop));
    ds::Screen::SetProfile(desktop);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    {
        std::unique_ptr<ds::Backend> backend = ds::Backend::CreateSdl();
        std::string error;
        ASSERT_TRUE(backend->Init({.title = "resize"}, &error)) << error;
        const int w = ds::Screen::width(), h = ds::Screen::height();
        ASSERT_GT(h, w) << "a portrait window";
        SDL_Window* window = SDL_RenderGetWindow(backend->renderer());
        ASSERT_NE(window, nullptr);

        for (auto [ww, wh] : {std::pair{900, 700}, std::pair{720, 1000}}) {
            SCOPED_TRACE(std::to_string(ww) + " x " + std::to_string(wh));
            SDL_SetWindowSize(window, ww, wh);
            backend->PumpEvents();
            EXPECT_EQ(ds::Screen::width(), w);
            EXPECT_EQ(ds::Screen::height(), h);
            int lw = 0, lh = 0;
            SDL_RenderGetLogicalSize(backend->renderer(), &lw, &lh);
            EXPECT_EQ(lw, w);
            EXPECT_EQ(lh, h);
        }
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    ds::Screen::SetProfile(saved);
}

}  // namespace
