#include "ui/helpers/BannerLiftFollower.h"

#include <algorithm>

#include "core/hub/KZ_UserDataManager.h"

float BannerLiftFollower::BannerLift(const ds::View* canvas) {
    KZ_UserDataManager* data = KZ_UserDataManager::instance;
    ds::View* bar = data && data->isBannerBottom ? data->objBannerBottom.get() : nullptr;
    if (!bar || !bar->activeInHierarchy() || !canvas) return 0;
    ds::Rect screen = canvas->WorldRect(), band = bar->WorldRect();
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
