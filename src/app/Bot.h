// A soak run: taps and drags random tappable views at a steady pace, from a seed, so a long run
// can hunt for crashes and stuck screens without a script.
#pragma once
#include <random>

namespace ds::app {

class ScriptDriver;

class Bot {
public:
    explicit Bot(unsigned seed) : rng_(seed) {}
    // Called once per frame; queues the next gesture on `driver` when the last one is done.
    void Tick(ScriptDriver& driver);
    int gestures() const { return gestures_; }

private:
    std::mt19937 rng_;
    double nextAt_ = 0.5;
    int gestures_ = 0;
};

}  // namespace ds::app
