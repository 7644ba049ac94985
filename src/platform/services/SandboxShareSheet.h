// Desktop share sheet: the file stays where the game wrote it and the presenter shows a small
// in-game "Shared" sheet with its path, which is where the player finds the picture.
#pragma once
#include <memory>

#include "platform/services/ShareSheet.h"
#include "platform/services/SystemDialogPresenter.h"

namespace ds {

class SandboxShareSheet : public ShareSheet {
  public:
    // Uses `presenter`, or the current presenter at each call when null.
    explicit SandboxShareSheet(std::shared_ptr<SystemDialogPresenter> presenter = nullptr);

    // Checks the file exists, then shows the sheet; `done(true)` when the player closes it.
    void Share(const std::string& filePath, const std::string& title, Done done) override;

  private:
    std::shared_ptr<SystemDialogPresenter> presenter_;
};

}  // namespace ds
