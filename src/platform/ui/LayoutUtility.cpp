/*
 * Answers size queries in two steps: Content derives a value from what the view shows, then Get
 * lets an enabled LayoutElement replace it. A query on a view with a group is not a pure read,
 * since it runs the group's CalculateLayoutInput and so refreshes the totals stored there.
 */
#include "platform/ui/LayoutUtility.h"

#include <algorithm>

#include "platform/core/View.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Text.h"

namespace ds {
namespace {

enum class Kind { Min, Preferred, Flexible };

// The first enabled source wins, in the order group, Text, Image, and the others are not added to
// it. A view with none of them measures 0.
float Content(const View* v, int axis, Kind k) {
    auto* group = v->GetComponent<LayoutGroup>();
    if (group && group->enabled()) {
        // Measured afresh on every query, so GetPreferredSize, which asks for minimum and
        // preferred, measures a group twice.
        group->CalculateLayoutInput(axis);
        return k == Kind::Min         ? group->minTotal(axis)
               : k == Kind::Preferred ? group->preferredTotal(axis)
                                      : group->flexibleTotal(axis);
    }
    if (k == Kind::Flexible) return 0;
    if (auto* t = v->GetComponent<Text>(); t && t->enabled()) {
        if (k == Kind::Min) return 0;
        // Height of wrapped text depends on the width it was given in the width pass.
        Vec2 p = t->PreferredSize(axis == 1 && t->wrap() ? v->size().x : 0);
        return axis == 0 ? p.x : p.y;
    }
    if (auto* img = v->GetComponent<Image>(); img && img->enabled() && img->sprite()) {
        const Sprite* s = img->sprite();
        if (k == Kind::Min) {
            // Only sliced and tiled images have a minimum, the sum of the two borders on the axis:
            // borders of 12 and 12 give 24.
            if (img->type() != Image::Type::Sliced && img->type() != Image::Type::Tiled) return 0;
            return axis == 0 ? s->border[0] + s->border[2] : s->border[1] + s->border[3];
        }
        return axis == 0 ? s->size.x : s->size.y;
    }
    return 0;
}

float Get(const View* v, int axis, Kind k) {
    float value = Content(v, axis, k);
    if (auto* le = v->GetComponent<LayoutElement>(); le && le->enabled()) {
        float o = k == Kind::Min         ? le->min(axis)
                  : k == Kind::Preferred ? le->preferred(axis)
                                         : le->flexible(axis);
        // A negative value means "not set" and keeps the measured size, while 0 is a real
        // override.
        if (o >= 0) value = o;
    }
    return value;
}

}  // namespace

float LayoutUtility::GetMinSize(const View* v, int axis) {
    return Get(v, axis, Kind::Min);
}

float LayoutUtility::GetPreferredSize(const View* v, int axis) {
    // Keeps preferred from falling below minimum: a minimum of 80 with a preferred 50 gives 80.
    return std::max(Get(v, axis, Kind::Min), Get(v, axis, Kind::Preferred));
}

float LayoutUtility::GetFlexibleSize(const View* v, int axis) {
    return Get(v, axis, Kind::Flexible);
}

bool LayoutUtility::TakesPartInLayout(const View* v) {
    // activeSelf rather than activeInHierarchy so builders can lay out before the scene is live.
    if (!v->activeSelf() || v->pendingDestroy()) return false;
    auto* le = v->GetComponent<LayoutElement>();
    // A disabled LayoutElement does not count, even with ignoreLayout set.
    return !(le && le->enabled() && le->ignoreLayout);
}

}  // namespace ds
