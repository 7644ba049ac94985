/*
 * Appends each event to the analytics journal during the call itself, while the dependency check
 * is answered by a task queued on the main-thread dispatcher.
 */
#include "platform/services/SandboxAnalyticsService.h"

#include "platform/dispatch/MainThreadDispatcher.h"
#include "platform/services/AnalyticsJournal.h"

namespace ds {

SandboxAnalyticsService::SandboxAnalyticsService(std::optional<std::filesystem::path> file)
    : file_(std::move(file)) {}

void SandboxAnalyticsService::CheckAndFixDependencies(std::function<void(DependencyStatus)> done) {
    if (!done) return;
    // The task owns the callback and captures nothing of this object, which may be gone when it
    // runs.
    MainThreadDispatcher::Instance().Enqueue(
        [done = std::move(done)] { done(DependencyStatus::Available); });
}

void SandboxAnalyticsService::LogEvent(const std::string& name, const AnalyticsParams& params) {
    AnalyticsJournal::Append(file_ ? *file_ : AnalyticsJournal::DefaultFile(), "analytics", name,
                             params);
}

}  // namespace ds
