// The level-9 bot: it plays the toy room from the level's first scene through the
// loading screen to level 10 on a tall phone and on a screen of the design size,
// never faster than the scene's locks and motions allow, and says where it got stuck.
#include <string>

#include "PlayingToyTestSupport.h"
#include "core/LevelRouter.h"
#include "testkit/SceneName.h"
#include "testkit/bots/LevelBots.h"

namespace {

// Toys 1 to 4 with the hand-over locks (9.3, 10.6, 10.6, 6.6), the ride to the balloon
// button (43.0), the ride home (7.5), 1 s until next answers and 1 s to the loading screen.
constexpr double kFastestLevelNine = 9.3 + 10.6 + 10.6 + 6.6 + 43.0 + 7.5 + 1.0 + 1.0;

struct Screen {
    int width;
    int height;
};

class PlayingToyBotTest : public PlayingToyTest, public ::testing::WithParamInterface<Screen> {
protected:
    void SetUp() override {
        PlayingToyTest::SetUp();
        // As the level list starts a level.
        RedirectView(9);
        harness->tick();
        scene = harness->find<PlayingToy>();
    }
    int screenWidth() const override { return GetParam().width; }
    int screenHeight() const override { return GetParam().height; }
};

TEST_P(PlayingToyBotTest, FinishesLevelNineFromItsFirstSceneAndTheGameGoesOnToLevelTen) {
    ASSERT_EQ(testkit::runningSceneName(), "PlayingToy");
    const testkit::LevelBotRun run = testkit::playLevelBot(*harness, 9);
    ASSERT_TRUE(run.finished()) << run.failure;
    EXPECT_EQ(testkit::runningSceneName().rfind("Loading_Screen", 0), 0u) << testkit::runningSceneName();
    EXPECT_GE(run.seconds, kFastestLevelNine) << "a bot this fast skips a lock";
    EXPECT_LT(run.seconds, 2 * kFastestLevelNine);

    EXPECT_TRUE(harness->waitUntil([] { return testkit::runningSceneName().rfind("ScooterRepair", 0) == 0; }, 30))
        << testkit::runningSceneName();
    EXPECT_EQ(WhichLevel, 10);
}

INSTANTIATE_TEST_SUITE_P(TwoScreens, PlayingToyBotTest, ::testing::Values(Screen{1080, 2340}, Screen{768, 1300}),
                         [](const ::testing::TestParamInfo<Screen>& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

// Without its picture the balloon button is a point only a bot could hit.
class PlayingToyBotWithoutBalloonButtonTest : public PlayingToyTest {
protected:
    void SetUp() override {
        PlayingToyTest::SetUp();
        scene->balloonButton()->setContentSize({0, 0});
    }
};

TEST_F(PlayingToyBotWithoutBalloonButtonTest, FailsLoudlyWithSceneStepAndTime) {
    const std::string failure = testkit::playLevelBot(*harness, 9).failure;
    ASSERT_FALSE(failure.empty()) << "the bot should have given up";
    EXPECT_NE(failure.find("PlayingToy"), std::string::npos) << failure;
    EXPECT_NE(failure.find("balloon button"), std::string::npos) << failure;
    EXPECT_NE(failure.find("no picture"), std::string::npos) << failure;
    EXPECT_NE(failure.find("s simulated"), std::string::npos) << failure;
}

}  // namespace
