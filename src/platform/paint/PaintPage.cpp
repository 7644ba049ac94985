/*
 * Paints strokes and bucket fills with cairo straight into the texture's pixel memory, which the
 * undo history works on too. BeginStroke and StrokeTo only collect samples; Flush draws them up to
 * the newest midpoint, and EndStroke adds the last half segment and closes the history step.
 * Strokes and fills call history_.Touch on a rectangle before drawing there and Changed
 * afterwards. Where pixels are written behind cairo's back, as in Undo or Clear, the surface is
 * flushed before and marked dirty after.
 */
#include "platform/paint/PaintPage.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "platform/paint/PaintOutline.h"
#include "platform/render/Texture.h"

namespace ds {
namespace {

Vec2 Mid(Vec2 a, Vec2 b) {
    return {(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f};
}

// Argb(0x12, 0x34, 0x56) gives 0xFF123456; the alpha is always full because page pixels are
// opaque.
uint32_t Argb(uint8_t r, uint8_t g, uint8_t b) {
    return 0xFF000000u | (uint32_t{r} << 16) | (uint32_t{g} << 8) | b;
}

}  // namespace

std::shared_ptr<PaintTexture> PaintTexture::FromImage(const ImageRGBA& img, std::string name) {
    if (!img.Valid()) return nullptr;
    // The constructor is private, so std::make_shared could not call it.
    std::shared_ptr<PaintTexture> t(new PaintTexture());
    t->name_ = std::move(name);
    t->image_ = img;
    t->surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, img.w, img.h);
    cairo_surface_flush(t->surface_);
    auto* data = cairo_image_surface_get_data(t->surface_);
    int stride = cairo_image_surface_get_stride(t->surface_);
    for (int y = 0; y < img.h; ++y) {
        // Step by cairo's stride rather than by the width, since cairo decides the row length.
        auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
        const uint8_t* src = img.pixels.data() + static_cast<size_t>(y) * img.w * 4;
        for (int x = 0; x < img.w; ++x) {
            uint32_t a = src[x * 4 + 3];
            // Cairo's ARGB32 wants colour premultiplied by alpha. Adding 127 rounds to nearest: c
            // = 200 with a = 128 gives 25727 / 255 = 100.
            auto pm = [a](uint32_t c) { return (c * a + 127) / 255; };
            row[x] =
                (a << 24) | (pm(src[x * 4]) << 16) | (pm(src[x * 4 + 1]) << 8) | pm(src[x * 4 + 2]);
        }
    }
    cairo_surface_mark_dirty(t->surface_);
    return t;
}

PaintTexture::~PaintTexture() {
    if (surface_) cairo_surface_destroy(surface_);
}

// history_ is built from texture_'s pixels, so texture_ must stay declared before history_ in the
// class. The texture, the history and the cairo surface then share one block of memory, which has
// to stay where it is for the life of the page.
PaintPage::PaintPage()
    : texture_(Texture::FromArgb32(kSize, kSize, kPaper)),
      history_(reinterpret_cast<uint32_t*>(texture_->mutablePixels()), kSize, kSize, kHistoryBudget,
               kMaxSteps) {
    surface_ = cairo_image_surface_create_for_data(texture_->mutablePixels(), CAIRO_FORMAT_ARGB32,
                                                   kSize, kSize, kSize * 4);
    cr_ = cairo_create(surface_);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
}

// The body runs before the members are destroyed, so cairo lets go of the pixels while texture_
// still holds them.
PaintPage::~PaintPage() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

const uint32_t* PaintPage::pixels() const {
    return reinterpret_cast<const uint32_t*>(texture_->mutablePixels());
}

uint32_t PaintPage::PixelAt(int x, int y) const {
    // 0 cannot be mistaken for a page pixel, since those have alpha 0xFF.
    if (x < 0 || y < 0 || x >= kSize || y >= kSize) return 0;
    return pixels()[static_cast<size_t>(y) * kSize + x];
}

// Takes exclusive right and bottom edges and hands the texture a width and height. Stroke boxes
// arrive unclipped and may reach past the page.
void PaintPage::Changed(int x0, int y0, int x1, int y1) {
    texture_->MarkDirty(x0, y0, x1 - x0, y1 - y0);
    dirty_ = true;
}

void PaintPage::SetSource(cairo_t* cr, const LineConfig& line) const {
    // The eraser is tested first so that it wins over a chosen texture or colour. Its white has to
    // match kPaper.
    if (line.brush.kind == BrushKind::Eraser) {
        cairo_set_source_rgb(cr, 1, 1, 1);
    } else if (line.texture && line.texture->surface()) {
        // The picture is anchored at the page origin, not at the stroke, so separate strokes and
        // fills of one texture line up. Without the repeat, nothing would be painted beyond the
        // picture's own size.
        cairo_set_source_surface(cr, line.texture->surface(), 0, 0);
        cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_REPEAT);
    } else {
        cairo_set_source_rgba(cr, line.color.r, line.color.g, line.color.b, line.color.a);
    }
}

