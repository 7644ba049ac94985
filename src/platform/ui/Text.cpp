#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "platform/device/Device.h"
#include "platform/render/RenderContext.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextLayout.h"
#include "platform/render/Utf8.h"
#include "platform/ui/Canvas.h"

namespace ds {
namespace {

// Integer pixel size for `size` canvas units at `scale` pixels per unit.
int PixelSize(int size, float scale) {
    return std::max(1, static_cast<int>(std::lround(size * scale)));
}

// Wrap width in text pixels for a rect `w` canvas units wide (0 = no wrap).
int WrapPixels(bool wrap, float w, int size, int px) {
    if (!wrap || w <= 0 || size <= 0) return 0;
    return std::max(1, static_cast<int>(std::floor(w * px / size + 0.5f)));
}

}  // namespace

void Text::SetText(std::string t) {
    if (t == text_) return;
    text_ = Utf8::Sanitize(t);
    Changed();
}

void Text::SetFontFamily(FontFamily f) {
    if (f == family_) return;
    family_ = f;
    Changed();
}

void Text::SetFontSize(int s) {
    s = std::max(1, s);
    if (s == fontSize_) return;
    fontSize_ = s;
    Changed();
}

void Text::SetFontStyle(FontStyle s) {
    if (s == style_) return;
    style_ = s;
    Changed();
}

void Text::SetAlignment(TextAnchor a) {
    if (a == alignment_) return;
    alignment_ = a;
    Changed();
}

void Text::SetWrap(bool w) {
    if (w == wrap_) return;
    wrap_ = w;
    Changed();
}

void Text::SetBestFit(bool b, int minSize) {
    minSize = std::max(1, minSize);
    if (b == bestFit_ && minSize == minSize_) return;
    bestFit_ = b;
    minSize_ = minSize;
    Changed();
}

float Text::MeasureScale() const {
    if (view())
        if (const Canvas* c = view()->GetComponentInParent<Canvas>()) return c->scaleFactor();
    return Screen::width() > 0 ? Screen::width() / 1080.0f : 1.0f;
}

Vec2 Text::PreferredSize(float maxWidth) const {
    float scale = MeasureScale();
    int px = PixelSize(fontSize_, scale);
    TextLayout lay = TextLayout::Make(text_, style_, px,
                                      WrapPixels(maxWidth > 0, maxWidth, fontSize_, px), family_);
    float unit = static_cast<float>(fontSize_) / px;
    return {lay.width * unit, lay.height * unit};
}

int Text::FittedSize(Vec2 size, float scale) {
    // The player's text size raises the top; the floor is what the label shows at 100 %.
    float ts = textScale();
    int top =
        ts > 1.0f ? std::max(fontSize_, static_cast<int>(std::lround(fontSize_ * ts))) : fontSize_;
    if (!bestFit_ && top == fontSize_) return fontSize_;
    FitCache& f = fit_;
    if (f.size == size && f.scale == scale && f.fontSize == top && f.minSize == minSize_ &&
        f.style == static_cast<int>(style_) && f.family == static_cast<int>(family_) &&
        f.wrap == wrap_ && f.text == text_)
        return f.result;
    auto fits = [&](int s) {
        int px = PixelSize(s, scale);
        float unit = static_cast<float>(s) / px;
        TextLayout lay =
            TextLayout::Make(text_, style_, px, WrapPixels(wrap_, size.x, s, px), family_);
        // A word cut in two does not fit: a smaller size that keeps it whole is better.
        return lay.height * unit <= size.y + 0.5f && lay.width * unit <= size.x + 0.5f &&
               (lay.brokenWords == 0 || s <= 1);
    };
    int floorSize = bestFit_ ? std::min(minSize_, fontSize_) : fontSize_;
    // A long word of another language that does not fit even at the floor goes on shrinking,
    // to 60 % of the floor, rather than spilling over the icon or the edge beside it.
    if (bestFit_ && !fits(floorSize)) floorSize = std::max(8, floorSize * 3 / 5);
    int result = top;
    if (!fits(top)) {
        // Largest size that fits; taller text at a smaller size is close enough to monotonic.
        int lo = floorSize, hi = top - 1;
        result = lo;
        while (lo <= hi) {
            int mid = (lo + hi) / 2;
            if (fits(mid)) {
                result = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
    }
    f = {text_, size,  scale, top, minSize_, static_cast<int>(style_), static_cast<int>(family_),
         wrap_, result};
    return result;
}

namespace {
float g_textScale = 1.0f;
}

std::function<void(Text&)>& Text::onAwake() {
    static std::function<void(Text&)> hook;
    return hook;
}

void Text::Awake() {
    if (auto& hook = onAwake()) hook(*this);
}

float Text::textScale() {
    return g_textScale;
}

void Text::SetTextScale(float scale) {
    if (!(scale >= 1.0f && scale <= 2.0f)) scale = 1.0f;
    if (scale == g_textScale) return;
    g_textScale = scale;
    View::MarkDirty();
}

void Text::Draw(RenderContext& ctx) {
    if (text_.empty() || ctx.pixelsPerUnit <= 0) return;
    const Rect& r = ctx.rect;
    int size = FittedSize(r.size(), ctx.pixelsPerUnit);
    int px = PixelSize(size, ctx.pixelsPerUnit);
    int h = static_cast<int>(alignment_) % 3, v = static_cast<int>(alignment_) / 3;
    const TextRenderer::Block& b =
        ctx.renderer().text().Get(text_, style_, px, WrapPixels(wrap_, r.w, size, px), h, family_);
    if (!b.texture) return;
    float unit = static_cast<float>(size) / px;
    float bw = b.width * unit, bh = b.height * unit;
    float x = h == 0 ? r.x : h == 1 ? r.center().x - bw / 2 : r.xMax() - bw;
    float top = v == 0 ? r.yMax() : v == 1 ? r.center().y + bh / 2 : r.y + bh;
    Rect dst{x, top - bh, bw, bh};
    Rect src{0, 0, static_cast<float>(b.width), static_cast<float>(b.height)};
    if (shadow) {
        Color sc = shadowColor;
        sc.a *= color_.a;
        Rect sd{dst.x + shadowOffset.x, dst.y + shadowOffset.y, dst.w, dst.h};
        ctx.Quad(b.texture, b.width, b.height, sd, src, sc, false, true);
    }
    ctx.Quad(b.texture, b.width, b.height, dst, src, color_, false, true);
}

}  // namespace ds
