// The desktop stand-ins for the phone's own sheets and prompts, drawn in the game window: a share
// sheet with the picture and the targets a phone would offer, and a system-style permission alert.
// They look like the operating system's, not like the game's popups, and sit above everything else.
#pragma once
#include "platform/services/SystemDialogPresenter.h"

class DrawnSystemDialogs : public ds::SystemDialogPresenter {
  public:
    // A bottom sheet in the system's look: the picture and its file name, a row of targets, Cancel.
    void ShowShareSheet(const ds::ShareSheetContent& content,
                        std::function<void(const std::string& target)> picked) override;
    void AskPermission(const std::string& title, const std::string& message,
                       const std::string& allowLabel, const std::string& denyLabel,
                       std::function<void(bool allowed)> answer) override;
    void ShowNotice(const std::string& title, const std::string& message,
                    const std::string& okLabel, std::function<void()> done) override;
    // Makes the drawn dialogs the ones the sandboxes use.
    static void Install();
};
