/*
 * Records the old pixels of touched tiles while a step is open, and swaps them with the page to
 * undo or redo. BeginStep, Touch and EndStep must come in that order, with Touch called before the
 * pixels change. Closed steps sit in steps_, where cursor_ parts the applied ones from the undone
 * ones, and bytes_ holds the sum of their sizes for Evict.
 */
#include "platform/paint/PaintHistory.h"

#include <algorithm>

namespace ds {

// The tile counts round up: a page 100 wide has (100 + 63) / 64 = 2 columns, the last one 36
// pixels wide. At least one step is always allowed.
PaintHistory::PaintHistory(uint32_t* pixels, int w, int h, size_t byteBudget, int maxSteps)
    : pixels_(pixels),
      w_(w),
      h_(h),
      cols_((w + kTile - 1) / kTile),
      rows_((h + kTile - 1) / kTile),
      budget_(byteBudget),
      maxSteps_(std::max(maxSteps, 1)),
      kept_(static_cast<size_t>(cols_) * rows_, 0) {}

void PaintHistory::Encode(int index, std::vector<uint32_t>& out, bool& raw) const {
    out.clear();
    int tx = index % cols_, ty = index / cols_;
    int x0 = tx * kTile, y0 = ty * kTile;
    int x1 = std::min(x0 + kTile, w_), y1 = std::min(y0 + kTile, h_);
    size_t words = static_cast<size_t>(x1 - x0) * (y1 - y0);
    raw = false;
    uint32_t run = 0, value = 0;
    for (int y = y0; y < y1; ++y) {
        const uint32_t* row = pixels_ + static_cast<size_t>(y) * w_;
        for (int x = x0; x < x1; ++x) {
            // A run carries on over the end of a tile row, so a flat 64 by 64 tile becomes one
            // pair, 4096 and its colour.
            if (run > 0 && row[x] == value) {
                ++run;
                continue;
            }
            if (run > 0) {
                out.push_back(run);
                out.push_back(value);
                // Gives up once the pairs take as much room as the pixels. This leaves only the
                // inner loop, hence the same test after it.
                if (out.size() >= words) break;
            }
            value = row[x];
            run = 1;
        }
        if (out.size() >= words) break;
    }
    if (out.size() >= words) {
        // Busy pixels (glitter, noise): runs would cost more than the pixels themselves.
        raw = true;
        out.clear();
        out.reserve(words);
        for (int y = y0; y < y1; ++y)
            out.insert(out.end(), pixels_ + static_cast<size_t>(y) * w_ + x0,
                       pixels_ + static_cast<size_t>(y) * w_ + x1);
        return;
    }
    if (run > 0) {
        out.push_back(run);
        out.push_back(value);
    }
    // Tile::Bytes counts capacity, so spare room would be charged to the budget.
    out.shrink_to_fit();
}

namespace {

// Walks the stored words of a tile against the page pixels they belong to, in row order:
// fn(page pixel, stored value) returns false to stop. False when stopped or the list ran short.
template <class Fn>
bool Walk(uint32_t* pixels, int w, int x0, int y0, int x1, int y1,
          const std::vector<uint32_t>& words, bool raw, Fn fn) {
    size_t i = 0;
    uint32_t left = 0, value = 0;
    for (int y = y0; y < y1; ++y) {
        uint32_t* row = pixels + static_cast<size_t>(y) * w;
        for (int x = x0; x < x1; ++x) {
            if (raw) {
                if (i >= words.size()) return false;
                value = words[i++];
            } else if (left == 0) {
                if (i + 1 >= words.size()) return false;
                // A run must be at least 1, as Encode writes it; a zero would wrap the unsigned
                // countdown below.
                left = words[i];
                value = words[i + 1];
                i += 2;
            }
            if (!fn(row[x], value)) return false;
            if (!raw) --left;
        }
    }
    return true;
}

}  // namespace

void PaintHistory::Decode(int index, const std::vector<uint32_t>& rle, bool raw) {
    int x0 = (index % cols_) * kTile, y0 = (index / cols_) * kTile;
    Walk(pixels_, w_, x0, y0, std::min(x0 + kTile, w_), std::min(y0 + kTile, h_), rle, raw,
         [](uint32_t& px, uint32_t v) {
             px = v;
             return true;
         });
}

// A single differing pixel, or a word list that runs short, makes the tile count as changed.
bool PaintHistory::SameAsPage(int index, const std::vector<uint32_t>& rle, bool raw) const {
    int x0 = (index % cols_) * kTile, y0 = (index / cols_) * kTile;
    return Walk(pixels_, w_, x0, y0, std::min(x0 + kTile, w_), std::min(y0 + kTile, h_), rle, raw,
                [](uint32_t& px, uint32_t v) { return px == v; });
}

void PaintHistory::BeginStep() {
    // A step left open is closed as a step of its own, not merged into the new one.
    if (open_) EndStep();
    open_ = true;
    current_ = Step{};
    std::fill(kept_.begin(), kept_.end(), 0);
}

void PaintHistory::Touch(int x0, int y0, int x1, int y1) {
    if (!open_) return;
    // x1 and y1 are exclusive, hence the - 1: x from 60 to 65 meets columns 0 and 1, but 60 to 64
    // only column 0.
    int c0 = std::max(x0, 0) / kTile, r0 = std::max(y0, 0) / kTile;
    int c1 = std::min(x1 - 1, w_ - 1) / kTile, r1 = std::min(y1 - 1, h_ - 1) / kTile;
    // Needed despite the clamping above: division rounds toward zero, so a rectangle wholly left
    // of the page, with x1 = -5, would still give column 0.
    if (x1 <= 0 || y1 <= 0 || x0 >= w_ || y0 >= h_) return;
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c) {
            int index = r * cols_ + c;
            if (kept_[index]) continue;
            kept_[index] = 1;
            Tile t;
            t.index = index;
            Encode(index, t.rle, t.raw);
            current_.tiles.push_back(std::move(t));
        }
}

