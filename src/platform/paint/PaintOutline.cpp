/*
 * Works out from a picture's alpha which pixels are lines and which lie inside the design, and
 * limits bucket fills by the same lines. Load decodes a file once and passes it to FromImage,
 * which floods inward from the page border and stores the inverse as the inside mask. FloodRegion
 * runs the same flood from a single point. Both treat a pixel as open while LineAt is below
 * kLineAlpha.
 */
#include "platform/paint/PaintOutline.h"

#include <map>

#include "platform/log/Log.h"
#include "platform/render/Png.h"
#include "platform/render/Sprite.h"

namespace ds {
namespace {

std::map<std::string, std::shared_ptr<const PaintOutline>>& Cache() {
    static auto* c = new std::map<std::string, std::shared_ptr<const PaintOutline>>();
    return *c;
}

// Scanline flood over pixels where `open(x, y)`; marks `mask` and grows `box`.
template <class Open>
long Flood(int w, int h, int sx, int sy, std::vector<uint8_t>& mask, int box[4], Open open) {
    // A start outside the page fills nothing; FloodRegion relies on this check when there is an
    // outline.
    if (sx < 0 || sy < 0 || sx >= w || sy >= h) return 0;
    auto at = [&](int x, int y) { return static_cast<size_t>(y) * w + x; };
    // An already marked start costs only this test, which lets FromImage try every border pixel
    // with one shared mask.
    if (mask[at(sx, sy)] || !open(sx, sy)) return 0;
    long count = 0;
    std::vector<std::pair<int, int>> stack{{sx, sy}};
    while (!stack.empty()) {
        auto [x, y] = stack.back();
        stack.pop_back();
        // Another run may have covered this start since it was pushed.
        if (mask[at(x, y)] || !open(x, y)) continue;
        // Widen to the whole open run. With pixels 2 to 5 open and x = 4, l becomes 2 and r 5, so
        // count grows by 4 and the box spans 2 to 6, its right edge exclusive.
        int l = x, r = x;
        while (l > 0 && !mask[at(l - 1, y)] && open(l - 1, y)) --l;
        while (r + 1 < w && !mask[at(r + 1, y)] && open(r + 1, y)) ++r;
        for (int i = l; i <= r; ++i) mask[at(i, y)] = 255;
        count += r - l + 1;
        box[0] = std::min(box[0], l);
        box[2] = std::max(box[2], r + 1);
        box[1] = std::min(box[1], y);
        box[3] = std::max(box[3], y + 1);
        for (int ny : {y - 1, y + 1}) {
            if (ny < 0 || ny >= h) continue;
            // Push one start per open stretch above or below the run. If 2, 3 and 5 are open and 4
            // is a line, 2 and 5 are pushed. Looking only between l and r keeps the fill from
            // slipping through diagonal gaps.
            bool inRun = false;
            for (int i = l; i <= r; ++i) {
                bool can = !mask[at(i, ny)] && open(i, ny);
                if (can && !inRun) stack.emplace_back(i, ny);
                inRun = can;
            }
        }
    }
    return count;
}

}  // namespace

std::shared_ptr<PaintOutline> PaintOutline::FromImage(ImageRGBA img, std::string name) {
    if (!img.Valid() || img.w != kSize || img.h != kSize) return nullptr;
    auto o = std::make_shared<PaintOutline>();
    o->name_ = std::move(name);
    o->image_ = std::move(img);
    // Inside = whatever the page border cannot reach without crossing a line.
    std::vector<uint8_t> outside(static_cast<size_t>(kSize) * kSize, 0);
    // Flood needs a box to grow, but its result is not used here.
    int box[4] = {kSize, kSize, 0, 0};
    auto open = [&](int x, int y) { return o->LineAt(x, y) < kLineAlpha; };
    for (int i = 0; i < kSize; ++i) {
        Flood(kSize, kSize, i, 0, outside, box, open);
        Flood(kSize, kSize, i, kSize - 1, outside, box, open);
        Flood(kSize, kSize, 0, i, outside, box, open);
        Flood(kSize, kSize, kSize - 1, i, outside, box, open);
    }
    o->inside_.resize(outside.size());
    // Lines are never marked as outside, so they count as inside, as do pockets they enclose. A
    // gap in a line lets the outside flood in.
    for (size_t i = 0; i < outside.size(); ++i) o->inside_[i] = outside[i] ? 0 : 255;
    return o;
}

std::shared_ptr<const PaintOutline> PaintOutline::Load(const std::string& file) {
    auto& cache = Cache();
    if (auto it = cache.find(file); it != cache.end()) return it->second;
    std::string err;
    auto img = Png::Load(file, &err);
    if (!img) {
        Log::Error("[paint] cannot read the outline {}: {}", file, err);
        return nullptr;
    }
    auto o = FromImage(std::move(*img), file);
    if (!o) {
        Log::Error("[paint] the outline {} is not {}x{}", file, kSize, kSize);
        return nullptr;
    }
    // Only successes are stored, so a failed file is tried again at the next Load.
    cache[file] = o;
    return o;
}

void PaintOutline::ClearCache() {
    // Outlines still held elsewhere stay alive; the next Load decodes a new object.
    Cache().clear();
}

std::shared_ptr<Sprite> PaintOutline::sprite() const {
    if (!sprite_) sprite_ = Sprites::FromImage(image_, name_);
    return sprite_;
}

uint8_t PaintOutline::LineAt(int x, int y) const {
    // Outside counts as full line coverage, so it also stops a fill.
    if (x < 0 || y < 0 || x >= image_.w || y >= image_.h) return 255;
    return image_.pixels[(static_cast<size_t>(y) * image_.w + x) * 4 + 3];
}

long FloodRegion(const PaintOutline* outline, int w, int h, int x, int y,
                 std::vector<uint8_t>& mask, int box[4]) {
    mask.assign(static_cast<size_t>(w) * h, 0);
    // The box starts inverted so the first run sets it. When the result is 0 it stays inverted, so
    // check the count before using it.
    box[0] = w;
    box[1] = h;
    box[2] = box[3] = 0;
    if (!outline) {
        if (x < 0 || y < 0 || x >= w || y >= h) return 0;
        std::fill(mask.begin(), mask.end(), 255);
        box[0] = box[1] = 0;
        box[2] = w;
        box[3] = h;
        return static_cast<long>(w) * h;
    }
    return Flood(w, h, x, y, mask, box, [&](int px, int py) {
        return outline->LineAt(px, py) < PaintOutline::kLineAlpha;
    });
}

}  // namespace ds
