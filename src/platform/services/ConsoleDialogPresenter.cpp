#include "platform/services/ConsoleDialogPresenter.h"

#include "platform/log/Log.h"

namespace ds {

void ConsoleDialogPresenter::ShowShareSheet(const std::string& path, std::function<void()> done) {
    Log::Info("share sheet: Shared {}", path);
    if (done) done();
}

void ConsoleDialogPresenter::AskPermission(const std::string& title, const std::string& message,
                                           const std::string& allowLabel,
                                           const std::string& denyLabel,
                                           std::function<void(bool allowed)> answer) {
    Log::Info("system dialog: {} - {} [{} / {}] -> {}", title, message, allowLabel, denyLabel,
              allowLabel);
    if (answer) answer(true);
}

}  // namespace ds
