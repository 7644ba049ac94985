/*
 * Requests made while the status is undecided queue up until Answer stores the decision and
 * releases them; once it is decided, they are answered inside the call.
 */
#include "platform/services/FakePhotoPermission.h"

namespace ds {

void FakePhotoPermission::Request(Done done) {
    if (status != PhotoPermissionStatus::NotDetermined) {
        if (done) done(status);
        return;
    }
    ++asks;
    pending_.push_back(std::move(done));
}

void FakePhotoPermission::Answer(bool allow) {
    status = allow ? PhotoPermissionStatus::Granted : PhotoPermissionStatus::Denied;
    std::vector<Done> waiting;
    // Swapped out first, so a callback may call Request without disturbing the loop.
    waiting.swap(pending_);
    for (Done& done : waiting) {
        if (done) done(status);
    }
}

}  // namespace ds
