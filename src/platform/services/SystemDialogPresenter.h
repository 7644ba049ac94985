// Draws the system-style sheets and dialogs the desktop sandboxes stand in for (the share sheet,
// the photo permission prompt). The UI layer plugs in a drawn one; until then a console presenter
// logs each request and answers "Allow".
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ds {

// What the desktop share sheet shows: the picture file and the targets a phone would offer.
struct ShareSheetContent {
    std::string path;                  // the picture (a PNG the game wrote)
    std::string subject;               // shown under the file name when not empty
    std::vector<std::string> targets;  // "Messages", "Mail", ...
};

class SystemDialogPresenter {
  public:
    virtual ~SystemDialogPresenter() = default;

    // Shows a system-style share sheet with the picture and one button per target; calls
    // `picked(target)` once: the target the player chose, or empty when the sheet was closed.
    virtual void ShowShareSheet(const ShareSheetContent& content,
                                std::function<void(const std::string& target)> picked) = 0;
    // Shows a system-style question with two buttons; calls `answer(true)` for `allowLabel`,
    // `answer(false)` for `denyLabel`, exactly once.
    virtual void AskPermission(const std::string& title, const std::string& message,
                               const std::string& allowLabel, const std::string& denyLabel,
                               std::function<void(bool allowed)> answer) = 0;

    // Shows a system-style alert with one button; calls `done` once it is tapped. The default
    // writes the alert to the console and answers at once (presenters without a screen).
    virtual void ShowNotice(const std::string& title, const std::string& message,
                            const std::string& okLabel, std::function<void()> done);

    // The presenter the sandboxes use: the one set last, else the console presenter.
    static std::shared_ptr<SystemDialogPresenter> Current();
    // Makes `presenter` the current one; null goes back to the console presenter. Main thread.
    static void SetCurrent(std::shared_ptr<SystemDialogPresenter> presenter);
};

}  // namespace ds
