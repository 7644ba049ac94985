// Easing curves for tweens. The curve math is tweeny's: each ease is one normalised tweeny tween
// (0 → 1) that is peeked at the tween's progress, so every kind of tween shares the same curves.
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
// elastic eases overshoot in between. Cost: one tweeny peek (a few dozen ns).
float EaseValue(Ease ease, float t);

}  // namespace ds
