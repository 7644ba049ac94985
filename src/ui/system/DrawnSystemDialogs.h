// The desktop stand-ins for the phone's own sheets and prompts, drawn in the game window: a share
// sheet that says where the shared file went, and a system-style permission alert. They look like
// the operating system's, not like the game's popups, and sit above everything else.
#pragma once
#include "platform/services/SystemDialogPresenter.h"

class DrawnSystemDialogs : public ds::SystemDialogPresenter {
  public:
    void ShowShareSheet(const std::string& path, std::function<void()> done) override;
    void AskPermission(const std::string& title, const std::string& message,
                       const std::string& allowLabel, const std::string& denyLabel,
                       std::function<void(bool allowed)> answer) override;
    void ShowNotice(const std::string& title, const std::string& message,
                    const std::string& okLabel, std::function<void()> done) override;
    // Makes the drawn dialogs the ones the sandboxes use.
    static void Install();
};
