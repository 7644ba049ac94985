/*
 * Holds delayed answers and releases them from a per-frame engine hook. EnsureHook has to install
 * that hook before Schedule is called, otherwise Schedule ignores the delay and delivers the
 * answer before it returns.
 */
#include "platform/services/SandboxAnswerQueue.h"

#include <algorithm>
#include <thread>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"

namespace ds {

void SandboxAnswerQueue::Deliver(Event& e) {
    if (e.onMain) e.onMain();
    if (e.onWorker) {
        std::thread worker(std::move(e.onWorker));
        worker.join();
    }
}

void SandboxAnswerQueue::Schedule(double delay, std::function<void()> onMain,
                                  std::function<void()> onWorker) {
    // A negative delay counts as zero. The rising sequence number keeps answers with the same due
    // time in the order they were queued.
    Event e{Time::unscaledTime() + std::max(0.0, delay), nextSeq_++, std::move(onMain),
            std::move(onWorker)};
    if (hookAlive_.expired()) {
        Deliver(e);  // no engine clock to wait on
        return;
    }
    events_.push_back(std::move(e));
}

void SandboxAnswerQueue::EnsureHook(const std::shared_ptr<SandboxAnswerQueue>& self,
                                    std::function<bool()> keepAwake) {
    if (keepAwake) keepAwake_ = std::move(keepAwake);
    if (!hookAlive_.expired() || !Engine::Exists()) return;
    // The token carries no data. Once this function returns, only the hook's lambda owns it, so
    // hookAlive_ expires when the hook is destroyed and a later call can install a new one.
    std::shared_ptr<void> token(static_cast<void*>(nullptr), [](void*) {});
    hookAlive_ = token;
    std::weak_ptr<SandboxAnswerQueue> weak = self;
    Engine::Get().AddStageHook(FrameStage::Input, [token, weak] {
        if (auto queue = weak.lock()) queue->Poll();
    });
}

void SandboxAnswerQueue::Poll() {
    if (!events_.empty()) {
        double now = Time::unscaledTime() + 1e-9;
        // Due answers leave events_ before the first one runs, because an answer may call
        // Schedule, and growing the vector would invalidate the iterators of this loop.
        std::vector<Event> due;
        for (auto it = events_.begin(); it != events_.end();) {
            if (it->due <= now) {
                due.push_back(std::move(*it));
                it = events_.erase(it);
            } else {
                ++it;
            }
        }
        std::stable_sort(due.begin(), due.end(), [](const Event& a, const Event& b) {
            return a.due < b.due || (a.due == b.due && a.seq < b.seq);
        });
        for (Event& e : due) Deliver(e);
    }
    bool awake = !events_.empty() || (keepAwake_ && keepAwake_());
    if (awake && Engine::Exists()) Engine::Get().ReportActivity();
}

}  // namespace ds
