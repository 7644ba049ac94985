// The main-thread dispatcher: callbacks from many threads run once each, on the main thread, in
// each producer's order; work queued during a drain runs in it (bounded); a throwing callback
// does not stop the rest.
#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/dispatch/MainThreadDispatcher.h"
#include "platform/log/Log.h"

namespace ds {
namespace {

TEST(MainThreadDispatcherTest, EightProducersEachCallbackOnceInProducerOrder) {
    constexpr int kThreads = 8;
    constexpr int kPerThread = 3000;
    MainThreadDispatcher dispatcher;
    const std::thread::id mainThread = std::this_thread::get_id();

    // Touched only by callbacks; a callback run off the main thread would race here (and TSan
    // reports it) besides failing the thread check.
    std::vector<std::vector<int>> seen(kThreads);
    int offMainThread = 0;

    std::latch start(kThreads + 1);
    std::atomic<int> finished{0};
    std::vector<std::thread> producers;
    for (int t = 0; t < kThreads; ++t) {
        producers.emplace_back([&, t] {
            start.arrive_and_wait();
            for (int i = 0; i < kPerThread; ++i) {
                dispatcher.Enqueue([&, t, i] {
                    if (std::this_thread::get_id() != mainThread) ++offMainThread;
                    seen[t].push_back(i);
                });
                if (i % 256 == 0) std::this_thread::yield();
            }
            finished.fetch_add(1);
        });
    }
    start.arrive_and_wait();
    size_t ran = 0;
    // Drain while the producers are still going, as the game loop does once per frame.
    while (finished.load() < kThreads) ran += dispatcher.RunPending();
    for (std::thread& p : producers) p.join();
    ran += dispatcher.RunPending();

    EXPECT_EQ(ran, static_cast<size_t>(kThreads * kPerThread));
    EXPECT_EQ(offMainThread, 0);
    EXPECT_EQ(dispatcher.PendingCount(), 0u);
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(seen[t].size(), static_cast<size_t>(kPerThread)) << "thread " << t;
        for (int i = 0; i < kPerThread; ++i) {
            ASSERT_EQ(seen[t][i], i) << "thread " << t << " out of order";
        }
    }
}

TEST(MainThreadDispatcherTest, CallbacksQueuedWhileDrainingRunInTheSameDrain) {
    MainThreadDispatcher dispatcher;
    std::vector<std::string> order;
    dispatcher.Enqueue([&] {
        order.push_back("first");
        dispatcher.Enqueue([&] {
            order.push_back("queued by first");
            dispatcher.Enqueue([&] { order.push_back("queued by that one"); });
        });
        EXPECT_EQ(dispatcher.RunPending(), 0u);  // a nested drain does nothing
    });
    dispatcher.Enqueue([&] { order.push_back("second"); });

    EXPECT_EQ(dispatcher.RunPending(), 4u);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "queued by first",
                                               "queued by that one"}));
    EXPECT_EQ(dispatcher.PendingCount(), 0u);
    EXPECT_EQ(dispatcher.RunPending(), 0u);
}

TEST(MainThreadDispatcherTest, ACallbackThatQueuesItselfAgainCannotHoldTheFrame) {
    MainThreadDispatcher dispatcher;
    int runs = 0;
    std::function<void()> again = [&] {
        ++runs;
        dispatcher.Enqueue(again);
    };
    dispatcher.Enqueue(again);
    EXPECT_EQ(dispatcher.RunPending(), static_cast<size_t>(MainThreadDispatcher::kMaxRounds));
    EXPECT_EQ(dispatcher.PendingCount(), 1u) << "the rest waits for the next frame";
    dispatcher.Clear();
}

TEST(MainThreadDispatcherTest, AThrowingCallbackIsLoggedAndTheRestRun) {
    MainThreadDispatcher dispatcher;
    std::vector<std::string> errors;
    Log::SetSink([&](Log::Level level, const std::string& line) {
        if (level == Log::Level::Error) errors.push_back(line);
    });
    int ran = 0;
    dispatcher.Enqueue([&] { ++ran; });
    dispatcher.Enqueue([] { throw std::runtime_error("ad callback broke"); });
    dispatcher.Enqueue([] { throw 42; });
    dispatcher.Enqueue([&] { ++ran; });
    EXPECT_EQ(dispatcher.RunPending(), 4u);
    Log::SetSink(nullptr);

    EXPECT_EQ(ran, 2);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("ad callback broke"), std::string::npos);
}

TEST(MainThreadDispatcherTest, ClearDropsWithoutRunning) {
    MainThreadDispatcher& dispatcher = MainThreadDispatcher::Instance();
    dispatcher.Clear();
    bool ran = false;
    dispatcher.Enqueue([&] { ran = true; });
    dispatcher.Enqueue({});  // an empty callback is ignored, not queued
    EXPECT_EQ(dispatcher.PendingCount(), 1u);
    dispatcher.Clear();
    EXPECT_EQ(dispatcher.RunPending(), 0u);
    EXPECT_FALSE(ran);
}

}  // namespace
}  // namespace ds
