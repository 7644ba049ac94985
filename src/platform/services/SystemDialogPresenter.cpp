/*
 * Keeps one process-wide presenter slot that Current fills with a console presenter whenever it is
 * empty, so after SetCurrent(null) the replacement is made at the next Current call.
 */
#include "platform/services/SystemDialogPresenter.h"

#include "platform/log/Log.h"
#include "platform/services/ConsoleDialogPresenter.h"

namespace ds {
namespace {

std::shared_ptr<SystemDialogPresenter>& Slot() {
    // Built on first use, so a call made during another file's static initialisation still finds
    // it constructed.
    static std::shared_ptr<SystemDialogPresenter> presenter;
    return presenter;
}

}  // namespace

std::shared_ptr<SystemDialogPresenter> SystemDialogPresenter::Current() {
    std::shared_ptr<SystemDialogPresenter>& slot = Slot();
    if (!slot) slot = std::make_shared<ConsoleDialogPresenter>();
    return slot;
}

void SystemDialogPresenter::ShowNotice(const std::string& title, const std::string& message,
                                       const std::string&, std::function<void()> done) {
    Log::Info("[system alert] {}: {}", title, message);
    if (done) done();
}

void SystemDialogPresenter::SetCurrent(std::shared_ptr<SystemDialogPresenter> presenter) {
    Slot() = std::move(presenter);
}

}  // namespace ds
