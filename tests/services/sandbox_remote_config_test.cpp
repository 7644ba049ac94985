// The desktop remote configuration: remote_config.json in the data folder, answered a fixed
// stretch of game time after the fetch, and only through the main-thread dispatcher.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>

#include "ServicesTestEnv.h"
#include "core/RemoteConfigData.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/io/DataFile.h"
#include "platform/services/SandboxAnalyticsService.h"
#include "platform/services/SandboxRemoteConfigService.h"
#include "services/KZ_AnalyticsEventManager.h"
#include "services/KZ_RemoteConfigController.h"

namespace {

using services_test::ServicesTestEnv;

// Drives the file-backed remote configuration through whole fetches: a test writes the file, calls
// Fetch, steps game time with Frame until the delay has passed, lets a worker read the file, then
// drains the dispatcher so the callback runs. Two clocks are involved, since Frame moves game time
// while WaitQueued waits in real time for the worker. Frame drains before it steps the engine, so
// an answer queued by an engine step runs in a later drain, not in the same frame. The last test
// puts the service under the game's controller and follows the values into the asset, the
// preferences and the analytics file.
class SandboxRemoteConfigTest : public ServicesTestEnv {
  protected:
    void WriteFile(const std::string& text) { std::ofstream(dir() / "remote_config.json") << text; }
    // One frame the way the app runs it: drain the dispatcher, then step the engine.
    void Frame(double dt) {
        ds::MainThreadDispatcher::Instance().RunPending();
        engine.Frame(dt);
    }
    // The file is read on a worker of its own: waits (a few seconds at most) until `n` answers
    // are queued for the main thread.
    static bool WaitQueued(size_t n) {
        // Up to 2000 sleeps of 1 ms give the worker at least 2 s of real time, while game time
        // stands still because no frame runs. Nothing is drained here, so queued callbacks stay
        // unrun for the caller to check.
        for (int i = 0; i < 2000; ++i) {
            if (ds::MainThreadDispatcher::Instance().PendingCount() >= n) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }

    // Fetches and runs frames until the answer (read on its worker) came back.
    std::optional<bool> FetchPastItsDelay(ds::SandboxRemoteConfigService& service) {
        std::optional<bool> completed;
        service.Fetch(0, [&](bool ok) { completed = ok; });
        // Five frames of 0.1 s make 0.5 s of game time, past the 0.3 s delay the callers use. The
        // answer may already run in the drain of a later frame of this loop, so the result of the
        // wait is not checked. An answer that never came leaves the optional empty, which the
        // callers assert on.
        for (int i = 0; i < 5; ++i) Frame(0.1);
        WaitQueued(1);
        Frame(0.1);
        return completed;
    }

    // Filled inside the fetch callback, so the thread and time are those of the callback's run,
    // not of the later checks.
    struct Answer {
        bool completed = false;
        std::thread::id thread;
        double at = 0;
    };

    ds::Engine engine;
    const std::thread::id mainThread = std::this_thread::get_id();
};

TEST_F(SandboxRemoteConfigTest, AnswersAfterItsDelayThroughTheDispatcher) {
    WriteFile(R"({"inter_frequency": "30", "unlock_skin_ad_count": 4, "config_values":
                  {"spin_price": 800}, "empty": null})");
    ds::SandboxRemoteConfigService service(0.3);
    std::optional<Answer> answer;
    double asked = ds::Time::unscaledTime();
    service.Fetch(0, [&](bool completed) {
        answer = Answer{completed, std::this_thread::get_id(), ds::Time::unscaledTime()};
    });
    EXPECT_EQ(service.LastFetchStatus(), ds::FetchStatus::Pending);

    for (int i = 0; i < 2; ++i) Frame(0.1);  // 0.2 s: not yet due
    EXPECT_FALSE(answer);
    EXPECT_EQ(ds::MainThreadDispatcher::Instance().PendingCount(), 0u);

    Frame(0.1);  // due now: read on the worker and queued, not run outside the dispatcher's drain
    ASSERT_TRUE(WaitQueued(1));
    EXPECT_FALSE(answer);
    EXPECT_EQ(ds::MainThreadDispatcher::Instance().PendingCount(), 1u);

