// Permission to add pictures to the photo library, asked once and remembered by the platform.
#pragma once
#include <functional>

namespace ds {

enum class PhotoPermissionStatus { NotDetermined, Granted, Denied };

class PhotoPermission {
  public:
    using Done = std::function<void(PhotoPermissionStatus)>;
    virtual ~PhotoPermission() = default;

    // The current answer, without asking.
    virtual PhotoPermissionStatus Status() const = 0;
    // Asks the player when nothing is decided yet, otherwise answers at once with the decision;
    // `done` is called exactly once with the resulting status.
    virtual void Request(Done done) = 0;
};

// "NotDetermined", "Granted" or "Denied", for console lines.
const char* ToString(PhotoPermissionStatus status);

}  // namespace ds
