// Push messaging: the device's registration token and incoming messages.
#pragma once
#include <functional>
#include <string>

namespace ds {

class PushService {
  public:
    virtual ~PushService() = default;

    // Subscribes to the token and message notifications; both run later on the main thread.
    // `onMessage` gets the sender.
    virtual void Subscribe(std::function<void(const std::string& token)> onToken,
                           std::function<void(const std::string& from)> onMessage) = 0;
};

}  // namespace ds
