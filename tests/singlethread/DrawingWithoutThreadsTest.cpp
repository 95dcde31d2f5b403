// A shell without threads (the browser) starts no render helpers, and every frame
// is then drawn in one band on the calling thread. Its own binary: the shared pool
// is made once per process, and nothing else here touches it first.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/render/Framebuffer.h"
#include "engine/render/RenderWorkers.h"
#include "engine/render/SceneRenderer.h"

namespace engine {
namespace {

TEST(DrawingWithoutThreadsTest, ACappedSharedPoolStartsNoHelpersAndAPhoneFrameIsOneBand) {
    RenderWorkers::limitSharedHelpers(0);
    RenderWorkers& shared = RenderWorkers::shared();
    EXPECT_EQ(shared.concurrency(), 1);
    EXPECT_EQ(SceneRenderer::bandCountFor(1080, 2340, shared.concurrency()), 1);

    const std::thread::id caller = std::this_thread::get_id();
    std::vector<int> runs(12, 0);
    bool elsewhere = false;
    shared.run(12, [&](int index) {
        ++runs[static_cast<std::size_t>(index)];
        if (std::this_thread::get_id() != caller) elsewhere = true;
    });
    EXPECT_FALSE(elsewhere);
    EXPECT_EQ(runs, std::vector<int>(12, 1));

    // A whole frame still draws, on this thread alone.
    Framebuffer frame(1080, 2340);
    frame.clear({10, 20, 30, 255});
    SceneRenderer::play({}, frame, 1.0f);
    EXPECT_EQ(frame.colour().pixels[4 * (1080 * 2339 + 1079)], 10);
}

TEST(DrawingWithoutThreadsTest, HelperCountFollowsTheHardwareUnderTheCap) {
    struct Case {
        int hardwareThreads;
        int most;
        int helpers;
    };
    const Case cases[] = {
        {16, -1, 7},  // a few threads at most: eight in all
        {4, -1, 3},   {1, -1, 0},
        {0, -1, 0},   // an unknown count is one thread
        {16, 0, 0},   // the browser: none
        {4, 2, 2},    {2, 5, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RenderWorkers::sharedHelperCount(c.hardwareThreads, c.most), c.helpers)
            << c.hardwareThreads << " threads, at most " << c.most;
}

TEST(DrawingWithoutThreadsTest, BandsOnlyForLargeFramesWithSeveralThreads) {
    EXPECT_EQ(SceneRenderer::bandCountFor(1080, 2340, 1), 1);
    EXPECT_EQ(SceneRenderer::bandCountFor(1080, 2340, 8), 32);
    EXPECT_EQ(SceneRenderer::bandCountFor(500, 500, 8), 1);  // under 512 x 512 pixels
}

}  // namespace
}  // namespace engine
