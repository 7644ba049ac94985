// Desktop photo permission: the first request shows an in-game system-style "Allow" /
// "Don't Allow" dialog; the answer is kept in a small file of its own in the data folder (as a
// phone keeps it in its settings, outside the game's prefs), so it survives restarts and a
// reset of the game's progress.
#pragma once
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/services/PhotoPermission.h"
#include "platform/services/SystemDialogPresenter.h"

namespace ds {

class SandboxPhotoPermission : public PhotoPermission {
  public:
    // Keeps the answer in `file` (default: <data dir>/photo_permission, resolved at each call)
    // and asks through `presenter` (default: the current presenter at each call).
    explicit SandboxPhotoPermission(std::filesystem::path file = {},
                                    std::shared_ptr<SystemDialogPresenter> presenter = nullptr);

    // Reads the answer file (one small read per call); a garbled file reads as NotDetermined.
    PhotoPermissionStatus Status() const override;
    // Requests made while the dialog is open share its one answer.
    void Request(Done done) override;

  private:
    struct Waiting {
        std::vector<Done> callbacks;
    };

    std::filesystem::path File() const;

    std::filesystem::path file_;
    std::shared_ptr<SystemDialogPresenter> presenter_;
    // Shared with the dialog's callback, so an answer given after this object is gone still lands.
    std::shared_ptr<Waiting> waiting_ = std::make_shared<Waiting>();
};

}  // namespace ds
