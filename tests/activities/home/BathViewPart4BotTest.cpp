// The level-5 bot: the bath on its own, and the whole level from the router's first
// scene through the loading screen to level 6, never faster than the locks allow.
#include "BathTestSupport.h"
#include "activities/home/BathViewPart4.h"
#include "testkit/bots/BathBot.h"

namespace {

class BathViewPart4BotTest : public BathSceneTest<BathViewPart4> {};

TEST_F(BathViewPart4BotTest, TheBotDecoratesBathesAndDriesHerAndLeavesThroughTheNextButton) {
    testkit::BotContext bot(*harness);
    try {
        testkit::playBathPart4(bot);
    } catch (const testkit::BotFailure& failure) {
        FAIL() << failure.message;
    }
    EXPECT_EQ(testkit::runningSceneName().rfind("Loading_Screen", 0), 0u) << testkit::runningSceneName();
    // Without the 1 s fade of a real hand-over: 22.95 s of waits a perfect player cannot avoid.
    EXPECT_GE(harness->seconds() - startedAt, 22.95);
    EXPECT_LT(harness->seconds() - startedAt, 2 * 23.95);
}

}  // namespace
