#include "engine/app/MainThreadQueue.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

// A task that posts again (a reward call-back that schedules a follow-up) must not
// run in the same drain, or a self-posting task would never let the frame go on.
TEST(MainThreadQueueTest, DrainRunsOnlyWhatWasPostedBeforeIt) {
    MainThreadQueue queue;
    std::vector<int> ran;
    queue.post([&] {
        ran.push_back(1);
        queue.post([&] { ran.push_back(3); });
    });
    queue.post([&] { ran.push_back(2); });
    queue.post(nullptr);  // an empty task is dropped, not called

    queue.drain();
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    EXPECT_FALSE(queue.empty());

    queue.drain();
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(queue.empty());
    queue.drain();  // draining an empty queue is harmless
    EXPECT_EQ(ran.size(), 3u);
}

}  // namespace
}  // namespace engine
