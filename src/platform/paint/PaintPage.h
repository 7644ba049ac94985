// One painting page: 1024 × 1024 opaque pixels drawn with cairo, under a design outline, with its
// undo history. Strokes are smoothed (quadratic curves through the midpoints of the touch samples,
// round caps and joins, so fast moves leave no gaps) and drawn when flushed: the canvas flushes
// right before it draws, so a stroke shows in the frame its samples arrived.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Image.h"
#include "platform/core/Math.h"
#include "platform/paint/PaintHistory.h"
#include "platform/paint/PaintTypes.h"

typedef struct _cairo cairo_t;

namespace ds {

class PaintOutline;
class Texture;

class PaintPage {
  public:
    static constexpr int kSize = 1024;
    static constexpr uint32_t kPaper =
        0xFFFFFFFFu;  // the page's own colour (what the eraser paints)
    static constexpr size_t kHistoryBudget = 64u << 20;
    static constexpr int kMaxSteps = 60;

    PaintPage();
    ~PaintPage();
    PaintPage(const PaintPage&) = delete;
    PaintPage& operator=(const PaintPage&) = delete;

    void SetOutline(std::shared_ptr<const PaintOutline> outline) { outline_ = std::move(outline); }
    const std::shared_ptr<const PaintOutline>& outline() const { return outline_; }

    // ---- painting (page pixels, y down) --------------------------------------------------------
    // Starts a stroke with the line's brush, colour or texture and width; draws a dot at `p`.
    void BeginStroke(Vec2 p, const LineConfig& line);
    // Adds a touch sample; drawn at the next Flush.
    void StrokeTo(Vec2 p);
    // Draws the samples added since the last flush.
    void Flush();
    // Draws what is left and closes the stroke as one undo step.
    void EndStroke();
    // Takes the open stroke back off the page without a trace in the history.
    void CancelStroke();
    bool stroking() const { return stroking_; }
    // Bucket fill from `p` up to the outline's lines, one undo step; false when nothing changed.
    bool Fill(Vec2 p, const LineConfig& line);

    bool Undo();
    bool Redo();
    const PaintHistory& history() const { return history_; }

    // ---- the pixels --------------------------------------------------------------------------
    // Native 0xAARRGGBB words, kSize × kSize, always opaque.
    const uint32_t* pixels() const;
    uint32_t PixelAt(int x, int y) const;
    // The texture the canvas draws (updated in place as the page changes).
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    // Blank paper, history cleared.
    void Clear();
    // Replaces the page with `img` (any size is scaled to the page; alpha is put on paper);
    // history cleared.
    void Assign(const ImageRGBA& img);
    ImageRGBA ToRGBA() const;
    // The page scaled to side × side (RGBA) with the outline drawn over it: the thumbnail.
    ImageRGBA Thumbnail(int side) const;
    // True after a change since the last MarkSaved.
    bool dirty() const { return dirty_; }
    void MarkSaved() { dirty_ = false; }

  private:
    void SetSource(cairo_t* cr, const LineConfig& line) const;
    void StrokeSegment(Vec2 from, Vec2 ctrl, Vec2 to);
    void Changed(int x0, int y0, int x1, int y1);

    std::shared_ptr<Texture> texture_;
    cairo_surface_t* surface_ = nullptr;
    cairo_t* cr_ = nullptr;
    std::shared_ptr<const PaintOutline> outline_;
    PaintHistory history_;
    bool stroking_ = false;
    LineConfig line_;
    float width_ = 0;
    std::vector<Vec2> samples_;  // every sample of the open stroke
    size_t drawn_ = 0;           // samples already drawn
    Vec2 tail_;                  // where the drawn part of the stroke ends
    bool dirty_ = false;
};

}  // namespace ds
