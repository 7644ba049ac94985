// Scriptable share sheet for tests: records every request and answers only when the test says.
#pragma once
#include <deque>
#include <vector>

#include "platform/services/ShareSheet.h"

namespace ds {

class FakeShareSheet : public ShareSheet {
  public:
    // Records the request; answers at once with `autoResult` when `autoAnswer` is set.
    void Share(const ShareRequest& request, Done done) override;
    // Answers the oldest unanswered request with `result`; false when none is waiting.
    bool Finish(ShareResult result);
    size_t PendingCount() const { return pending_.size(); }

    std::vector<ShareRequest> requests;  // every Share call, oldest first
    bool autoAnswer = false;
    ShareResult autoResult = ShareResult::Shared;

  private:
    std::deque<Done> pending_;
};

}  // namespace ds
