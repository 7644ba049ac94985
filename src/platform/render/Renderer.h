// Draws the scene tree through an SDL_Renderer: the window's (borrowed from the backend) or a
// software renderer on a surface of its own (headless runs, tests, benchmarks).
//
// A frame walks every active canvas (Canvas::ActiveCanvases order) depth first in sibling order.
// For each active view: canvas groups multiply the alpha down the tree, a mask clips its
// children to its world rect (nested masks intersect), and each enabled Graphic draws with the
// view's transforms. World transforms are built during the walk from the parent's, so a frame
// costs O(views) and allocates nothing once the buffers have grown.
//
// Cameras with a target texture (Canvas.h) are drawn first, each into its texture, and their
// subtrees are skipped on the screen.
//
// Screen points follow the Unity convention: x right, y up from the bottom-left, in pixels of the
// Screen profile. Target pixels are y down; the canvas → pixel transforms do the flip.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Image.h"
#include "platform/core/Math.h"
#include "platform/render/RenderContext.h"
#include "platform/render/TextRenderer.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace ds {

class Camera;
class Canvas;
class View;

class Renderer {
  public:
    // Draws with `r`, which the caller keeps alive until this Renderer is destroyed.
    explicit Renderer(SDL_Renderer* r);
    // A software renderer drawing into a w × h RGBA surface it owns; null with `error` set when
    // SDL cannot make one.
    static std::unique_ptr<Renderer> CreateSoftware(int w, int h, std::string* error = nullptr);
    // Releases every texture uploaded to this renderer (before the SDL renderer goes away).
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // The most recently created renderer that is still alive (captures use it), or null.
    static Renderer* Current();

    SDL_Renderer* sdl() const { return sdl_; }
    // Unique per Renderer, never reused: keys the texture uploads.
    uint64_t serial() const { return serial_; }
    // Size of what a frame covers, in target pixels (the logical size when one is set).
    int width() const;
    int height() const;
    // The software target (null for a borrowed renderer).
    SDL_Surface* surface() const { return surface_; }

    // True when something changed since the last frame drawn: a view setter (View::dirtyStamp),
    // the output size, a canvas or camera setting, or ForceRedraw. The loop skips drawing and
    // presenting otherwise, so an idle screen costs nothing. Plain fields outside canvases and
    // cameras (Mask::showMaskGraphic, Text::shadow...) changed later need View::MarkDirty().
    // Cost: a walk down to the canvases and a small hash.
    bool NeedsRedraw() const;
    void ForceRedraw() { forced_ = true; }

    // Draws the frame and records it as the one on screen, so NeedsRedraw turns false until the
    // next change. Does not present. The frame is recorded first and compared with the last one:
    // on a target that keeps its pixels between frames (a software renderer's window without a
    // logical size, or the frame texture a scaled window shows), only the rectangles where a draw differs are cleared and drawn again, each clipped
    // to its rectangle, unless `allowPartial` is false, the size, background or a forced redraw
    // says otherwise, or most of the screen changed.
    void Render(bool allowPartial = true);
    // Whether the pixels on the target are those of a whole redraw of the last frame. After a
    // partial redraw, scaled pictures cut by a redrawn rectangle may be sampled a fraction of a
    // texel apart there, so captures meant to be kept draw the frame whole.
    bool lastFrameWhole() const { return whole_; }
    // Off to draw every frame whole (tests compare both ways).
    bool partialRedraw = true;
    // Whether a partial redraw takes small scaled pictures cut by its rectangles in whole, so
    // none of their edges shifts by a fraction of a pixel on screen (a window a player sees); a
    // headless run, whose frames nobody sees, redraws just the rectangles.
    bool wholeSmallPictures = true;
    // Clears the current target to the main camera's background (cream without a camera) and
    // draws every active canvas, without touching the redraw bookkeeping (offscreen copies).
    void DrawFrame();
    // Draws `root`'s subtree alone into the current target: world → pixels by `worldToPixels`,
    // text rasterised at `pixelsPerUnit`, starting unclipped with alpha 1. No clear.
    void DrawSubtree(View* root, const Affine& worldToPixels, float pixelsPerUnit);
    // The pixels of the current target as RGBA (the last frame drawn when no target is set).
    ImageRGBA ReadPixels() const;

    // World → target-pixel transform of a canvas (overlay: canvas units × scale, flipped; camera
    // mode: through its camera).
    Affine CanvasToPixels(const Canvas& c) const;

    // Uploads atlas pages decoded ahead (Sprites::DecodeAhead) for about `budgetSeconds`, a band
    // of rows at a time; true while pages asked for are not up yet. The loop calls it once a frame.
    bool UploadAhead(double budgetSeconds);

    TextRenderer& text() { return text_; }
    // Axis-aligned quads as rect copies (the default on software renderers) or as geometry
    // (the default elsewhere); tests draw both ways.
    void SetUseRectCopies(bool on) { ctx_.useRectCopies = on; }
    bool useRectCopies() const { return ctx_.useRectCopies; }
    // Appends every rect copy and fill of the frames drawn from now on to `out` (null stops).
    void LogDraws(std::vector<RenderContext::DrawCall>* out) { ctx_.log = out; }
    Color clearColor = Color::Hex(0xFFF6EC);  // used when no camera is active

    struct Stats {
        int views = 0;     // views visited
        int graphics = 0;  // Draw calls made
        int batches = 0;   // SDL_RenderGeometry calls
        int vertices = 0;
        int copies = 0;             // rect copies / fills (software renderers)
        int frames = 0;             // frames drawn (skipped idle frames do not count)
        int targetDraws = 0;        // camera target textures drawn again this frame
        int partialFrames = 0;      // frames drawn again only where they changed (of `frames`)
        int64_t redrawnPixels = 0;  // pixels of the rectangles drawn again in the last frame
    };
    const Stats& stats() const { return stats_; }

  private:
    struct Clip {
        bool on;
        PixelRect r;
    };
    void DrawView(View* v, const Affine& parentWorld, const Rect* parentRect, float alpha);
    // Draws every active canvas (into the recording when one is set).
    void DrawCanvases();
    // The rectangles (at most a few, merged) where `now` differs from `last_`; false when the
    // whole screen is cheaper to draw.
    bool ChangedRects(const RenderContext::DrawList& now, std::vector<PixelRect>& out) const;
    void BeginStats();
    // Draws the subtree of every camera with a target texture into it, where it changed.
    void DrawTargets();
    uint64_t SettingsSignature() const;

    SDL_Renderer* sdl_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    bool owns_ = false;
    uint64_t serial_ = 0;
    RenderContext ctx_;
    TextRenderer text_;
    mutable std::vector<Canvas*> canvases_;  // reused every frame (and by NeedsRedraw)
    std::vector<Camera*> targetCameras_;     // reused every frame
    View* targetRoot_ = nullptr;             // the camera view being drawn into its texture
    ImageRGBA targetPixels_;                 // read-back buffer of a target (reused)
    uint64_t drawnStamp_ = 0;
    uint64_t drawnSignature_ = 0;
    bool forced_ = true;
    // The last frame recorded, what it was drawn on, and the texture stamp after it.
    RenderContext::DrawList frame_, last_;
    bool lastValid_ = false;
    bool whole_ = true;
    uint64_t lastSignature_ = 0;
    uint64_t lastTextureStamp_ = 0;
    std::vector<PixelRect> changed_;  // reused every frame
    Stats stats_;
    Renderer* previous_ = nullptr;
};

}  // namespace ds
