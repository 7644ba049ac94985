/*
 * Keeps the consent choice in memory, refused until set, and answers the tracking request with
 * true from a queued main-thread task; that answer does not depend on the stored choice.
 */
#include "platform/services/SandboxConsentService.h"

#include "platform/dispatch/MainThreadDispatcher.h"
#include "platform/log/Log.h"

namespace ds {

void SandboxConsentService::SetUserConsent(bool granted) {
    granted_ = granted;
    Log::Info("consent: personal data processing {}", granted ? "granted" : "refused");
}

void SandboxConsentService::RequestTrackingAuthorization(std::function<void(bool)> done) {
    Log::Info("consent: no tracking prompt on the desktop; answering authorized");
    if (done) MainThreadDispatcher::Instance().Enqueue([done = std::move(done)] { done(true); });
}

}  // namespace ds
