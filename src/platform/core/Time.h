// Game time as the frame loop advances it. Nothing in the game reads the wall clock except the
// backends and the date helpers.
#pragma once
#include <cstdint>

namespace ds {

class Time {
public:
    static float deltaTime() { return deltaTime_; }  // scaled seconds of this frame
    static float unscaledDeltaTime() { return unscaledDeltaTime_; }
    static double time() { return time_; }  // scaled seconds since start
    static double unscaledTime() { return unscaledTime_; }
    // Seconds since start of the app's clock (real time in a window, the manual clock headless).
    static double realtimeSinceStartup() { return realtime_; }
    static float timeScale() { return timeScale_; }
    static void SetTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
    static int64_t frameCount() { return frameCount_; }
    static constexpr float fixedDeltaTime = 0.02f;
    static constexpr float maximumDeltaTime = 0.3333f;

    // Engine: starts a frame of `realDelta` seconds of the app's clock.
    static void BeginFrame(double realDelta);
    static void Reset();
    static float fixedAccumulator;

private:
    static float deltaTime_, unscaledDeltaTime_, timeScale_;
    static double time_, unscaledTime_, realtime_;
    static int64_t frameCount_;
};

}  // namespace ds
