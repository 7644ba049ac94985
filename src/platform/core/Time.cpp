/*
 * Advances the game's clocks once per frame; the real clock takes the full step, the others a
 * limited one.
 */
#include "platform/core/Time.h"

#include <algorithm>

namespace ds {

float Time::deltaTime_ = 0, Time::unscaledDeltaTime_ = 0, Time::timeScale_ = 1;
double Time::time_ = 0, Time::unscaledTime_ = 0, Time::realtime_ = 0;
int64_t Time::frameCount_ = 0;
float Time::fixedAccumulator = 0;

void Time::BeginFrame(double realDelta) {
    realtime_ += realDelta;
    // A 2-second stall moves realtime_ by 2 but unscaledTime_ by only 0.3333, and time_ by about
    // 0.167 at scale 0.5.
    float d = static_cast<float>(std::clamp(realDelta, 0.0, static_cast<double>(maximumDeltaTime)));
    unscaledDeltaTime_ = d;
    unscaledTime_ += d;
    deltaTime_ = d * timeScale_;
    time_ += deltaTime_;
    ++frameCount_;
}

void Time::Reset() {
    deltaTime_ = unscaledDeltaTime_ = 0;
    timeScale_ = 1;
    time_ = unscaledTime_ = realtime_ = 0;
    frameCount_ = 0;
    fixedAccumulator = 0;
}

}  // namespace ds