void PaintPage::BeginStroke(Vec2 p, const LineConfig& line) {
    if (stroking_) EndStroke();
    stroking_ = true;
    // The line is copied, so changing tools does not alter a stroke under way. With the default
    // width 120 and scale 0.5 the stroke is 60 pixels wide, and it is never thinner than 1.
    line_ = line;
    width_ = std::max(1.0f, line.brush.width * line.Scale);
    samples_.assign(1, p);
    drawn_ = 0;
    tail_ = p;
    history_.BeginStep();
}

void PaintPage::StrokeTo(Vec2 p) {
    // A NaN or infinite coordinate would spoil the bounding boxes, which are cast to int.
    if (!stroking_ || !std::isfinite(p.x) || !std::isfinite(p.y)) return;
    // The distance is taken from the last kept sample, so slow movement still adds up: with steps
    // of 0.3 the first is dropped and the second, 0.6 away, is kept.
    if (Vec2::Distance(p, samples_.back()) < 0.5f) return;  // the same place again
    samples_.push_back(p);
}

void PaintPage::Flush() {
    if (!stroking_ || drawn_ >= samples_.size()) return;
    // One path from where the stroke was left to the midpoint of the newest samples.
    float x0 = tail_.x, y0 = tail_.y, x1 = tail_.x, y1 = tail_.y;
    cairo_new_path(cr_);
    cairo_move_to(cr_, tail_.x, tail_.y);
    // On the first flush a zero-length line with round caps draws a dot, so a tap leaves a mark.
    // Setting drawn_ to 1 makes the loop start at the second sample.
    if (drawn_ == 0) {
        cairo_line_to(cr_, tail_.x, tail_.y);  // the dot under the finger
        drawn_ = 1;
    }
    // Each curve runs from the previous midpoint to the next, pulled towards the sample between
    // them, so neighbouring curves meet without a corner.
    for (size_t k = drawn_; k < samples_.size(); ++k) {
        Vec2 ctrl = samples_[k - 1];
        Vec2 to = Mid(samples_[k - 1], samples_[k]);
        // The first piece starts on sample 0 itself, so its control point is moved onto the line
        // to the midpoint. From (0,0) to (10,0) it ends at x = 5 with control 2.5, and the cubic
        // controls fall at about 1.67 and 3.33: a straight line.
        if (k == 1) ctrl = Mid(samples_[0], to);
        // Quadratic → cubic: control points two thirds of the way to the quadratic control.
        Vec2 c1{tail_.x + (ctrl.x - tail_.x) * 2 / 3, tail_.y + (ctrl.y - tail_.y) * 2 / 3};
        Vec2 c2{to.x + (ctrl.x - to.x) * 2 / 3, to.y + (ctrl.y - to.y) * 2 / 3};
        cairo_curve_to(cr_, c1.x, c1.y, c2.x, c2.y, to.x, to.y);
        // A curve stays within the hull of its ends and control point, and tail_ is already in the
        // box, so these two points are enough.
        for (Vec2 q : {ctrl, to}) {
            x0 = std::min(x0, q.x);
            y0 = std::min(y0, q.y);
            x1 = std::max(x1, q.x);
            y1 = std::max(y1, q.y);
        }
        tail_ = to;
    }
    drawn_ = samples_.size();
    // Half the width plus 2 pixels for the soft edge, then rounded outwards. At width 60 the pad
    // is 32, so x0 = 100 gives 68.
    float pad = width_ * 0.5f + 2;
    int bx0 = static_cast<int>(std::floor(x0 - pad)), by0 = static_cast<int>(std::floor(y0 - pad));
    int bx1 = static_cast<int>(std::ceil(x1 + pad)), by1 = static_cast<int>(std::ceil(y1 + pad));
    // This must come before cairo_stroke, while the old pixels are still there.
    history_.Touch(bx0, by0, bx1, by1);
    SetSource(cr_, line_);
    cairo_set_line_width(cr_, width_);
    cairo_stroke(cr_);
    Changed(bx0, by0, bx1, by1);
}

