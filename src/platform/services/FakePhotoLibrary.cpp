/*
 * Records each save first, then either answers it inside the call or queues its callback, which
 * Finish later releases in arrival order.
 */
#include "platform/services/FakePhotoLibrary.h"

namespace ds {

void FakePhotoLibrary::SavePng(const std::vector<uint8_t>& png, const std::string& fileName,
                               Done done) {
    saves.push_back({fileName, png, {}, false});
    Answer(fileName, std::move(done));
}

void FakePhotoLibrary::SaveImage(const ImageRGBA& image, const std::string& fileName, Done done) {
    saves.push_back({fileName, {}, image, true});
    Answer(fileName, std::move(done));
}

void FakePhotoLibrary::Answer(const std::string& fileName, Done done) {
    if (!autoAnswer) {
        // Queued even when empty, so PendingCount and Finish still count that save.
        pending_.push_back(std::move(done));
    } else if (done) {
        done(autoOk, autoOk ? fileName : std::string());
    }
}

bool FakePhotoLibrary::Finish(bool ok, const std::string& path) {
    if (pending_.empty()) return false;
    Done done = std::move(pending_.front());
    // Removed before the callback runs, so a callback may save again or call Finish.
    pending_.pop_front();
    if (done) done(ok, ok ? path : std::string());
    return true;
}

}  // namespace ds