bool PaintHistory::EndStep() {
    if (!open_) return false;
    open_ = false;
    Step s;
    for (Tile& t : current_.tiles) {
        if (SameAsPage(t.index, t.rle, t.raw)) continue;
        s.bytes += t.Bytes();
        s.tiles.push_back(std::move(t));
    }
    current_ = Step{};
    // Returns before the undone steps are dropped, so a stroke that changed nothing leaves redo
    // available.
    if (s.tiles.empty()) return false;
    // A new step forgets the steps that were undone.
    for (size_t i = static_cast<size_t>(cursor_); i < steps_.size(); ++i) bytes_ -= steps_[i].bytes;
    // With five steps and cursor_ at 3, the last two go and the new step becomes the fourth.
    steps_.resize(static_cast<size_t>(cursor_));
    bytes_ += s.bytes;
    steps_.push_back(std::move(s));
    cursor_ = static_cast<int>(steps_.size());
    Evict();
    return true;
}

void PaintHistory::CancelStep() {
    if (!open_) return;
    open_ = false;
    for (const Tile& t : current_.tiles) Decode(t.index, t.rle, t.raw);
    current_ = Step{};
}

void PaintHistory::Evict() {
    // Oldest first; the newest step stays even when it alone is over the budget.
    size_t drop = 0;
    // With maxSteps_ 3 and four steps, one is dropped and cursor_ goes from 4 to 3. EndStep calls
    // this with cursor_ at the end of the list, so the subtraction below cannot make it negative.
    while (drop + 1 < steps_.size() &&
           (bytes_ > budget_ || static_cast<int>(steps_.size() - drop) > maxSteps_)) {
        bytes_ -= steps_[drop].bytes;
        ++drop;
    }
    if (drop == 0) return;
    steps_.erase(steps_.begin(), steps_.begin() + static_cast<long>(drop));
    cursor_ -= static_cast<int>(drop);
}

void PaintHistory::Swap(Step& s, int dirty[4]) {
    // Starts inside out, so the first tile sets all four sides. The result covers whole tiles, cut
    // at the page's edge.
    int box[4] = {w_, h_, 0, 0};
    std::vector<uint32_t> now;
    bytes_ -= s.bytes;
    s.bytes = 0;
    for (Tile& t : s.tiles) {
        bool nowRaw = false;
        // The page's pixels must be encoded before Decode overwrites them, or the opposite
        // direction would have nothing to restore.
        Encode(t.index, now, nowRaw);
        Decode(t.index, t.rle, t.raw);
        t.rle.swap(now);
        t.raw = nowRaw;
        s.bytes += t.Bytes();
        int x = (t.index % cols_) * kTile, y = (t.index / cols_) * kTile;
        box[0] = std::min(box[0], x);
        box[1] = std::min(box[1], y);
        box[2] = std::max(box[2], std::min(x + kTile, w_));
        box[3] = std::max(box[3], std::min(y + kTile, h_));
    }
    bytes_ += s.bytes;
    if (dirty) std::copy(box, box + 4, dirty);
}

bool PaintHistory::Undo(int dirty[4]) {
    // An unfinished stroke is closed first, so it is the step undone.
    if (open_) EndStep();
    if (cursor_ == 0) return false;
    --cursor_;
    Swap(steps_[static_cast<size_t>(cursor_)], dirty);
    return true;
}

bool PaintHistory::Redo(int dirty[4]) {
    // If the open step changed anything, closing it forgets the undone steps and there is nothing
    // left to redo.
    if (open_) EndStep();
    if (cursor_ >= static_cast<int>(steps_.size())) return false;
    Swap(steps_[static_cast<size_t>(cursor_)], dirty);
    ++cursor_;
    return true;
}

// Forgets the history without touching the page; an open step is dropped and its pixels are not
// put back.
void PaintHistory::Clear() {
    steps_.clear();
    cursor_ = 0;
    bytes_ = 0;
    open_ = false;
    current_ = Step{};
}

}  // namespace ds
