// Undo and redo of a painting page, kept as the tiles a step changed rather than whole pages.
//
// A step begins before a stroke or fill; every rectangle about to change is announced with Touch,
// which keeps each tile's old pixels the first time the step touches it. When the step ends, tiles
// that came out unchanged are dropped. Undo and redo swap a step's tiles with the page, so the
// same memory serves both directions. Tiles are run-length coded (flat colour is the common case on
// a colouring page); the oldest steps are forgotten when the total passes the byte budget.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace ds {

class PaintHistory {
  public:
    static constexpr int kTile = 64;
    // `pixels` is the page (w × h 32-bit words), owned by the caller and alive as long as this.
    PaintHistory(uint32_t* pixels, int w, int h, size_t byteBudget, int maxSteps);

    void BeginStep();
    // Keeps the old pixels of every tile meeting [x0, x1) × [y0, y1) not yet kept by this step.
    void Touch(int x0, int y0, int x1, int y1);
    // Closes the step; true when it changed anything (an empty step is dropped).
    bool EndStep();
    // Puts back the open step's tiles and drops it (a stroke turned into a pinch).
    void CancelStep();
    bool stepOpen() const { return open_; }

    // Undo / redo one step; `dirty` gets the changed pixel rectangle (x0, y0, x1, y1).
    bool Undo(int dirty[4] = nullptr);
    bool Redo(int dirty[4] = nullptr);
    bool HasCurrentStep() const { return cursor_ > 0; }  // a step to undo
    bool HasRedoStep() const { return cursor_ < static_cast<int>(steps_.size()); }
    int steps() const { return static_cast<int>(steps_.size()); }
    size_t bytes() const { return bytes_; }
    size_t byteBudget() const { return budget_; }
    void Clear();

  private:
    struct Tile {
        int index = 0;
        std::vector<uint32_t> rle;  // (run length, value) pairs, or the raw words when `raw`
        bool raw = false;
        size_t Bytes() const { return rle.capacity() * sizeof(uint32_t) + sizeof(Tile); }
    };
    struct Step {
        std::vector<Tile> tiles;
        size_t bytes = 0;
    };
    void Encode(int index, std::vector<uint32_t>& out, bool& raw) const;
    void Decode(int index, const std::vector<uint32_t>& rle, bool raw);
    bool SameAsPage(int index, const std::vector<uint32_t>& rle, bool raw) const;
    void Swap(Step& s, int dirty[4]);
    void Evict();

    uint32_t* pixels_;
    int w_, h_, cols_, rows_;
    size_t budget_;
    int maxSteps_;
    std::vector<Step> steps_;
    int cursor_ = 0;  // steps_[0, cursor_) are applied
    size_t bytes_ = 0;
    bool open_ = false;
    Step current_;
    std::vector<uint8_t> kept_;  // per tile: kept by the open step
};

}  // namespace ds
