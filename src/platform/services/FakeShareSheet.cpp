/*
 * Records each request, then answers it inside the call or queues its callback for Finish, oldest
 * first.
 */
#include "platform/services/FakeShareSheet.h"

namespace ds {

void FakeShareSheet::Share(const ShareRequest& request, Done done) {
    requests.push_back(request);
    if (autoAnswer) {
        if (done) done(autoResult);
        return;
    }
    pending_.push_back(std::move(done));
}

bool FakeShareSheet::Finish(ShareResult result) {
    if (pending_.empty()) return false;
    Done done = std::move(pending_.front());
    // Removed before the callback runs, so it may share again.
    pending_.pop_front();
    if (done) done(result);
    return true;
}

}  // namespace ds