    ds::MainThreadDispatcher::Instance().RunPending();
    ASSERT_TRUE(answer);
    EXPECT_TRUE(answer->completed);
    EXPECT_EQ(answer->thread, mainThread);
    // Three steps of 0.1 s need not add up to exactly 0.3 in floating point, hence the small
    // tolerance.
    EXPECT_GE(answer->at - asked, 0.3 - 1e-6);
    EXPECT_EQ(service.LastFetchStatus(), ds::FetchStatus::Success);
    EXPECT_EQ(service.GetString("inter_frequency"), "") << "fetched, not yet active";

    std::optional<bool> activated;
    // Activation reports through the dispatcher too: its callback has not run when Activate
    // returns, only after the next drain.
    service.Activate([&](bool changed) { activated = changed; });
    EXPECT_FALSE(activated);
    ds::MainThreadDispatcher::Instance().RunPending();
    EXPECT_EQ(activated, true);
    EXPECT_EQ(service.GetString("inter_frequency"), "30");
    // Values come out as text whatever their JSON type: the number 4 reads as "4", the object is
    // written back without its space, and null gives an empty string just like an undefined key.
    EXPECT_EQ(service.GetString("unlock_skin_ad_count"), "4");
    EXPECT_EQ(service.GetString("config_values"), R"({"spin_price":800})");
    EXPECT_EQ(service.GetString("empty"), "");
    EXPECT_EQ(service.GetString("undefined"), "");
}

// After one frame 0.25 s have passed, short of the 0.3 s delay; after two it is 0.5 s. The second
// frame had already drained when its engine step made the fetch due, so the answer has to wait for
// the third frame's drain.
TEST_F(SandboxRemoteConfigTest, BigFramesAnswerOnTheFirstFrameThatPassesTheDelay) {
    WriteFile(R"({"k": "v"})");
    ds::SandboxRemoteConfigService service(0.3);
    int answers = 0;
    service.Fetch(0, [&](bool) { ++answers; });
    Frame(0.25);
    Frame(0.25);  // past due within this frame's stage hook
    EXPECT_EQ(answers, 0);
    ASSERT_TRUE(WaitQueued(1));
    Frame(0.25);
    EXPECT_EQ(answers, 1);
}

TEST_F(SandboxRemoteConfigTest, MissingOrBrokenFileFailsTheFetch) {
    // `file` is the content to write, with nullopt for no file at all; `line` is a piece of the
    // console line expected exactly once. The array case is valid JSON, so it shows that the top
    // level must be an object.
    struct Case {
        std::optional<std::string> file;
        const char* line;
    };
    const Case cases[] = {{std::nullopt, "no "},
                          {std::string("{broken"), "not usable"},
                          {std::string("[1, 2]"), "not usable"}};
    for (const Case& c : cases) {
        std::filesystem::remove(dir() / "remote_config.json");
        if (c.file) WriteFile(*c.file);
        ClearLines();
        ds::SandboxRemoteConfigService service(0.3);
        std::optional<bool> completed = FetchPastItsDelay(service);
        // First that an answer came at all, then that it was a failure: an empty optional and a
        // false one mean different things here.
        ASSERT_TRUE(completed) << c.line;
        EXPECT_FALSE(*completed);
        EXPECT_EQ(service.LastFetchStatus(), ds::FetchStatus::Failure);
        EXPECT_EQ(LinesWith(c.line).size(), 1u) << c.line;
    }
}

// What a hostile or damaged data folder can hold: each fails the fetch (or leaves one value out)
// with a console line, and the game goes on.
TEST_F(SandboxRemoteConfigTest, HostileFilesFailTheFetchWithALine) {
    const std::filesystem::path file = dir() / "remote_config.json";
    // The brackets are balanced, so this is well-formed JSON and only its depth can make the fetch
    // fail.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    struct Case {
        const char* name;
        std::function<void()> make;
        bool completes;
        const char* line;
    };
    // Opening a FIFO for reading normally blocks until a writer appears, and /dev/zero never ends,
    // so these cases would show up as a missing answer if the file were simply read. In the cap
    // case the value alone fills the limit and the text around it goes over. The last case loses
    // just the big value: 100 << 10 is 102400 bytes, and "k" still arrives.
    const Case cases[] = {
        {"nested 100 000 deep", [&] { WriteFile("{\"k\": " + deep + "}"); }, false,
         "nested deeper"},
        {"a FIFO", [&] { ASSERT_EQ(mkfifo(file.c_str(), 0644), 0); }, false, "not a regular file"},
        {"a link to /dev/zero", [&] { std::filesystem::create_symlink("/dev/zero", file); }, false,
         "symbolic link"},
        {"larger than the cap",
         [&] { WriteFile("{\"k\": \"" + std::string(ds::kDataFileMaxBytes, 'x') + "\"}"); }, false,
         "larger than"},
        {"a 100 KiB value",
         [&] { WriteFile("{\"big\": \"" + std::string(100 << 10, 'x') + "\", \"k\": \"v\"}"); },
         true, "'big' is 102400 bytes long"},
    };
    for (const Case& c : cases) {
        // Removes the link itself, not its target. It has to come before `make`, because mkfifo
        // and create_symlink fail on an existing name and a plain write would go through a link
        // left by an earlier case.
        std::filesystem::remove(file);
        c.make();
        ClearLines();
        ds::SandboxRemoteConfigService service(0.3);
        std::optional<bool> completed = FetchPastItsDelay(service);
        ASSERT_TRUE(completed) << c.name;
        EXPECT_EQ(*completed, c.completes) << c.name;
        EXPECT_EQ(LinesWith(c.line).size(), 1u) << c.name;
        if (c.completes) {
            // No callback and no drain: the fetched values are expected to be readable as soon as
            // Activate returns.
            service.Activate({});
            EXPECT_EQ(service.GetString("k"), "v") << c.name;
            EXPECT_EQ(service.GetString("big"), "") << c.name;
        }
    }
    std::filesystem::remove(file);
}

