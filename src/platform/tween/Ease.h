// Easing curves for tweens. The curve math is tweeny's: each ease calls tweeny's formula for it
// on the tween's progress (0 → 1), so every kind of tween shares the same curves.
#pragma once

namespace ds {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    InElastic,
    OutElastic,
    InOutElastic,
};

// The eased value of progress `t` (clamped to 0..1). Exactly 0 at t = 0 and 1 at t = 1; back and
// elastic eases overshoot in between. Cost: one switch and the formula (a few ns).
float EaseValue(Ease ease, float t);

}  // namespace ds
