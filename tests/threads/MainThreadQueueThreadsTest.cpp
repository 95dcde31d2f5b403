#include "engine/app/MainThreadQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace engine {
namespace {

// Several host threads post while the main thread drains frame after frame: every
// task runs exactly once, on the draining thread, in each poster's own order.
TEST(MainThreadQueueThreadsTest, TasksFromManyThreadsRunOnceInPerThreadOrder) {
    constexpr int threadCount = 6;
    constexpr int tasksPerThread = 500;
    MainThreadQueue queue;
    std::vector<std::vector<int>> ranByThread(threadCount);  // touched only by the draining thread
    const std::thread::id mainThread = std::this_thread::get_id();
    std::atomic<bool> ranElsewhere{false};
    std::atomic<int> finishedPosters{0};

    std::vector<std::thread> posters;
    for (int thread = 0; thread < threadCount; ++thread) {
        posters.emplace_back([&, thread] {
            for (int index = 0; index < tasksPerThread; ++index) {
                queue.post([&, thread, index] {
                    if (std::this_thread::get_id() != mainThread) {
                        ranElsewhere = true;
                    }
                    ranByThread[thread].push_back(index);
                });
            }
            ++finishedPosters;
        });
    }
    while (finishedPosters.load() < threadCount) {
        queue.drain();
        std::this_thread::yield();
    }
    for (std::thread& poster : posters) {
        poster.join();
    }
    queue.drain();
    EXPECT_TRUE(queue.empty());
    EXPECT_FALSE(ranElsewhere.load());

    for (int thread = 0; thread < threadCount; ++thread) {
        ASSERT_EQ(ranByThread[thread].size(), static_cast<std::size_t>(tasksPerThread));
        for (int index = 0; index < tasksPerThread; ++index) {
            ASSERT_EQ(ranByThread[thread][index], index) << "thread " << thread;
        }
    }
}

}  // namespace
}  // namespace engine
