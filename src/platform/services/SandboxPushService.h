// Desktop push messaging: there is no messaging server, so it hands out one made-up token
// (through the dispatcher) and never delivers a message. Console lines only.
#pragma once
#include "platform/services/PushService.h"

namespace ds {

class SandboxPushService : public PushService {
  public:
    // Queues the token "sandbox-<package id>" for the main thread.
    void Subscribe(std::function<void(const std::string&)> onToken,
                   std::function<void(const std::string&)> onMessage) override;
};

}  // namespace ds