void PaintPage::EndStroke() {
    if (!stroking_) return;
    Flush();
    // The last half segment, from the last midpoint to the last sample.
    Vec2 last = samples_.back();
    // Flush stops at the midpoint of the last two samples, so for (0,0) and (10,0) the piece from
    // 5 to 10 is still owed. A single sample needs nothing more than its dot.
    if (samples_.size() > 1) {
        cairo_new_path(cr_);
        cairo_move_to(cr_, tail_.x, tail_.y);
        cairo_line_to(cr_, last.x, last.y);
        float pad = width_ * 0.5f + 2;
        int bx0 = static_cast<int>(std::floor(std::min(tail_.x, last.x) - pad));
        int by0 = static_cast<int>(std::floor(std::min(tail_.y, last.y) - pad));
        int bx1 = static_cast<int>(std::ceil(std::max(tail_.x, last.x) + pad));
        int by1 = static_cast<int>(std::ceil(std::max(tail_.y, last.y) + pad));
        history_.Touch(bx0, by0, bx1, by1);
        SetSource(cr_, line_);
        cairo_set_line_width(cr_, width_);
        cairo_stroke(cr_);
        Changed(bx0, by0, bx1, by1);
    }
    stroking_ = false;
    samples_.clear();
    history_.EndStep();
}

void PaintPage::CancelStroke() {
    if (!stroking_) return;
    stroking_ = false;
    samples_.clear();
    // The history works on the shared pixels, so cairo must finish its drawing first and be told
    // of the change afterwards.
    cairo_surface_flush(surface_);
    history_.CancelStep();
    cairo_surface_mark_dirty(surface_);
    texture_->MarkDirty(0, 0, kSize, kSize);
}

bool PaintPage::Fill(Vec2 p, const LineConfig& line) {
    if (stroking_) EndStroke();
    // Rounding down keeps -0.3 outside the page as -1, where a plain cast would turn it into pixel
    // 0.
    int sx = static_cast<int>(std::floor(p.x)), sy = static_cast<int>(std::floor(p.y));
    std::vector<uint8_t> mask;
    int box[4];
    // Leaving before BeginStep keeps a tap on a line out of the undo history.
    if (FloodRegion(outline_.get(), kSize, kSize, sx, sy, mask, box) == 0) return false;
    // Grow the region two pixels under the soft edge of the lines, so no paper shows between a
    // fill and the line drawn over it.
    constexpr int kGrow = 2;
    int gx0 = std::max(box[0] - kGrow, 0), gy0 = std::max(box[1] - kGrow, 0);
    int gx1 = std::min(box[2] + kGrow, kSize), gy1 = std::min(box[3] + kGrow, kSize);
    int bw = gx1 - gx0, bh = gy1 - gy0;
    cairo_surface_t* m = cairo_image_surface_create(CAIRO_FORMAT_A8, bw, bh);
    cairo_surface_flush(m);
    uint8_t* md = cairo_image_surface_get_data(m);
    int stride = cairo_image_surface_get_stride(m);
    for (int y = gy0; y < gy1; ++y) {
        uint8_t* row = md + static_cast<size_t>(y - gy0) * stride;
        for (int x = gx0; x < gx1; ++x) {
            uint8_t v = 0;
            // A pixel is set when any filled pixel lies within two rows and columns of it. The
            // test reads the flood mask, not the surface being written, so the growth cannot
            // spread further.
            for (int dy = -kGrow; dy <= kGrow && !v; ++dy) {
                int yy = y + dy;
                if (yy < 0 || yy >= kSize) continue;
                const uint8_t* mrow = mask.data() + static_cast<size_t>(yy) * kSize;
                for (int dx = -kGrow; dx <= kGrow; ++dx) {
                    int xx = x + dx;
                    if (xx >= 0 && xx < kSize && mrow[xx]) {
                        v = 255;
                        break;
                    }
                }
            }
            row[x - gx0] = v;
        }
    }
    cairo_surface_mark_dirty(m);
    history_.BeginStep();
    history_.Touch(gx0, gy0, gx1, gy1);
    SetSource(cr_, line);
    // The mask sits at the grown box's corner, while the source stays anchored to the page.
    cairo_mask_surface(cr_, m, gx0, gy0);
    cairo_surface_destroy(m);
    // The paint must have reached the shared pixels before EndStep closes the step.
    cairo_surface_flush(surface_);
    Changed(gx0, gy0, gx1, gy1);
    return history_.EndStep();
}