TEST_F(SandboxRemoteConfigTest, ServiceGoneBeforeItsAnswerDropsIt) {
    WriteFile(R"({"k": "v"})");
    std::optional<bool> completed;
    {
        // The inner scope destroys the service before any frame has run, so the fetch is still
        // waiting for its delay. `completed` lives outside the scope, so the callback's reference
        // would still be valid if it were called.
        ds::SandboxRemoteConfigService service(0.3);
        service.Fetch(0, [&](bool ok) { completed = ok; });
    }
    for (int i = 0; i < 5; ++i) Frame(0.1);
    EXPECT_FALSE(completed) << "a destroyed service's pending fetch is dropped quietly";
}

TEST_F(SandboxRemoteConfigTest, ControllerOverTheSandboxesAppliesTheFileOnceItsAnswerCame) {
    WriteFile(R"({"inter_frequency": "30", "config_values": "{\"spin_price\": 800}"})");
    // Both services are in place before the controller is built, as it is handed only the asset
    // and the logger.
    ds::GameServices::Get().analytics = std::make_shared<ds::SandboxAnalyticsService>();
    ds::GameServices::Get().remoteConfig = std::make_shared<ds::SandboxRemoteConfigService>(0.3);
    RemoteConfigData asset;
    KZ_AnalyticsEventManager logger;
    KZ_RemoteConfigController controller(asset, &logger);

    for (int i = 0; i < 12; ++i) Frame(1.0 / 60);  // 0.2 s
    EXPECT_FALSE(controller.appliedOnce);
    EXPECT_TRUE(controller.isInitialized);
    // The remaining 0.1 s takes only a few frames; the high limit leaves real time for the worker,
    // at least 1.5 s over 3000 rounds.
    for (int i = 0; i < 3000 && !controller.appliedOnce; ++i) {
        Frame(1.0 / 60);
        std::this_thread::sleep_for(std::chrono::microseconds(500));  // the worker reads the file
    }
    ASSERT_TRUE(controller.appliedOnce);
    EXPECT_EQ(asset.interTimestep, 30);
    EXPECT_EQ(controller.configValues.spin_price, 800);
    Frame(1.0 / 60);  // the cache writes queued by the apply step
    EXPECT_EQ(ds::PrefsStore::Default().GetString("inter_frequency"), "30");

    std::vector<std::string> events;
    // The file holds one JSON object per line. Comparing the whole list checks the order of the
    // events and that no others were logged.
    std::ifstream in(dir() / "analytics.jsonl");
    for (std::string line; std::getline(in, line);) {
        events.push_back(nlohmann::json::parse(line)["event"].get<std::string>());
    }
    EXPECT_EQ(events, (std::vector<std::string>{"campaign_first_open", "remote_config_success"}));
}

}  // namespace
