// The remote configuration service: fetches string values by key from the server, keeps them
// aside until activated, and answers reads of the active values. Callbacks run on the main
// thread (a real SDK answers on its own thread; the bridge hands over through the dispatcher).
#pragma once
#include <functional>
#include <string>

namespace ds {

enum class FetchStatus { NoFetchYet, Pending, Success, Failure };

class RemoteConfigService {
  public:
    virtual ~RemoteConfigService() = default;

    // Fetches the values, reusing what is younger than `cacheAgeSeconds` (0: always fetch).
    // `done(completed)` runs later on the main thread; false when the task failed or was
    // cancelled.
    virtual void Fetch(double cacheAgeSeconds, std::function<void(bool completed)> done) = 0;
    // How the last fetch ended.
    virtual FetchStatus LastFetchStatus() const = 0;
    // Makes the fetched values the active ones; `done(changed)` runs later on the main thread.
    virtual void Activate(std::function<void(bool changed)> done) = 0;
    // The active value of `key`, or empty text when the server does not define it. Main thread.
    virtual std::string GetString(const std::string& key) const = 0;
};

}  // namespace ds
