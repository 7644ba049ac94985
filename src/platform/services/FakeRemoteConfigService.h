// Scriptable remote configuration for tests: fetches wait until the test calls CompleteFetch,
// activation answers at once, and `serverValues` is what a successful fetch brings.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/services/RemoteConfigService.h"

namespace ds {

class FakeRemoteConfigService : public RemoteConfigService {
  public:
    void Fetch(double cacheAgeSeconds, std::function<void(bool)> done) override {
        lastCacheAge = cacheAgeSeconds;
        status = FetchStatus::Pending;
        heldFetches.push_back(std::move(done));
    }
    FetchStatus LastFetchStatus() const override { return status; }
    void Activate(std::function<void(bool)> done) override {
        ++activations;
        bool changed = active != fetched;
        active = fetched;
        if (done) done(changed);
    }
    std::string GetString(const std::string& key) const override {
        auto it = active.find(key);
        return it == active.end() ? std::string() : it->second;
    }

    // Ends every held fetch: `taskCompleted` false is a failed or cancelled task; `succeeded`
    // is the status the service reports afterwards (a completed task can still report failure).
    void CompleteFetch(bool taskCompleted, bool succeeded) {
        status = succeeded ? FetchStatus::Success : FetchStatus::Failure;
        if (succeeded) fetched = serverValues;
        auto held = std::move(heldFetches);
        heldFetches.clear();
        for (auto& done : held)
            if (done) done(taskCompleted);
    }

    std::map<std::string, std::string> serverValues;  // what the next successful fetch brings
    std::map<std::string, std::string> fetched, active;
    FetchStatus status = FetchStatus::NoFetchYet;
    std::vector<std::function<void(bool)>> heldFetches;
    double lastCacheAge = -1;
    int activations = 0;
};

}  // namespace ds
