// The desktop window on SDL's dummy video driver: resizing it keeps the canvas the scenes were
// laid out for and letterboxes it, instead of squeezing the layout.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "platform/backend/Backend.h"
#include "platform/device/Device.h"

namespace {

// The desktop window opened on the dummy driver, closed and the screen profile put back after.
class SdlWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        saved_ = ds::Screen::profile();
        ds::DeviceProfile desktop;
        ASSERT_TRUE(ds::DeviceProfile::FromName("desktop", desktop));
        ds::Screen::SetProfile(desktop);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        backend = ds::Backend::CreateSdl();
        std::string error;
        ASSERT_TRUE(backend->Init({.title = "window"}, &error)) << error;
        renderer = backend->renderer();
        window = SDL_RenderGetWindow(renderer);
        ASSERT_NE(window, nullptr);
    }
    void TearDown() override {
        backend.reset();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        ds::Screen::SetProfile(saved_);
    }
    void Resize(int w, int h) {
        SDL_SetWindowSize(window, w, h);
        backend->PumpEvents();
    }

    std::unique_ptr<ds::Backend> backend;
    SDL_Renderer* renderer = nullptr;
    SDL_Window* window = nullptr;

  private:
    ds::DeviceProfile saved_;
};

TEST_F(SdlWindow, AResizedDesktopWindowKeepsItsCanvasAndLetterboxesIt) {
    const int w = ds::Screen::width(), h = ds::Screen::height();
    ASSERT_GT(h, w) << "a portrait window";
    for (auto [ww, wh] : {std::pair{900, 700}, std::pair{720, 1000}}) {
        SCOPED_TRACE(std::to_string(ww) + " x " + std::to_string(wh));
        Resize(ww, wh);
        EXPECT_EQ(ds::Screen::width(), w);
        EXPECT_EQ(ds::Screen::height(), h);
        int lw = 0, lh = 0;
        SDL_RenderGetLogicalSize(renderer, &lw, &lh);
        EXPECT_EQ(lw, w);
        EXPECT_EQ(lh, h);
    }
}

// A scaled window shows the frame as one picture: narrow white pieces that meet on whole canvas
// pixels (as the pieces of a stretched panel do) still meet on screen, with no dark seam where a
// fractional scale would round their edges apart.
TEST_F(SdlWindow, PiecesThatMeetInTheCanvasStillMeetInAScaledWindow) {
    const int w = ds::Screen::width(), h = ds::Screen::height();
    SDL_Surface* white = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(white, nullptr);
    SDL_FillRect(white, nullptr, SDL_MapRGBA(white->format, 255, 255, 255, 255));
    SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer, white);
    SDL_FreeSurface(white);
    ASSERT_NE(tex, nullptr);
    for (auto [ww, wh] : {std::pair{720, 1000}, std::pair{900, 700}}) {
        SCOPED_TRACE(std::to_string(ww) + " x " + std::to_string(wh));
        Resize(ww, wh);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        const int piece = 7;
        for (int x = 0; x + piece <= w; x += piece) {
            SDL_Rect dst{x, h / 2 - 40, piece, 80};
            SDL_RenderCopy(renderer, tex, nullptr, &dst);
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

}  // namespace
