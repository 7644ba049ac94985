// Scriptable consent for tests: records every choice; tracking requests wait for the test.
#pragma once
#include <vector>

#include "platform/services/ConsentService.h"

namespace ds {

class FakeConsentService : public ConsentService {
  public:
    void SetUserConsent(bool granted) override { choices.push_back(granted); }
    bool UserConsent() const override { return !choices.empty() && choices.back(); }
    void RequestTrackingAuthorization(std::function<void(bool)> done) override {
        heldRequests.push_back(std::move(done));
    }

    std::vector<bool> choices;  // every SetUserConsent, oldest first
    std::vector<std::function<void(bool)>> heldRequests;
};

}  // namespace ds
