// What a Graphic sees while it draws: the view's rect and transforms, the alpha inherited from
// canvas groups, the clip of the masks above it, and calls that queue textured or flat geometry.
// Geometry is batched across graphics that share a texture and flushed as one SDL_RenderGeometry
// call when the texture or the clip changes; the buffers are reused, so a frame allocates nothing.
// A frame can also be recorded instead of sent (`recording`): each copy, fill and geometry batch
// becomes a Command with the pixels it may touch, and Execute sends a list later, whole or only
// what touches a rectangle (the renderer redraws only what changed since the last frame).
// On a software renderer, axis-aligned quads and rects go out as SDL_RenderCopyF /
// SDL_RenderFillRectF instead: SDL's software triangle rasteriser is ~20x slower than its rect
// blitter for the same pixels, and most UI quads are axis-aligned. Tints become texture colour
// and alpha mods there, which multiply exactly as vertex colours do.
#pragma once
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/core/Math.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace ds {

// A rectangle of whole pixels, top-left origin (SDL's convention).
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
};
// What two rectangles share (empty: zero width or height).
inline PixelRect Intersect(const PixelRect& a, const PixelRect& b) {
    int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// FNV-style mixing for the keys that tell frames apart.
inline uint64_t HashMix(uint64_t h, uint64_t v) {
    return (h ^ v) * 1099511628211ull;
}
inline uint64_t FloatBits(float f) {
    uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

class Renderer;
class Texture;
class View;

class RenderContext {
  public:
    explicit RenderContext(Renderer& r) : renderer_(&r) {}

    // ---- the graphic being drawn (set by the renderer before each Draw) ----------------------
    View* view = nullptr;
    Rect rect;             // the view's rect in its local space (origin at the pivot)
    Affine localToWorld;   // view local → world (canvas units, y up)
    Affine worldToPixels;  // world → target pixels (x right, y down): the canvas → screen step
    Affine localToPixels;  // the two above combined
    float alpha = 1;       // product of the canvas group alphas above and on this view
    float pixelsPerUnit = 1;  // target pixels per canvas unit; text is rasterised at size × this
    // The clip of the masks above, in target pixels (top-left origin); ignored when !clipped.
    bool clipped = false;
    PixelRect clip;

    Renderer& renderer() const { return *renderer_; }
    SDL_Renderer* sdl() const;
    // The SDL texture of `t` for this renderer (uploaded on first use), or null if it failed.
    SDL_Texture* Resolve(Texture* t) const;

    // ---- drawing (local coordinates of the view, y up) ----------------------------------------
    // A quad covering local rect `dst` showing pixels `srcPx` (y down) of a texture of size
    // texW × texH, tinted by `color` × alpha. flipX mirrors the picture inside `dst`. With
    // `snap`, an axis-aligned quad is put on whole pixels (text stays crisp).
    void Quad(SDL_Texture* tex, int texW, int texH, const Rect& dst, const Rect& srcPx, Color color,
              bool flipX = false, bool snap = false);
    // A flat rectangle of `color` × alpha.
    void Fill(const Rect& dst, Color color);
    // Triangles in local coordinates with uv in 0..1 (v down), one colour for all vertices.
    void Triangles(SDL_Texture* tex, const Vec2* pos, const Vec2* uv, int count, const int* indices,
                   int indexCount, Color color);
    // Sends the queued geometry to SDL. The renderer calls it before changing clip or target.
    void Flush();
    // Applies `clipped`/`clip` to SDL (flushing first).
    void ApplyClip();

    // Counters of the current frame.
    int batches = 0;
    int vertices = 0;
    int copies = 0;  // rect copies and fills sent directly
    // Whether axis-aligned quads go out as rect copies (set by the renderer).
    bool useRectCopies = false;

    // One rect copy or flat fill as it went to SDL (benchmarks replay a frame from these).
    struct DrawCall {
        SDL_Texture* texture = nullptr;  // null for a flat fill
        PixelRect src;
        float x = 0, y = 0, w = 0, h = 0;  // destination, target pixels
        uint8_t r = 255, g = 255, b = 255, a = 255;
        double degrees = 0;
        bool flipH = false, flipV = false;
        bool clipped = false;
        PixelRect clip;
    };
    // When set, every rect copy and fill is appended here too (geometry batches are not).
    std::vector<DrawCall>* log = nullptr;

    // Same layout as SDL_Vertex (checked in the source), so game code never includes SDL.
    struct Vertex {
        float x, y;
        uint8_t r, g, b, a;
        float u, v;
    };

    // One draw as it goes to SDL.
    struct Command {
        enum class Kind : uint8_t { Copy, Fill, Geometry };
        Kind kind = Kind::Copy;
        bool flipH = false, flipV = false;
        bool clipped = false;
        uint8_t r = 255, g = 255, b = 255, a = 255;
        SDL_Texture* texture = nullptr;    // copies and textured geometry
        PixelRect src;                     // copies: texture pixels
        float x = 0, y = 0, w = 0, h = 0;  // copies and fills: destination, target pixels
        double degrees = 0;                // copies: turned about the centre, clockwise
        PixelRect clip;                    // when clipped
        int firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;  // geometry
        PixelRect bounds;   // the target pixels it may touch (inside its clip)
        uint64_t hash = 0;  // of everything above but the bounds
    };
    // A recorded frame: its commands in order, with the geometry's vertices and indices.
    struct DrawList {
        std::vector<Command> commands;
        std::vector<Vertex> vertices;
        std::vector<int> indices;
        void Clear() {
            commands.clear();
            vertices.clear();
            indices.clear();
        }
    };
    // When set, draws are appended here instead of sent to SDL.
    DrawList* recording = nullptr;
    // Sends `list` to SDL in order. With `only`, just the commands whose bounds meet that
    // rectangle, each clipped to it as well as to its own clip. Leaves the clip unset.
    void Execute(const DrawList& list, const PixelRect* only = nullptr);

  private:
    // Sends `cmd` now, or records it (with its bounds and hash) while recording.
    void Emit(Command& cmd);
    void Send(const Command& cmd, const Vertex* verts, const int* indices);
    void Use(SDL_Texture* tex);
    void CopyRect(SDL_Texture* tex, const Rect& dst, const Rect& srcPx, Color c, bool flipX,
                  bool snap);
    // A rotated (not skewed) quad as one rotating copy (software renderer).
    void CopyRectRotated(SDL_Texture* tex, const Rect& dst, const Rect& srcPx, Color c, bool flipX);
    Renderer* renderer_;
    SDL_Texture* batchTex_ = nullptr;
    bool appliedClipped_ = false;  // the clip of the last ApplyClip
    PixelRect appliedClip_;
    std::vector<Vertex> verts_;
    std::vector<int> indices_;
};

}  // namespace ds
