/*
 * Once the driver is no longer busy and 0.35 seconds of unscaled time have passed since the last
 * turn, picks a random view that can be clicked or dragged and queues a tap or drag at its centre
 * through ScriptDriver.
 */
#include "app/Bot.h"

#include <vector>

#include "app/ScriptDriver.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/device/Device.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/PointerEvents.h"

namespace ds::app {

namespace {
void CollectTappable(View* v, std::vector<View*>& out) {
    if (!v->activeInHierarchy()) return;
    for (auto& c : v->components())
        if (dynamic_cast<IPointerClickHandler*>(c.get()) || dynamic_cast<IBeginDragHandler*>(c.get())) {
            out.push_back(v);
            // One entry per view, so a view with both a click and a drag handler is not picked
            // twice as often.
            break;
        }
    for (size_t i = 0; i < v->childCount(); ++i) CollectTappable(v->child(i), out);
}
}  // namespace

void Bot::Tick(ScriptDriver& driver) {
    if (driver.busy() || Time::unscaledTime() < nextAt_) return;
    nextAt_ = Time::unscaledTime() + 0.35;
    std::vector<View*> views;
    for (Scene* s : Engine::Get().scenes().AllScenes())
        for (auto& r : s->roots()) CollectTappable(r.get(), views);
    std::uniform_real_distribution<float> unit(0, 1);
    ++gestures_;
    if (views.empty() || unit(rng_) < 0.1f) {
        // Now and then a touch anywhere, like a child would.
        driver.TapAt({unit(rng_) * Screen::width(), unit(rng_) * Screen::height()});
        return;
    }
    View* v = views[std::uniform_int_distribution<size_t>(0, views.size() - 1)(rng_)];
    Vec2 c = ScriptDriver::ScreenCenter(v);
    // An off-screen centre skips this turn; the timer and the gesture count have already moved on.
    if (c.x < 0 || c.y < 0 || c.x > Screen::width() || c.y > Screen::height()) return;
    if (unit(rng_) < 0.2f) {
        float d = Screen::width() * 0.3f;
        // On a screen 1000 wide d is 300, so each axis moves between -150 and 150.
        driver.DragAt(c, {(unit(rng_) - 0.5f) * d, (unit(rng_) - 0.5f) * d});
    } else {
        driver.TapAt(c);
    }
}

}  // namespace ds::app
