// Scriptable share sheet for tests: records every request and answers only when the test says.
#pragma once
#include <deque>
#include <string>
#include <vector>

#include "platform/services/ShareSheet.h"

namespace ds {

class FakeShareSheet : public ShareSheet {
  public:
    struct Request {
        std::string filePath;
        std::string title;
    };

    // Records the request; answers at once with `autoResult` when `autoAnswer` is set.
    void Share(const std::string& filePath, const std::string& title, Done done) override;
    // Answers the oldest unanswered request with `shared`; false when none is waiting.
    bool Finish(bool shared);
    size_t PendingCount() const { return pending_.size(); }

    std::vector<Request> requests;  // every Share call, oldest first
    bool autoAnswer = false;
    bool autoResult = true;

  private:
    std::deque<Done> pending_;
};

}  // namespace ds
