// The level-5 bot: the bath on its own, and the whole level from the router's first
// scene through the loading screen to level 6, never faster than the locks allow,
// failing loudly with scene, step and time when a scene stops answering.
#include <string>

#include "BathTestSupport.h"
#include "activities/home/BathViewPart1.h"
#include "activities/home/BathViewPart4.h"
#include "core/LevelRouter.h"
#include "testkit/bots/BathBot.h"
#include "testkit/bots/LevelBots.h"

namespace {

// The waits a perfect player cannot avoid: 4.5 s at the basket, 13.1 s at the
// machine, 4.0 s at the line (the peg is free while it slides in), 23.95 s in the bath.
constexpr double kFastestLevelFive = 4.5 + 13.1 + 4.0 + 23.95;

class BathViewPart4BotTest : public BathSceneTest<BathViewPart4> {};

TEST_F(BathViewPart4BotTest, TheBotDecoratesBathesAndDriesHerAndLeavesThroughTheNextButton) {
    playBot(&testkit::playBathPart4);
    EXPECT_EQ(testkit::runningSceneName().rfind("Loading_Screen", 0), 0u) << testkit::runningSceneName();
    // Without the 1 s fade of a real hand-over.
    EXPECT_GE(secondsSinceStart(), 23.95 - 1.0);
    EXPECT_LT(secondsSinceStart(), 2 * 23.95);
}

class BathLevelBotTest : public BathSceneTest<BathViewPart1> {
protected:
    void SetUp() override {
        BathSceneTest::SetUp();
        // As the level list starts a level.
        RedirectView(5);
        harness->tick();
        scene = harness->find<BathViewPart1>();
    }
};

TEST_F(BathLevelBotTest, FinishesLevelFiveFromTheBasketAndTheGameGoesOnToLevelSix) {
    ASSERT_EQ(testkit::runningSceneName(), "BathViewPart1");
    const testkit::LevelBotRun run = testkit::playLevelBot(*harness, 5);
    ASSERT_TRUE(run.finished()) << run.failure;
    EXPECT_EQ(testkit::runningSceneName().rfind("Loading_Screen", 0), 0u) << testkit::runningSceneName();
    EXPECT_GE(run.seconds, kFastestLevelFive) << "a bot this fast skips a lock";
    EXPECT_LT(run.seconds, 2 * kFastestLevelFive);
    EXPECT_TRUE(harness->waitUntil([] { return testkit::runningSceneName().rfind("RoomCleaningView", 0) == 0; }, 30))
        << testkit::runningSceneName();
    EXPECT_EQ(WhichLevel, 6);
}

TEST_F(BathLevelBotTest, FailsLoudlyWithSceneStepAndTimeWhenAPieceNeverComesFree) {
    ASSERT_NE(scene, nullptr);
    scene->tool(1)->setOpacity(254);
    const std::string failure = testkit::playLevelBot(*harness, 5).failure;
    ASSERT_FALSE(failure.empty()) << "the bot should have given up";
    EXPECT_NE(failure.find("BathViewPart1"), std::string::npos) << failure;
    EXPECT_NE(failure.find("put piece 2 in the basket"), std::string::npos) << failure;
    EXPECT_NE(failure.find("s simulated"), std::string::npos) << failure;
}

}  // namespace
