#include "platform/services/SandboxShareSheet.h"

#include <filesystem>
#include <system_error>

#include "platform/log/Log.h"

namespace ds {

SandboxShareSheet::SandboxShareSheet(std::shared_ptr<SystemDialogPresenter> presenter)
    : presenter_(std::move(presenter)) {}

void SandboxShareSheet::Share(const std::string& filePath, const std::string& title, Done done) {
    std::error_code ec;
    if (filePath.empty() || !std::filesystem::is_regular_file(filePath, ec)) {
        Log::Error("share: no file to share at '{}'", filePath);
        if (done) done(false);
        return;
    }
    std::filesystem::path shown = std::filesystem::absolute(filePath, ec);
    if (ec) shown = filePath;
    Log::Info("share: '{}' {}", title, shown.string());
    std::shared_ptr<SystemDialogPresenter> presenter =
        presenter_ ? presenter_ : SystemDialogPresenter::Current();
    presenter->ShowShareSheet(shown.string(), [done = std::move(done)] {
        if (done) done(true);
    });
}

}  // namespace ds
