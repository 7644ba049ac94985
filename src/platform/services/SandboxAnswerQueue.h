// The clock of the desktop sandboxes (ads, store): answers due after a delay of unscaled game
// time, delivered the way SDK callbacks arrive. Each answer has a main-thread part (the sandbox's
// own state and views) and a worker-thread part (the game's callback), which runs on a fresh
// thread that is joined before the next answer, so what it queued on the main-thread dispatcher
// is there for the next drain. An engine stage hook polls the queue once a frame and keeps frames
// coming while answers are due; with no engine, answers run at once.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace ds {

class SandboxAnswerQueue {
  public:
    // Queues an answer `delay` seconds from now; either part may be empty.
    void Schedule(double delay, std::function<void()> onMain, std::function<void()> onWorker);
    // Installs the stage hook once an engine exists; `self` is the queue's owner, which the hook
    // must not keep alive. `keepAwake` (optional) asks for frames even with nothing due.
    void EnsureHook(const std::shared_ptr<SandboxAnswerQueue>& self,
                    std::function<bool()> keepAwake = nullptr);
    // Runs every answer that is due, in due-time order (queue order among equals).
    void Poll();

  private:
    struct Event {
        double due;
        uint64_t seq;
        std::function<void()> onMain, onWorker;
    };
    static void Deliver(Event& e);

    std::vector<Event> events_;
    uint64_t nextSeq_ = 0;
    std::weak_ptr<void> hookAlive_;  // expires with the engine that holds the hook
    std::function<bool()> keepAwake_;
};

}  // namespace ds
