/*
 * Packs boxes into fixed-size pages by tracking the maximal free rectangles of each page. Insert
 * picks a free rectangle, cuts the placed box out of every free rectangle it touches, then drops
 * those that lie inside another. PackPages sorts the items, offers each one to the open pages in
 * turn and opens a new page when none takes it. It then repacks the last page through PackOne in
 * smaller trial bins and keeps the first result that fits.
 */
#include "MaxRectsBin.h"

#include <algorithm>
#include <climits>
#include <numeric>

namespace ds::atlas {
namespace {

// Shared edges count as inside, so a rectangle contains an exact copy of itself; PruneFreeRects
// has to allow for that.
bool Contains(const PixelRect& outer, const PixelRect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

}  // namespace

MaxRectsBin::MaxRectsBin(int width, int height) : width_(width), height_(height) {
    // An empty page is one free rectangle covering everything; all later ones are cut from it.
    free_.push_back({0, 0, width, height});
}

std::optional<PixelRect> MaxRectsBin::Insert(int w, int h) {
    // A box with a zero or negative side is refused in the same way as one larger than the page.
    if (w <= 0 || h <= 0 || w > width_ || h > height_) return std::nullopt;
    int bestShort = INT_MAX, bestLong = INT_MAX;
    std::optional<PixelRect> best;
    for (const PixelRect& f : free_) {
        if (f.w < w || f.h < h) continue;
        int leftW = f.w - w, leftH = f.h - h;
        int shortSide = std::min(leftW, leftH), longSide = std::max(leftW, leftH);
        // Smaller short leftover wins, then smaller long leftover; on a full tie the earlier
        // rectangle stays. For a 30x40 box, a free 50x40 leaves 20 and 0 while a free 32x90 leaves
        // 2 and 50, so the first wins with 0 against 2.
        if (shortSide < bestShort || (shortSide == bestShort && longSide < bestLong)) {
            bestShort = shortSide;
            bestLong = longSide;
            best = PixelRect{f.x, f.y, w, h};
        }
    }
    if (!best) return std::nullopt;
    // best is a copy, so it stays valid while the split replaces free_. The split must come before
    // the prune, because it is what creates the nested rectangles.
    SplitFreeRects(*best);
    PruneFreeRects();
    usedW_ = std::max(usedW_, best->x + best->w);
    usedH_ = std::max(usedH_, best->y + best->h);
    return best;
}

void MaxRectsBin::SplitFreeRects(const PixelRect& p) {
    std::vector<PixelRect> next;
    next.reserve(free_.size() + 4);
    for (const PixelRect& f : free_) {
        // The comparisons are strict, so rectangles that only share an edge do not overlap: a box
        // spanning x 0 to 30 leaves a free rectangle starting at x 30 untouched.
        bool overlaps = p.x < f.x + f.w && f.x < p.x + p.w && p.y < f.y + f.h && f.y < p.y + p.h;
        if (!overlaps) {
            next.push_back(f);
            continue;
        }
        // Keep the up to four maximal pieces of f that lie outside p.
        if (p.x > f.x) next.push_back({f.x, f.y, p.x - f.x, f.h});
        // Each piece keeps the full height or width of f, so pieces may overlap one another. A
        // 30x40 box at the corner of a 100x100 page leaves {30,0,70,100} and {0,40,100,60}, which
        // share a 70x60 area; a later box placed there cuts both.
        if (p.x + p.w < f.x + f.w) next.push_back({p.x + p.w, f.y, f.x + f.w - (p.x + p.w), f.h});
        if (p.y > f.y) next.push_back({f.x, f.y, f.w, p.y - f.y});
        if (p.y + p.h < f.y + f.h) next.push_back({f.x, p.y + p.h, f.w, f.y + f.h - (p.y + p.h)});
    }
    free_ = std::move(next);
}

void MaxRectsBin::PruneFreeRects() {
    std::vector<bool> dead(free_.size(), false);
    for (size_t i = 0; i < free_.size(); ++i) {
        if (dead[i]) continue;
        for (size_t j = 0; j < free_.size(); ++j) {
            // Skipping dead rectangles keeps one of two identical ones: the first is dropped
            // because the second contains it, and the second then no longer compares against the
            // first.
            if (i == j || dead[j]) continue;
            if (Contains(free_[j], free_[i])) {
                dead[i] = true;
                break;
            }
        }
    }
    // Compacts in place and keeps the order, which matters because Insert settles ties by
    // position.
    size_t k = 0;
    for (size_t i = 0; i < free_.size(); ++i)
        if (!dead[i]) free_[k++] = free_[i];
    free_.resize(k);
}

namespace {

// Packs `order` into one bin of w x h; false when something does not fit.
bool PackOne(const std::vector<PackItem>& items, const std::vector<size_t>& order, int w, int h,
             std::vector<PixelRect>* boxes, int* usedW, int* usedH) {
    // Every try starts from an empty bin. After a false return boxes holds only a partial layout,
    // so the caller must not use it.
    MaxRectsBin bin(w, h);
    boxes->clear();
    for (size_t i : order) {
        auto box = bin.Insert(items[i].w, items[i].h);
        if (!box) return false;
        boxes->push_back(*box);
    }
    *usedW = bin.UsedWidth();
    *usedH = bin.UsedHeight();
    return true;
}

}  // namespace

PackResult PackPages(const std::vector<PackItem>& items, int pageW, int pageH) {
    PackResult result;
    // Sized up front because items are placed in sorted order but stored under their input index.
    result.placements.resize(items.size());
    std::vector<size_t> order(items.size());
    std::iota(order.begin(), order.end(), size_t{0});
    // Tall and wide boxes first: the usual MaxRects order, and it keeps small pieces for the gaps.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        // The longer side decides, then the area: 10x200 goes before 100x100 although it covers
        // less. Full ties keep input order through the stable sort, which makes the layout
        // repeatable.
        int ma = std::max(items[a].w, items[a].h), mb = std::max(items[b].w, items[b].h);
        if (ma != mb) return ma > mb;
        return items[a].w * items[a].h > items[b].w * items[b].h;
    });

