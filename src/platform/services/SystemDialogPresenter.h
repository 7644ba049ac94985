// Draws the system-style sheets and dialogs the desktop sandboxes stand in for (the share sheet,
// the photo permission prompt). The UI layer plugs in a drawn one; until then a console presenter
// logs each request and answers "Allow".
#pragma once
#include <functional>
#include <memory>
#include <string>

namespace ds {

class SystemDialogPresenter {
  public:
    virtual ~SystemDialogPresenter() = default;

    // Shows a small "Shared" sheet naming `path`; calls `done` once the player closes it.
    virtual void ShowShareSheet(const std::string& path, std::function<void()> done) = 0;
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
