// Pictures of what the game draws: the whole screen, or one view's subtree on its own (doll
// thumbnails, shared pictures, --screenshot). Both go through the current Renderer.
#pragma once
#include "platform/core/Image.h"

namespace ds {

class View;

class Capture {
  public:
    // The screen as it is drawn now, at the renderer's size. A software renderer whose last frame
    // is current is read back as is (SDL_RenderReadPixels); otherwise the frame is drawn again
    // into an offscreen target (back buffers of GPU renderers are not readable after a present).
    // Empty without a renderer. Cost: one read back, or one frame's drawing plus the read back.
    static ImageRGBA Screen();
    // How View() places the view's world rect in the picture.
    enum class Fit {
        Whole,   // fitted uniformly and centred; the rest stays transparent
        Height,  // its height fills the picture's, centred across: a view wider than the
                 // picture's shape loses its sides, a narrower one leaves side bands
    };
    // `view` and its subtree alone, w × h pixels, placed as `fit` says. Ancestors' masks and
    // canvas groups do not apply. Empty without a renderer or for a non-positive size. Cost:
    // drawing the subtree plus the read back.
    static ImageRGBA View(ds::View* view, int w, int h, Fit fit = Fit::Whole);
    // Pixels drawn by blending onto a transparent target hold colour multiplied by coverage;
    // this divides it out in place, giving the straight alpha ImageRGBA holds.
    static void Unpremultiply(ImageRGBA& img);
};

}  // namespace ds
