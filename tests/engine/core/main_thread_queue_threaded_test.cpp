/*
 * Checks that a queue filled by several threads runs its calls on the draining thread, in each
 * poster's order, and leaves calls posted during a drain for the next one.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/core/MainThreadQueue.h"

TEST(MainThreadQueue, CallsFromManyThreadsAllRunOnTheDrainingThreadInPostingOrderPerThread) {
    engine::MainThreadQueue queue;
    constexpr int kThreads = 8, kCalls = 2000;
    // Starts at -1 so that each thread's call 0 passes the i - 1 check.
    std::vector<int> lastSeen(kThreads, -1);
    std::atomic<bool> outOfOrder{false};
    const auto drainer = std::this_thread::get_id();
    std::atomic<bool> offThread{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < kCalls; ++i)
                queue.post([&, t, i] {
                    if (std::this_thread::get_id() != drainer) offThread = true;
                    if (lastSeen[t] != i - 1) outOfOrder = true;
                    lastSeen[t] = i;
                });
        });
    std::size_t ran = 0;
    while (ran < static_cast<std::size_t>(kThreads * kCalls)) ran += queue.drain();
    for (auto& th : threads) th.join();
    // Every post has finished by now, so a call run twice would push the sum past 16000.
    ran += queue.drain();
    EXPECT_EQ(ran, static_cast<std::size_t>(kThreads * kCalls));
    EXPECT_FALSE(outOfOrder);
    EXPECT_FALSE(offThread);
}

TEST(MainThreadQueue, CallPostedWhileDrainingWaitsForTheNextDrain) {
    engine::MainThreadQueue queue;
    int runs = 0;
    queue.post([&] {
        ++runs;
        queue.post([&] { ++runs; });
    });
    // Counts 1, not 2: the inner call is queued while this drain runs.
    EXPECT_EQ(queue.drain(), 1u);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(queue.drain(), 1u);
    EXPECT_EQ(runs, 2);
}
