/*
 * Setting an equal colour skips the redraw, and hit tests run in the view's local space.
 */
#include "platform/ui/Graphic.h"

namespace ds {

void Graphic::SetColor(Color c) {
    if (c == color_) return;
    color_ = c;
    Changed();
}

bool Graphic::HitTest(Vec2 worldPoint) const {
    if (!view()) return false;
    return view()->rect().Contains(view()->worldToLocal().Apply(worldPoint));
}

}  // namespace ds
