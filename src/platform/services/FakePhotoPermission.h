// Scriptable photo permission for tests: the test sets the status and answers the dialog.
#pragma once
#include <vector>

#include "platform/services/PhotoPermission.h"

namespace ds {

class FakePhotoPermission : public PhotoPermission {
  public:
    PhotoPermissionStatus Status() const override { return status; }
    // Answers at once when decided; otherwise counts the ask and waits for Answer.
    void Request(Done done) override;
    // Plays the player's choice: sets the status and answers every waiting request.
    void Answer(bool allow);
    size_t PendingCount() const { return pending_.size(); }

    PhotoPermissionStatus status = PhotoPermissionStatus::NotDetermined;
    int asks = 0;  // requests that would have shown the dialog

  private:
    std::vector<Done> pending_;
};

}  // namespace ds
