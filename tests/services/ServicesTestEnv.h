// Shared set-up of the services tests: a temporary data folder with its own preference store,
// fake SDK services in the registry, captured console lines and an empty dispatcher queue.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <vector>

#include "platform/dispatch/MainThreadDispatcher.h"
#include "platform/io/Paths.h"
#include "platform/log/Log.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/services/FakeAnalyticsService.h"
#include "platform/services/FakeAttributionService.h"
#include "platform/services/FakeConsentService.h"
#include "platform/services/FakeRemoteConfigService.h"
#include "platform/services/GameServices.h"

namespace services_test {

// Push messaging that records its subscribers and delivers when told.
class RecordingPush : public ds::PushService {
  public:
    // Only stores the callbacks and calls none of them; a test delivers by calling an element
    // itself. Entries at the same index of the two vectors come from the same call.
    void Subscribe(std::function<void(const std::string&)> onToken,
                   std::function<void(const std::string&)> onMessage) override {
        tokens.push_back(std::move(onToken));
        messages.push_back(std::move(onMessage));
    }
    std::vector<std::function<void(const std::string&)>> tokens, messages;
};

// The fixture swaps process-wide state (data folder, default preference store, service registry,
// log sink and switch), so SetUp and TearDown have to run as a pair: a derived fixture that
// overrides them must call these too, or the settings of one test leak into the next.
class ServicesTestEnv : public ::testing::Test {
  protected:
    void SetUp() override {
        std::random_device rd;
        // Process id plus a random number keeps test processes that run side by side, and
        // successive tests in one process, in separate folders.
        dir_ = std::filesystem::temp_directory_path() /
               ("ds-services-" + std::to_string(::getpid()) + "-" + std::to_string(rd()));
        std::filesystem::create_directories(dir_);
        ds::Paths::SetDataDir(dir_);
        ds::PrefsStore::SetDefault(std::make_unique<ds::PrefsStore>(dir_ / "prefs.sqlite"));
        ds::MainThreadDispatcher::Instance().Clear();

        // The members keep the concrete fake types, so a test can read what was recorded on the
        // very objects that are put in the registry.
        analytics = std::make_shared<ds::FakeAnalyticsService>();
        attribution = std::make_shared<ds::FakeAttributionService>();
        remote = std::make_shared<ds::FakeRemoteConfigService>();
        consent = std::make_shared<ds::FakeConsentService>();
        push = std::make_shared<RecordingPush>();
        ds::GameServices& s = ds::GameServices::Get();
        s.analytics = analytics;
        s.attribution = attribution;
        s.remoteConfig = remote;
        s.consent = consent;
        s.push = push;

        wasEnabled_ = ds::Log::IsEnabled();
        ds::Log::SetEnabled(true);
        ds::Log::SetSink([this](ds::Log::Level, const std::string& line) {
            std::lock_guard lock(linesMutex_);
            lines_.push_back(line);
        });
    }

    void TearDown() override {
        // The sink goes first: its lambda holds this fixture and writes to its members, so it must
        // not outlive them.
        ds::Log::SetSink({});
        ds::Log::SetEnabled(wasEnabled_);
        ds::MainThreadDispatcher::Instance().Clear();
        ds::GameServices::ResetToSandbox();
        ds::PrefsStore::ResetDefault();
        ds::Paths::Reset();
        // With an error code remove_all reports a failure instead of throwing, so a folder that
        // can't be deleted doesn't fail the test.
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    // Runs the dispatcher until nothing is queued (work queued by work runs too).
    void Drain() {
        // At most 16 rounds, so work that keeps queueing itself can't hang a test; a round that
        // runs nothing ends the loop earlier.
        for (int i = 0; i < 16 && ds::MainThreadDispatcher::Instance().RunPending() > 0; ++i) {
        }
    }

    std::vector<std::string> Lines() {
        std::lock_guard lock(linesMutex_);
        return lines_;
    }
    void ClearLines() {
        std::lock_guard lock(linesMutex_);
        lines_.clear();
    }
    // Console lines that contain `part`.
    std::vector<std::string> LinesWith(const std::string& part) {
        std::vector<std::string> out;
        // Lines() takes the lock and returns a copy; locking here as well would lock the
        // non-recursive mutex twice on one thread.
        for (const std::string& l : Lines())
            if (l.find(part) != std::string::npos) out.push_back(l);
        return out;
    }

    const std::filesystem::path& dir() const { return dir_; }

    std::shared_ptr<ds::FakeAnalyticsService> analytics;
    std::shared_ptr<ds::FakeAttributionService> attribution;
    std::shared_ptr<ds::FakeRemoteConfigService> remote;
    std::shared_ptr<ds::FakeConsentService> consent;
    std::shared_ptr<RecordingPush> push;

  private:
    std::filesystem::path dir_;
    bool wasEnabled_ = true;
    std::mutex linesMutex_;
    std::vector<std::string> lines_;
};

}  // namespace services_test
