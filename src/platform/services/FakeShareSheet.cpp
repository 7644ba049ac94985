#include "platform/services/FakeShareSheet.h"

namespace ds {

void FakeShareSheet::Share(const std::string& filePath, const std::string& title, Done done) {
    requests.push_back({filePath, title});
    if (autoAnswer) {
        if (done) done(autoResult);
        return;
    }
    pending_.push_back(std::move(done));
}

bool FakeShareSheet::Finish(bool shared) {
    if (pending_.empty()) return false;
    Done done = std::move(pending_.front());
    pending_.pop_front();
    if (done) done(shared);
    return true;
}

}  // namespace ds