bool PaintPage::Undo() {
    // An open stroke is closed first and becomes a step of its own, so it is the one taken back.
    if (stroking_) EndStroke();
    int box[4];
    cairo_surface_flush(surface_);
    if (!history_.Undo(box)) return false;
    cairo_surface_mark_dirty(surface_);
    Changed(box[0], box[1], box[2], box[3]);
    return true;
}

bool PaintPage::Redo() {
    if (stroking_) EndStroke();
    int box[4];
    cairo_surface_flush(surface_);
    if (!history_.Redo(box)) return false;
    cairo_surface_mark_dirty(surface_);
    Changed(box[0], box[1], box[2], box[3]);
    return true;
}

void PaintPage::Clear() {
    // The open stroke is dropped without EndStep, because the whole history goes with it.
    stroking_ = false;
    samples_.clear();
    history_.Clear();
    cairo_surface_flush(surface_);
    auto* words = reinterpret_cast<uint32_t*>(texture_->mutablePixels());
    std::fill(words, words + static_cast<size_t>(kSize) * kSize, kPaper);
    cairo_surface_mark_dirty(surface_);
    texture_->MarkDirty(0, 0, kSize, kSize);
    // A blank page counts as saved. Assign relies on this: it marks the texture directly instead
    // of calling Changed, so a freshly loaded page is not dirty.
    dirty_ = false;
}

void PaintPage::Assign(const ImageRGBA& img) {
    Clear();
    if (!img.Valid()) return;
    auto* words = reinterpret_cast<uint32_t*>(texture_->mutablePixels());
    for (int y = 0; y < kSize; ++y) {
        // Picks the nearest source row at or above, without blending. For a 512-pixel-high
        // picture, row 1023 reads row 511, so the index stays in range.
        int sy = static_cast<int>(static_cast<int64_t>(y) * img.h / kSize);
        for (int x = 0; x < kSize; ++x) {
            int sx = static_cast<int>(static_cast<int64_t>(x) * img.w / kSize);
            const uint8_t* s = img.pixels.data() + (static_cast<size_t>(sy) * img.w + sx) * 4;
            uint32_t a = s[3];
            // Blends onto white paper: black with alpha 128 becomes 32512 / 255 = 127.
            auto on = [a](uint32_t c) {
                return static_cast<uint8_t>((c * a + 255 * (255 - a) + 127) / 255);
            };
            words[static_cast<size_t>(y) * kSize + x] = Argb(on(s[0]), on(s[1]), on(s[2]));
        }
    }
    cairo_surface_mark_dirty(surface_);
    texture_->MarkDirty(0, 0, kSize, kSize);
}

ImageRGBA PaintPage::ToRGBA() const {
    ImageRGBA out;
    out.w = out.h = kSize;
    out.pixels.resize(static_cast<size_t>(kSize) * kSize * 4);
    const uint32_t* words = pixels();
    for (size_t i = 0; i < static_cast<size_t>(kSize) * kSize; ++i) {
        uint32_t w = words[i];
        out.pixels[i * 4] = static_cast<uint8_t>(w >> 16);
        out.pixels[i * 4 + 1] = static_cast<uint8_t>(w >> 8);
        out.pixels[i * 4 + 2] = static_cast<uint8_t>(w);
        out.pixels[i * 4 + 3] = 255;
    }
    return out;
}

ImageRGBA PaintPage::Thumbnail(int side) const {
    ImageRGBA out;
    if (side <= 0) return out;
    cairo_surface_t* t = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, side, side);
    cairo_t* cr = cairo_create(t);
    // The scale must be set before the source, because cairo fixes a source to the transform in
    // force when it is set. For side 440 the factor is about 0.43.
    cairo_scale(cr, static_cast<double>(side) / kSize, static_cast<double>(side) / kSize);
    cairo_set_source_surface(cr, surface_, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(t);
    out.w = out.h = side;
    out.pixels.resize(static_cast<size_t>(side) * side * 4);
    const uint8_t* data = cairo_image_surface_get_data(t);
    int stride = cairo_image_surface_get_stride(t);
    for (int y = 0; y < side; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < side; ++x) {
            uint8_t* d = out.pixels.data() + (static_cast<size_t>(y) * side + x) * 4;
            d[0] = static_cast<uint8_t>(row[x] >> 16);
            d[1] = static_cast<uint8_t>(row[x] >> 8);
            d[2] = static_cast<uint8_t>(row[x]);
            d[3] = 255;
        }
    }
    cairo_surface_destroy(t);
    return out;
}

}  // namespace ds
