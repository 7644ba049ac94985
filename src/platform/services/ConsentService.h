// The consent side of the ad and analytics SDKs: what the player allowed, and the system's
// tracking-permission prompt. The game draws its own consent dialog and reports the choice here.
#pragma once
#include <functional>

namespace ds {

class ConsentService {
  public:
    virtual ~ConsentService() = default;

    // Tells the SDKs whether personal data may be processed for personalised ads.
    virtual void SetUserConsent(bool granted) = 0;
    // The last choice reported (false before any).
    virtual bool UserConsent() const = 0;
    // Shows the system's tracking-permission prompt where there is one; `done(authorized)` runs
    // later on the main thread.
    virtual void RequestTrackingAuthorization(std::function<void(bool authorized)> done) = 0;
};

}  // namespace ds
