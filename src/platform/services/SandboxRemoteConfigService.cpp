#include "platform/services/SandboxRemoteConfigService.h"

#include <thread>
#include <utility>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/dispatch/MainThreadDispatcher.h"
#include "platform/io/DataFile.h"
#include "platform/io/Paths.h"
#include "platform/log/Log.h"
#include "platform/services/RemoteConfigFile.h"

namespace ds {
namespace fs = std::filesystem;

struct SandboxRemoteConfigService::State {
    struct Pending {
        double due;
        std::function<void(bool)> done;
    };
    double answerDelay = kDefaultAnswerDelay;
    std::optional<fs::path> file;
    std::vector<Pending> pending;
    Values fetched, active;
    bool hasFetched = false;
    FetchStatus status = FetchStatus::NoFetchYet;
    std::weak_ptr<void> hookAlive;  // expires with the engine that holds the hook
    // Readers of the file still running or finished but not yet joined; joined when the service
    // goes (each reads at most a few MiB, so that wait is short).
    std::vector<std::thread> workers;

    ~State() {
        for (std::thread& t : workers) t.join();
    }

    fs::path File() const { return file ? *file : Paths::DataDir() / "remote_config.json"; }
};

namespace {

using State = SandboxRemoteConfigService::State;

// Worker thread: what the server would answer. Touches nothing shared but the dispatcher.
void AnswerFromWorker(fs::path path, std::weak_ptr<State> weak, std::function<void(bool)> done) {
    SandboxRemoteConfigService::Values values;
    bool ok = false;
    std::string text, error;
    DataFileStatus status = ReadDataFile(path, text, &error);
    if (status == DataFileStatus::Missing) {
        Log::Info("remote config: no {}; the fetch fails", path.string());
    } else if (status == DataFileStatus::Refused) {
        Log::Error("remote config: {} is not read ({}); the fetch fails", path.string(), error);
    } else {
        std::vector<std::string> leftOut;
        ok = RemoteConfigFile::Parse(text, values, &leftOut, &error);
        if (!ok)
            Log::Error("remote config: {} is not usable ({}); the fetch fails", path.string(),
                       error);
        for (const std::string& line : leftOut)
            Log::Error("remote config: value {}; left out", line);
    }
    MainThreadDispatcher::Instance().Enqueue(
        [weak, ok, values = std::move(values), done = std::move(done)]() mutable {
            if (auto state = weak.lock()) {
                state->status = ok ? FetchStatus::Success : FetchStatus::Failure;
                if (ok) {
                    state->fetched = std::move(values);
                    state->hasFetched = true;
                }
            }
            if (done) done(ok);
        });
}

// The file is read on a thread of its own, so a slow disk never holds up a frame; the answer
// comes back through the dispatcher, which wakes the loop.
void Deliver(State& state, State::Pending p, const std::shared_ptr<State>& self) {
    state.workers.emplace_back(AnswerFromWorker, state.File(), std::weak_ptr<State>(self),
                               std::move(p.done));
}

// Stage hook: hands over every answer whose time has come; keeps the loop awake meanwhile.
void Poll(const std::shared_ptr<State>& state) {
    if (state->pending.empty()) return;
    double now = Time::unscaledTime();
    std::vector<State::Pending> due;
    for (auto it = state->pending.begin(); it != state->pending.end();) {
        if (it->due <= now + 1e-9) {
            due.push_back(std::move(*it));
            it = state->pending.erase(it);
        } else {
            ++it;
        }
    }
    for (State::Pending& p : due) Deliver(*state, std::move(p), state);
    if (!state->pending.empty() && Engine::Exists()) Engine::Get().ReportActivity();
}

}  // namespace

SandboxRemoteConfigService::SandboxRemoteConfigService(double answerDelay,
                                                       std::optional<fs::path> file)
    : state_(std::make_shared<State>()) {
    state_->answerDelay = answerDelay < 0 ? 0 : answerDelay;
    state_->file = std::move(file);
}

SandboxRemoteConfigService::~SandboxRemoteConfigService() = default;

void SandboxRemoteConfigService::EnsureHook() {
    if (!state_->hookAlive.expired() || !Engine::Exists()) return;
    std::shared_ptr<void> token(static_cast<void*>(nullptr), [](void*) {});
    state_->hookAlive = token;
    std::weak_ptr<State> weak = state_;
    Engine::Get().AddStageHook(FrameStage::Input, [token, weak] {
        if (auto state = weak.lock()) Poll(state);
    });
}

void SandboxRemoteConfigService::Fetch(double, std::function<void(bool)> done) {
    state_->status = FetchStatus::Pending;
    EnsureHook();
    State::Pending p{Time::unscaledTime() + state_->answerDelay, std::move(done)};
    if (state_->hookAlive.expired()) {
        Deliver(*state_, std::move(p), state_);  // no clock to wait on
        return;
    }
    state_->pending.push_back(std::move(p));
}

FetchStatus SandboxRemoteConfigService::LastFetchStatus() const {
    return state_->status;
}

void SandboxRemoteConfigService::Activate(std::function<void(bool)> done) {
    bool changed = false;
    if (state_->hasFetched) {
        changed = state_->active != state_->fetched;
        state_->active = state_->fetched;
        state_->hasFetched = false;
    }
    if (done)
        MainThreadDispatcher::Instance().Enqueue(
            [done = std::move(done), changed] { done(changed); });
}

std::string SandboxRemoteConfigService::GetString(const std::string& key) const {
    auto it = state_->active.find(key);
    return it == state_->active.end() ? std::string() : it->second;
}

}  // namespace ds
