// The screen redrawn only where it changed must equal the screen redrawn whole,
// frame after frame, while the game is really played: the splash and menus, the
// fades between scenes, level 1's strips scrolling under their clips, level 2's
// tools moving and its particle bursts, and random taps on the home screen.
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "core/Globals.h"
#include "core/LevelRouter.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/PngCodec.h"
#include "engine/render/SceneRenderer.h"
#include "testkit/SceneName.h"
#include "testkit/bots/BotContext.h"
#include "testkit/bots/LevelBots.h"
#include "tests/core/CoreTestSupport.h"

namespace {

// Half a phone each way: every sprite goes through the scaled paths.
constexpr int kWidth = 540;
constexpr int kHeight = 1170;

int channelsOffByMoreThan(int tolerance, const engine::Image& a, const engine::Image& b) {
    int off = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i)
        if (std::abs(int(a.pixels[i]) - int(b.pixels[i])) > tolerance) ++off;
    return off;
}

class PartialRedrawTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        testkit::BootOptions options = gameOptions(kWidth, kHeight);
        options.loadPixels = true;
        harness = std::make_unique<testkit::Harness>(options);
        // The splash then moves on at its first check.
        host->answerText("isLoadinterstitialAd", "YES");
        harness->afterEachTick([this] { drawAndCompare(); });
    }
    void TearDown() override {
        harness->afterEachTick(nullptr);
        harness.reset();
        CoreTest::TearDown();
    }

    // The kept frame after a partial redraw against the same frame drawn whole; the
    // first difference is written out to be looked at and stops the comparing.
    void drawAndCompare() {
        if (!mismatch.empty()) return;
        renderer.renderFrame();
        ++frames;
        if (!renderer.damage().empty()) ++changedFrames;
        redrawnShare += renderer.redrawnShare();
        renderer.redrawWhole(whole);
        if (renderer.frame().colour().pixels == whole.colour().pixels) {
            // Now and then, also against the one-shot renderer, which resamples its
            // art as it draws: the pictures may differ only as the stored pictures may.
            if (frames % 97 != 0) return;
            engine::Framebuffer oneShot(kWidth, kHeight);
            engine::SceneRenderer::renderFrame(oneShot);
            if (channelsOffByMoreThan(3, oneShot.colour(), whole.colour()) <= 200) return;
        }
        mismatch = "frame " + std::to_string(frames) + " in " + testkit::runningSceneName() + " at " +
                   std::to_string(harness->seconds()) + " s";
        const std::string path = ::testing::TempDir() + "tumbleford_partial_redraw.png";
        engine::PngCodec::writeFile(renderer.frame().colour(), path, engine::PngCodec::Channels::Rgb);
        std::printf("partial frame: %s\n", path.c_str());
    }

    std::unique_ptr<testkit::Harness> harness;
    engine::FrameRenderer renderer{kWidth, kHeight};
    engine::Framebuffer whole{kWidth, kHeight};
    std::string mismatch;
    int frames = 0;
    int changedFrames = 0;
    double redrawnShare = 0;
};

TEST_F(PartialRedrawTest, EveryFrameOfTheMenusAndTheFirstTwoLevelsEqualsAWholeRedraw) {
    testkit::BotContext bot(*harness);
    try {
        testkit::playMenusToFirstLevel(bot);
        const auto levelOne = testkit::levelBot(1);
        ASSERT_TRUE(levelOne.has_value());
        (*levelOne)(bot);
        ASSERT_TRUE(harness->waitUntil([] { return WhichLevel == 2 && testkit::runningSceneName() == "SpaView"; }, 30))
            << testkit::runningSceneName();
        harness->tick(30);
        const testkit::LevelBotRun run = testkit::playLevelBot(*harness, 2);
        EXPECT_TRUE(run.finished()) << run.failure;
    } catch (const testkit::BotFailure& failure) {
        ADD_FAILURE() << failure.message;
    }
    EXPECT_EQ(mismatch, "");
    ASSERT_GT(frames, 3000);
    // Still frames are skipped and most frames redraw a small part.
    EXPECT_LT(changedFrames, frames);
    EXPECT_LT(redrawnShare / frames, 0.5);
}

TEST_F(PartialRedrawTest, RandomTapsAndDragsOnTheHomeScreenAndBeyond) {
    ASSERT_TRUE(harness->waitUntil([] { return testkit::runningSceneName() == "MainScreen"; }, 90))
        << testkit::runningSceneName();
    std::mt19937 random(23);
    std::uniform_real_distribution<float> across(0, 768), down(0, 1366);
    for (int event = 0; event < 120 && mismatch.empty(); ++event) {
        const engine::Vec2 point{across(random), down(random)};
        if (event % 3 == 0) {
            harness->drag({point, point + engine::Vec2(40, -30), point + engine::Vec2(90, -60)});
        } else {
            harness->tap(point);
        }
        harness->tick(static_cast<int>(random() % 40));
    }
    EXPECT_EQ(mismatch, "");
    EXPECT_GT(frames, 1000);
}

}  // namespace
