// Frames drawn in bands on the render workers: every task runs once per batch,
// batches from several threads take turns, and the picture matches one pass.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <memory>
#include <thread>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/Framebuffer.h"
#include "engine/render/RenderWorkers.h"
#include "engine/render/SceneRenderer.h"

namespace engine {
namespace {

// Runs 200 batches on one pool, so a task lost or repeated while one batch hands over to the next
// would show up in the counts.
TEST(RenderWorkersThreadsTest, EachTaskOfEachBatchRunsOnceAndIsSeenByTheCaller) {
    RenderWorkers workers(3);
    for (int batch = 0; batch < 200; ++batch) {
        // Sizes cycle from 1 to 17: batch 0 has one task, batch 16 has 17 and batch 17 one again.
        // That covers batches both smaller and larger than the pool.
        int count = 1 + batch % 17;
        std::vector<int> runs(static_cast<std::size_t>(count), 0);  // plain ints: the batch's end publishes them
        workers.run(count, [&](int index) {
            // Each task writes only its own slot, so the tasks need no lock among themselves.
            ++runs[static_cast<std::size_t>(index)];
            if (index == 0) {
                // A batch started inside a task runs there, at once.
                int nested = 0;
                // The plain int is enough because the nested tasks run one after another on this
                // thread. Waiting for the pool here instead could block, as this task is itself
                // part of an unfinished batch.
                workers.run(3, [&](int) { ++nested; });
                EXPECT_EQ(nested, 3);
            }
        });
        for (int index = 0; index < count; ++index) ASSERT_EQ(runs[static_cast<std::size_t>(index)], 1) << batch;
    }
}

// Three threads share one pool. Task 0 of each batch marks its batch as running, and two marks at
// once mean that batches overlapped.
TEST(RenderWorkersThreadsTest, BatchesFromSeveralThreadsTakeTurns) {
    RenderWorkers workers(2);
    std::atomic<int> inside{0};
    std::atomic<bool> overlapped{false};
    std::atomic<int> total{0};
    std::vector<std::thread> callers;
    for (int caller = 0; caller < 3; ++caller) {
        callers.emplace_back([&] {
            for (int batch = 0; batch < 50; ++batch) {
                workers.run(4, [&](int index) {
                    // fetch_add returns the old value, so anything but 0 says that another batch's
                    // task 0 is still between this line and the fetch_sub.
                    if (index == 0 && inside.fetch_add(1) != 0) overlapped = true;
                    total.fetch_add(1);
                    if (index == 0) inside.fetch_sub(1);
                });
            }
        });
    }
    for (std::thread& caller : callers) caller.join();
    EXPECT_EQ(total.load(), 3 * 50 * 4);
    EXPECT_FALSE(overlapped.load());
}

// Builds a list meant to show any difference between banded and single-pass drawing: turned,
// scaled and half-transparent pictures, plus masks that must be followed in each band they touch.
DrawList busyList() {
    auto picture = std::make_shared<Image>(40, 30);
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 40; ++x) {
            std::uint8_t* pixel = picture->pixel(x, y);
            // Every fourth diagonal is fully transparent; elsewhere alpha runs from 128 at x = 0
            // to 245 at x = 39.
            std::uint8_t alpha = (x + y) % 4 == 0 ? 0 : static_cast<std::uint8_t>(128 + (x * 3) % 128);
            // Colours are scaled by alpha and so never exceed it: with alpha 245 and x = 39 this
            // is 245 * 39 / 40 = 238.
            pixel[0] = static_cast<std::uint8_t>(alpha * x / 40);
            pixel[1] = static_cast<std::uint8_t>(alpha / 2);
            pixel[2] = static_cast<std::uint8_t>(alpha * y / 30);
            pixel[3] = alpha;
        }
    }
    DrawList list;
    for (int index = 0; index < 60; ++index) {
        DrawCommand command;
        // Indices 5, 15, 25, 35, 45 and 55 open a mask; the others are plain pictures.
        command.kind = index % 10 == 5 ? DrawCommand::Kind::BeginMask : DrawCommand::Kind::Image;
        if (command.kind == DrawCommand::Kind::BeginMask) {
            command.alphaThreshold = 0.6f;
            list.add(command);
            // The same command is used again as a picture, which now lies between BeginMask and
            // EndMask and so gives the mask its shape.
            command.kind = DrawCommand::Kind::Image;
        }
        command.image = picture;
        command.size = Size(40, 30);
        // Every third picture is turned, for example index 3 by 1.2 radians, so slanted edges
        // cross the bands too.
        float turn = index % 3 == 0 ? 0.4f * static_cast<float>(index) : 0.0f;
        float scale = 1.2f + 0.3f * static_cast<float>(index % 4);
        // The multipliers scatter the pictures over the frame: index 20 lands at 620 % 500 = 120
        // and 940 % 700 = 240.
        command.transform = {std::cos(turn) * scale, -std::sin(turn) * scale, std::sin(turn) * scale,
                             std::cos(turn) * scale, static_cast<float>(index * 31 % 500),
                             static_cast<float>(index * 47 % 700)};
        command.opacity = index % 7 == 0 ? 150 : 255;
        list.add(command);
        if (index % 10 == 5) {
            DrawCommand end;
            end.kind = DrawCommand::Kind::EndMask;
            // Indices 5, 25 and 45 invert the mask, 15, 35 and 55 do not, so both kinds are drawn.
            end.inverted = index % 20 == 5;
            list.add(end);
            DrawCommand cover;
            cover.kind = DrawCommand::Kind::Solid;
            // Far larger than the 40 x 30 mask picture, so the mask and not the rectangle's edge
            // decides what shows near it.
            cover.size = Size(200, 200);
            cover.transform = command.transform;
            cover.solidColor = {250, 40, 40, 200};
            list.add(cover);
            DrawCommand clear;
            // Ends the mask's effect; without it the pictures that follow would be masked as well.
            clear.kind = DrawCommand::Kind::ClearMask;
            list.add(clear);
        }
    }
    return list;
}

TEST(RenderWorkersThreadsTest, BandedFramesFromTwoThreadsMatchOnePass) {
    const DrawList list = busyList();
    Framebuffer reference(600, 900);
    // A band count of 1 gives the undivided picture that the others are measured against.
    SceneRenderer::playInBands(list, reference, 1.1f, 1);
    std::vector<std::thread> callers;
    std::atomic<int> mismatches{0};
    for (int caller = 0; caller < 2; ++caller) {
        callers.emplace_back([&] {
            for (int frame = 0; frame < 4; ++frame) {
                // 600 x 900 is 540000 pixels, above the 512 x 512 below which a frame stays in one
                // band, so play() can divide it when several threads are available.
                Framebuffer banded(600, 900);
                SceneRenderer::play(list, banded, 1.1f);
                // Compares byte for byte: a rounding difference at a band's edge counts as a
                // mismatch.
                if (banded.colour().pixels != reference.colour().pixels) ++mismatches;
            }
        });
    }
    for (std::thread& caller : callers) caller.join();
    EXPECT_EQ(mismatches.load(), 0);
}

}  // namespace
}  // namespace engine
