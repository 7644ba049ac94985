/*
 * Checks the picture before any sheet is asked for, then leaves the choice to a presenter and
 * turns its answer into a ShareResult. An empty target string means cancelled, any other string
 * means shared. A failed check calls done before Share returns; otherwise done runs when the
 * presenter reports back.
 */
#include "platform/services/SandboxShareSheet.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/log/Log.h"

namespace ds {
namespace {

// Whether `path` is a regular file that starts like a PNG.
bool IsReadablePng(const std::string& path) {
    std::error_code ec;
    // The error_code overload keeps a filesystem error from throwing; such a path counts as not a
    // regular file.
    if (path.empty() || !std::filesystem::is_regular_file(path, ec)) return false;
    std::ifstream in(path, std::ios::binary);
    char head[8] = {};
    // A file shorter than eight bytes fails this read, so the compare below needs a full header.
    if (!in.read(head, sizeof head)) return false;
    static constexpr char kSignature[8] = {'\x89', 'P', 'N', 'G', '\r', '\n', '\x1A', '\n'};
    return std::memcmp(head, kSignature, sizeof head) == 0;
}

}  // namespace

SandboxShareSheet::SandboxShareSheet(std::shared_ptr<SystemDialogPresenter> presenter)
    : presenter_(std::move(presenter)) {}

const std::vector<std::string>& SandboxShareSheet::Targets() {
    static const std::vector<std::string> targets{"Messages", "Mail", "Notes", "Files", "Copy"};
    return targets;
}

void SandboxShareSheet::Share(const ShareRequest& request, Done done) {
    if (!IsReadablePng(request.filePath)) {
        Log::Error("share: no picture to share at '{}'", request.filePath);
        if (done) done(ShareResult::Failed);
        return;
    }
    std::error_code ec;
    std::filesystem::path shown = std::filesystem::absolute(request.filePath, ec);
    // If the absolute path cannot be worked out, the sheet and the log show the path as requested.
    if (ec) shown = request.filePath;
    // Holding a shared_ptr here keeps the presenter alive through the call even if the current one
    // is replaced meanwhile.
    std::shared_ptr<SystemDialogPresenter> presenter =
        presenter_ ? presenter_ : SystemDialogPresenter::Current();
    ShareSheetContent content{shown.string(), request.subject, Targets()};
    presenter->ShowShareSheet(content, [done = std::move(done), shown](const std::string& target) {
        if (target.empty()) {
            Log::Info("share: cancelled");
        } else {
            Log::Info("share: {} sent to {}", shown.string(), target);
        }
        if (done) done(target.empty() ? ShareResult::Cancelled : ShareResult::Shared);
    });
}

}  // namespace ds
