/*
 * Answers both requests inside the call itself, so a caller's callback has already run when the
 * method returns, and an empty callback is skipped.
 */
#include "platform/services/ConsoleDialogPresenter.h"

#include "platform/log/Log.h"

namespace ds {

void ConsoleDialogPresenter::ShowShareSheet(const ShareSheetContent& content,
                                            std::function<void(const std::string&)> picked) {
    // With no targets the pick falls back to "Files"; with targets {"Mail", "Files"} it is "Mail".
    std::string target = content.targets.empty() ? std::string("Files") : content.targets.front();
    Log::Info("share sheet: {} -> {}", content.path, target);
    if (picked) picked(target);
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
