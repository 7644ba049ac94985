// Desktop remote configuration: the "server" is remote_config.json in the data folder, a flat
// JSON object of remote keys to string values (the shape the real service returns), e.g.
//   {"inter_frequency": "30", "config_values": "{\"spin_price\": 800}"}
// Numbers, booleans, objects and arrays are taken as their JSON text. No file, or a file that is
// not such an object, makes the fetch fail (one console line).
//
// A fetch answers `answerDelay` seconds of unscaled game time after it was asked, so a --fast
// run and a real-time one see the same frames: an engine stage hook watches the clock, and
// when the answer is due a worker thread reads the file and hands the answer to the main-thread
// dispatcher, the path a real SDK's callback takes; the frame does not wait for the worker.
// The file is read through the data-folder reader (regular files only, a few MiB at most) and
// parsed by RemoteConfigFile. With no engine running the worker starts at once.
#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/services/RemoteConfigFile.h"
#include "platform/services/RemoteConfigService.h"

namespace ds {

class SandboxRemoteConfigService : public RemoteConfigService {
  public:
    static constexpr double kDefaultAnswerDelay = 0.3;  // seconds of unscaled game time
    using Values = RemoteConfigFile::Values;

    // Reads `file`, or (not given) remote_config.json of the data folder when an answer is due.
    explicit SandboxRemoteConfigService(double answerDelay = kDefaultAnswerDelay,
                                        std::optional<std::filesystem::path> file = std::nullopt);
    ~SandboxRemoteConfigService() override;

    // Main thread. The file is read when the answer is due, not now.
    void Fetch(double cacheAgeSeconds, std::function<void(bool completed)> done) override;
    FetchStatus LastFetchStatus() const override;
    // Copies the last successful fetch into the active values; answers through the dispatcher.
    void Activate(std::function<void(bool changed)> done) override;
    std::string GetString(const std::string& key) const override;

    struct State;  // shared with the stage hook and the queued answers

  private:
    void EnsureHook();
    std::shared_ptr<State> state_;
};

}  // namespace ds
