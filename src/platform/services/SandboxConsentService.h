// Desktop consent: remembers the choice for the run and says it on the console; the desktop has
// no tracking prompt, so that request is answered "authorized" through the dispatcher.
#pragma once
#include "platform/services/ConsentService.h"

namespace ds {

class SandboxConsentService : public ConsentService {
  public:
    void SetUserConsent(bool granted) override;
    bool UserConsent() const override { return granted_; }
    void RequestTrackingAuthorization(std::function<void(bool)> done) override;

  private:
    bool granted_ = false;
};

}  // namespace ds
