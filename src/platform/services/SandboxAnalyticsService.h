// Desktop analytics: every event becomes a line of analytics.jsonl (see AnalyticsJournal), and
// the platform check always answers "available".
#pragma once
#include <filesystem>
#include <optional>

#include "platform/services/AnalyticsService.h"

namespace ds {

class SandboxAnalyticsService : public AnalyticsService {
  public:
    // Writes to `file`, or (not given) to analytics.jsonl of the data folder at each event.
    explicit SandboxAnalyticsService(std::optional<std::filesystem::path> file = std::nullopt);

    // Answers Available through the main-thread dispatcher.
    void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) override;
    // One line with sink "analytics". Any thread.
    void LogEvent(const std::string& name, const AnalyticsParams& params) override;

  private:
    std::optional<std::filesystem::path> file_;
};

}  // namespace ds
