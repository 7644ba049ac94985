/*
 * Answers a push subscription with a token built from the package id, queued on the main-thread
 * dispatcher instead of being called from inside Subscribe; the message callback is ignored.
 */
#include "platform/services/SandboxPushService.h"

#include "BuildInfo.h"
#include "platform/dispatch/MainThreadDispatcher.h"
#include "platform/log/Log.h"

namespace ds {

void SandboxPushService::Subscribe(std::function<void(const std::string&)> onToken,
                                   std::function<void(const std::string&)>) {
    Log::Info("push: desktop sandbox, no messages will arrive");
    if (!onToken) return;
    MainThreadDispatcher::Instance().Enqueue(
        [onToken = std::move(onToken)] { onToken(std::string("sandbox-") + build::kPackageId); });
}

}  // namespace ds
