// Desktop share sheet: checks the file is a readable PNG, then the presenter draws a system-style
// sheet with the picture and the targets a phone would offer. Picking a target counts as shared
// (the file stays where the game wrote it, the console names it); closing the sheet is a cancel;
// a missing or unreadable file fails without a sheet.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/services/ShareSheet.h"
#include "platform/services/SystemDialogPresenter.h"

namespace ds {

class SandboxShareSheet : public ShareSheet {
  public:
    // Uses `presenter`, or the current presenter at each call when null.
    explicit SandboxShareSheet(std::shared_ptr<SystemDialogPresenter> presenter = nullptr);

    void Share(const ShareRequest& request, Done done) override;

    // The targets the sheet offers for a picture.
    static const std::vector<std::string>& Targets();

  private:
    std::shared_ptr<SystemDialogPresenter> presenter_;
};

}  // namespace ds
