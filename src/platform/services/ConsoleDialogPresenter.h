// The presenter used before the UI layer plugs in a drawn one: it logs every sheet and question
// and answers at once, always "Allow", so the desktop game never stalls on a dialog.
#pragma once
#include "platform/services/SystemDialogPresenter.h"

namespace ds {

class ConsoleDialogPresenter : public SystemDialogPresenter {
  public:
    // Logs the shared path and picks the first target at once.
    void ShowShareSheet(const ShareSheetContent& content,
                        std::function<void(const std::string& target)> picked) override;
    // Logs the question and answers "Allow" at once.
    void AskPermission(const std::string& title, const std::string& message,
                       const std::string& allowLabel, const std::string& denyLabel,
                       std::function<void(bool allowed)> answer) override;
};

}  // namespace ds