    std::vector<MaxRectsBin> bins;
    std::vector<std::vector<size_t>> pageItems;
    for (size_t i : order) {
        std::optional<PixelRect> box;
        size_t page = 0;
        // The increment still runs after a successful Insert, so page ends one past the page that
        // took the box; a fit on page 0 leaves page at 1 and the decrement below restores it.
        for (; page < bins.size() && !box; ++page) box = bins[page].Insert(items[i].w, items[i].h);
        if (box) {
            --page;
        } else {
            bins.emplace_back(pageW, pageH);
            pageItems.emplace_back();
            page = bins.size() - 1;
            box = bins[page].Insert(items[i].w, items[i].h);
            if (!box) box = PixelRect{0, 0, items[i].w, items[i].h};  // oversize: caller's bug
        }
        result.placements[i] = {int(page), *box};
        pageItems[page].push_back(i);
    }
    for (const MaxRectsBin& bin : bins) result.pages.push_back({bin.UsedWidth(), bin.UsedHeight()});

    // The last page is usually part-empty: repack it into the smallest bin that holds it, trying
    // sizes in steps of 64 by increasing area, so its texture does not waste memory.
    if (!pageItems.empty()) {
        const std::vector<size_t>& last = pageItems.back();
        long long area = 0;
        int minW = 0, minH = 0;
        for (size_t i : last) {
            area += static_cast<long long>(items[i].w) * items[i].h;
            minW = std::max(minW, items[i].w);
            minH = std::max(minH, items[i].h);
        }
        const PackResult::PageSize current = result.pages.back();
        struct Candidate {
            int w, h;
        };
        std::vector<Candidate> candidates;
        // Rounds the widest item up to a multiple of 64, so 64 stays 64 and 65 becomes 128. Only
        // sizes that could hold the total area and are smaller than the page's present used size
        // are kept.
        for (int w = (minW + 63) / 64 * 64; w <= pageW; w += 64)
            for (int h = (minH + 63) / 64 * 64; h <= pageH; h += 64)
                if (static_cast<long long>(w) * h >= area &&
                    static_cast<long long>(w) * h < static_cast<long long>(current.w) * current.h)
                    candidates.push_back({w, h});
        // Smallest area first, so the search can stop at the first size that packs. At equal area
        // 128x128 is tried before 64x256.
        std::stable_sort(candidates.begin(), candidates.end(), [](Candidate a, Candidate b) {
            long long aa = static_cast<long long>(a.w) * a.h,
                      bb = static_cast<long long>(b.w) * b.h;
            if (aa != bb) return aa < bb;
            return std::abs(a.w - a.h) < std::abs(b.w - b.h);  // squarer first
        });
        std::vector<PixelRect> boxes;
        int usedW = 0, usedH = 0;
        int tries = 0;
        for (const Candidate& c : candidates) {
            // Packing fails only near the area bound; cap the search so huge pages stay quick.
            if (++tries > 400) break;
            if (!PackOne(items, last, c.w, c.h, &boxes, &usedW, &usedH)) continue;
            if (static_cast<long long>(usedW) * usedH >=
                static_cast<long long>(current.w) * current.h)
                continue;
            // PackOne adds boxes in the order of last, so index k matches in both. Only the box
            // changes; the page number stays valid.
            for (size_t k = 0; k < last.size(); ++k) result.placements[last[k]].box = boxes[k];
            result.pages.back() = {usedW, usedH};
            break;
        }
    }
    return result;
}

}  // namespace ds::atlas
