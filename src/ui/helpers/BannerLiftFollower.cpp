#include "ui/helpers/BannerLiftFollower.h"

#include <algorithm>

#include "core/KZ_UserDataHub.h"
#include "platform/ui/Canvas.h"

float BannerLiftFollower::BannerLift(const ds::View* canvas) {
    KZ_UserDataHub* data = KZ_UserDataHub::instance;
    ds::View* bar = data && data->isBannerBottom ? data->objBannerBottom.get() : nullptr;
    if (!bar || !bar->activeInHierarchy() || !canvas) return 0;
    // Each canvas has its own world space (an overlay's starts at the screen's corner, a camera
    // canvas is centred on its camera, as the battle's is while it judges): compare on the screen.
    auto onScreen = [](const ds::View* v) {
        ds::Rect r = v->WorldRect();
        const ds::View* top = v;
        while (top->parent()) top = top->parent();
        auto* c = top->GetComponent<ds::Canvas>();
        if (!c) return r;
        ds::Vec2 lo = c->CanvasToScreen({r.x, r.y}), hi = c->CanvasToScreen({r.xMax(), r.yMax()});
        return ds::Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    };
    ds::Rect screen = onScreen(canvas), band = onScreen(bar);
    if (screen.h <= 0) return 0;
    float units = canvas->rect().h / screen.h;
    return std::max(0.0f, (band.yMax() - screen.y) * units);
}

void BannerLiftFollower::LateUpdate() {
    float lift = BannerLift(view()->parent());
    if (lift == seen) return;
    seen = lift;
    view()->StretchToParent(0, lift, 0, 0);
}
