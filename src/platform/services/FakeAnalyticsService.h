// Scriptable analytics for tests: records every event; the platform check answers at once with
// `status`, or is held until the test calls AnswerDependencies.
#pragma once
#include <string>
#include <vector>

#include "platform/services/AnalyticsService.h"

namespace ds {

class FakeAnalyticsService : public AnalyticsService {
  public:
    struct Event {
        std::string name;
        AnalyticsParams params;
    };

    void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) override {
        if (holdDependencyCheck) {
            heldChecks.push_back(std::move(done));
        } else if (done) {
            done(status);
        }
    }
    void LogEvent(const std::string& name, const AnalyticsParams& params) override {
        events.push_back({name, params});
    }

    // Answers every held check with `answer`, oldest first.
    void AnswerDependencies(DependencyStatus answer) {
        auto held = std::move(heldChecks);
        heldChecks.clear();
        for (auto& done : held)
            if (done) done(answer);
    }
    // Names of the events logged, oldest first.
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const Event& e : events) out.push_back(e.name);
        return out;
    }
    // How many times `name` was logged.
    int Count(const std::string& name) const {
        int n = 0;
        for (const Event& e : events) n += e.name == name ? 1 : 0;
        return n;
    }

    DependencyStatus status = DependencyStatus::Available;
    bool holdDependencyCheck = false;
    std::vector<std::function<void(DependencyStatus)>> heldChecks;
    std::vector<Event> events;  // main-thread tests only
};

}  // namespace ds
