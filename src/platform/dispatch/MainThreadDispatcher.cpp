/*
 * Queues callbacks under a mutex and runs them in batches with the lock released, so a callback
 * may itself enqueue, count or clear. Producers fill one vector while the drain walks another, and
 * the two are swapped between rounds.
 */
#include "platform/dispatch/MainThreadDispatcher.h"

#include <exception>

#include "platform/log/Log.h"

namespace ds {

MainThreadDispatcher& MainThreadDispatcher::Instance() {
    static MainThreadDispatcher instance;
    return instance;
}

void MainThreadDispatcher::Enqueue(std::function<void()> callback) {
    if (!callback) return;
    {
        std::lock_guard lock(mutex_);
        pending_.push_back(std::move(callback));
    }
    // Called after the lock is released, because the mutex is not recursive and a hook that asked
    // for PendingCount would otherwise deadlock.
    if (wake_) wake_();
}

size_t MainThreadDispatcher::RunPending() {
    if (draining_) return 0;
    draining_ = true;
    size_t count = 0;
    // A callback that queues itself again runs 32 times here, and its next copy waits in pending_
    // for the following call.
    for (int round = 0; round < kMaxRounds; ++round) {
        {
            std::lock_guard lock(mutex_);
            if (pending_.empty()) break;
            // Swapping keeps the lock short; what is queued meanwhile is the next round.
            running_.swap(pending_);
        }
        // Counted before running, so callbacks that throw are included.
        count += running_.size();
        for (std::function<void()>& callback : running_) {
            try {
                callback();
            } catch (const std::exception& e) {
                Log::Error("main-thread callback threw: {}", e.what());
            } catch (...) {
                Log::Error("main-thread callback threw a non-standard exception");
            }
        }
        running_.clear();
    }
    draining_ = false;
    return count;
}

size_t MainThreadDispatcher::PendingCount() const {
    std::lock_guard lock(mutex_);
    return pending_.size();
}

void MainThreadDispatcher::Clear() {
    std::vector<std::function<void()>> dropped;
    {
        std::lock_guard lock(mutex_);
        dropped.swap(pending_);
    }
    // Destroyed outside the lock: a captured object's destructor may enqueue again.
}

}  // namespace ds
