// The desktop window on SDL's dummy video driver: resizing it keeps the canvas the scenes were
// laid out for and letterboxes it, instead of squeezing the layout.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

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

// A scaled window shows the frame as one picture: two white pieces that meet on a whole canvas
// pixel (as the pieces of a stretched panel do) still meet on screen, with no dark seam where a
// fractional scale would round their edges apart.
TEST(SdlWindow, PiecesThatMeetInTheCanvasStillMeetInAScaledWindow) {
    ds::DeviceProfile saved = ds::Screen::profile();
    ds::DeviceProfile desktop;
    ASSERT_TRUE(ds::DeviceProfile::FromName("desktop", desktop));
    ds::Screen::SetProfile(desktop);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    {
        std::unique_ptr<ds::Backend> backend = ds::Backend::CreateSdl();
        std::string error;
        ASSERT_TRUE(backend->Init({.title = "seams"}, &error)) << error;
        SDL_Renderer* r = backend->renderer();
        SDL_Window* window = SDL_RenderGetWindow(r);
        const int w = ds::Screen::width(), h = ds::Screen::height();
        // A white picture drawn in many narrow pieces side by side, as a sliced panel is.
        SDL_Surface* white = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(white, nullptr);
        SDL_FillRect(white, nullptr, SDL_MapRGBA(white->format, 255, 255, 255, 255));
        SDL_Texture* tex = SDL_CreateTextureFromSurface(r, white);
        SDL_FreeSurface(white);
        ASSERT_NE(tex, nullptr);
        for (auto [ww, wh] : {std::pair{720, 1000}, std::pair{900, 700}}) {
            SCOPED_TRACE(std::to_string(ww) + " x " + std::to_string(wh));
            SDL_SetWindowSize(window, ww, wh);
            backend->PumpEvents();
            SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
            SDL_RenderClear(r);
            const int piece = 7;
            for (int x = 0; x + piece <= w; x += piece) {
                SDL_Rect dst{x, h / 2 - 40, piece, 80};
                SDL_RenderCopy(r, tex, nullptr, &dst);
            }
            backend->Present();
            SDL_Surface* screen = SDL_GetWindowSurface(window);
            ASSERT_NE(screen, nullptr);
            ASSERT_EQ(SDL_LockSurface(screen), 0);
            // The row through the middle of the strip, inside the letterboxed canvas.
            float scale =
                std::min(static_cast<float>(screen->w) / w, static_cast<float>(screen->h) / h);
            int left = static_cast<int>((screen->w - w * scale) / 2) + 2;
            int right = left + static_cast<int>((w / piece) * piece * scale) - 4;
            int y = screen->h / 2;
            int dark = 0;
            for (int x = left; x < right; ++x) {
                Uint32 px = *reinterpret_cast<Uint32*>(static_cast<Uint8*>(screen->pixels) +
                                                       y * screen->pitch + x * 4);
                Uint8 pr, pg, pb;
                SDL_GetRGB(px, screen->format, &pr, &pg, &pb);
                if (pr < 200 || pg < 200 || pb < 200) ++dark;
            }
            SDL_UnlockSurface(screen);
            EXPECT_EQ(dark, 0) << "seams across the strip between x " << left << " and " << right;
        }
        SDL_DestroyTexture(tex);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    ds::Screen::SetProfile(saved);
}

}  // namespace
