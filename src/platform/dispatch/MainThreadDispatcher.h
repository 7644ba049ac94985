// Hands work from any thread to the main thread: service callbacks arrive on their own threads
// and are queued here, then run by the game loop once per frame. Its mutex is the game's only lock.
#pragma once
#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace ds {

class MainThreadDispatcher {
  public:
    // The game's dispatcher, drained by the main loop every frame.
    static MainThreadDispatcher& Instance();

    // Queues `callback` to run on the main thread; callable from any thread. One lock and a move.
    void Enqueue(std::function<void()> callback);
    // Main thread: runs, in queue order, everything queued before this call and what those
    // callbacks (or other threads) queue while the drain runs, in the same drain — up to
    // kMaxRounds batches, so a callback that queues itself again cannot hold the frame; the rest
    // waits for the next call. A callback that throws is logged and the rest still run. A nested
    // call from inside a callback does nothing. Returns how many ran.
    size_t RunPending();
    static constexpr int kMaxRounds = 32;
    // The number of callbacks waiting; any thread.
    size_t PendingCount() const;
    // Drops every waiting callback without running it (scene teardown, tests).
    void Clear();
    // Called (on the enqueuing thread, outside the lock) after each Enqueue, so a main loop that
    // sleeps while idle can wake up at once. Set it before any other thread starts enqueuing.
    void SetWakeHook(std::function<void()> hook) { wake_ = std::move(hook); }

  private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> pending_;  // guarded by mutex_
    std::vector<std::function<void()>> running_;  // main thread only; kept to reuse its storage
    bool draining_ = false;                       // main thread only
    std::function<void()> wake_;                  // set once at start-up, then only read
};

}  // namespace ds
