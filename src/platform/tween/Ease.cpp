#include "platform/tween/Ease.h"

// tweeny uses the fixed-width integer types without including their header.
#include <cstdint>
// clang-format off
#include <tweeny/tweeny.h>
// clang-format on

#include <array>

namespace ds {
namespace {

// tweeny keeps point durations in 16-bit milliseconds and quantises progress to them, so the
// curves span the widest round duration it can hold; our tweens own their real time.
constexpr int kSpan = 60000;
constexpr int kEaseCount = static_cast<int>(Ease::InOutElastic) + 1;

template <class E>
tweeny::tween<float> Curve(E easing) {
    return tweeny::from(0.0f).to(1.0f).during(kSpan).via(easing);
}

std::array<tweeny::tween<float>, kEaseCount> MakeCurves() {
    using E = tweeny::easing;
    return {Curve(E::linear),           Curve(E::sinusoidalIn),  Curve(E::sinusoidalOut),
            Curve(E::sinusoidalInOut),  Curve(E::quadraticIn),   Curve(E::quadraticOut),
            Curve(E::quadraticInOut),   Curve(E::cubicIn),       Curve(E::cubicOut),
            Curve(E::cubicInOut),       Curve(E::quarticIn),     Curve(E::quarticOut),
            Curve(E::quarticInOut),     Curve(E::quinticIn),     Curve(E::quinticOut),
            Curve(E::quinticInOut),     Curve(E::exponentialIn), Curve(E::exponentialOut),
            Curve(E::exponentialInOut), Curve(E::circularIn),    Curve(E::circularOut),
            Curve(E::circularInOut),    Curve(E::backIn),        Curve(E::backOut),
            Curve(E::backInOut),        Curve(E::bounceIn),      Curve(E::bounceOut),
            Curve(E::bounceInOut),      Curve(E::elasticIn),     Curve(E::elasticOut),
            Curve(E::elasticInOut)};
}

const std::array<tweeny::tween<float>, kEaseCount>& Curves() {
    static const auto curves = MakeCurves();
    return curves;
}

}  // namespace

float EaseValue(Ease ease, float t) {
    // The formulas land a rounding step away from the ends (and exponential ones miss them by
    // 1/1024), so the ends are pinned: a finished tween must sit exactly on its target.
    if (!(t > 0.0f)) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    int i = static_cast<int>(ease);
    if (i < 0 || i >= kEaseCount) i = 0;
    return Curves()[static_cast<size_t>(i)].peek(t);
}

}  // namespace ds
