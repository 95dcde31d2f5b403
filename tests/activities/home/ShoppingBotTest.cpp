// The level-4 bot: it plays the shop from the level's first scene through the
// loading screen to level 5 on a tall phone and on a screen of the design size,
// never faster than the scene's locks allow, and says where it got stuck.
#include <string>

#include "ShoppingTestSupport.h"
#include "core/LevelRouter.h"
#include "testkit/SceneName.h"
#include "testkit/bots/LevelBots.h"

namespace {

// The waits a perfect player cannot avoid: 0.6 s page lock, 4 s to billing, four
// 2.1 s scan locks, 4 s to the end, 1 s until next answers and 1 s to the loading screen.
constexpr double kFastestLevelFour = 0.6 + 4.0 + 4 * 2.1 + 4.0 + 1.0 + 1.0;

struct Screen {
    int width;
    int height;
};

class ShoppingBotTest : public ShoppingTest, public ::testing::WithParamInterface<Screen> {
protected:
    void SetUp() override {
        ShoppingTest::SetUp();
        // As the level list starts a level.
        RedirectView(4);
        harness->tick();
        scene = harness->find<ShoppingView>();
    }
    int screenWidth() const override { return GetParam().width; }
    int screenHeight() const override { return GetParam().height; }
};

TEST_P(ShoppingBotTest, FinishesLevelFourFromItsFirstSceneAndTheGameGoesOnToLevelFive) {
    ASSERT_EQ(testkit::runningSceneName(), "ShoppingView");
    const testkit::LevelBotRun run = testkit::playLevelBot(*harness, 4);
    ASSERT_TRUE(run.finished()) << run.failure;
    EXPECT_EQ(testkit::runningSceneName().rfind("Loading_Screen", 0), 0u) << testkit::runningSceneName();
    EXPECT_GE(run.seconds, kFastestLevelFour) << "a bot this fast skips a lock";
    EXPECT_LT(run.seconds, 2 * kFastestLevelFour);

    EXPECT_TRUE(harness->waitUntil([] { return testkit::runningSceneName().rfind("BathViewPart1", 0) == 0; }, 30))
        << testkit::runningSceneName();
    EXPECT_EQ(WhichLevel, 5);
}

INSTANTIATE_TEST_SUITE_P(TwoScreens, ShoppingBotTest, ::testing::Values(Screen{1080, 2340}, Screen{768, 1300}),
                         [](const ::testing::TestParamInfo<Screen>& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

class ShoppingBotFailureTest : public ShoppingTest {};

TEST_F(ShoppingBotFailureTest, FailsLoudlyWithSceneStepAndTimeWhenAListedProductIsGone) {
    scene->shelfItem(kList2)->setVisible(false);
    scene->shelfItem(kList2 + 1)->setVisible(false);
    const std::string failure = testkit::playLevelBot(*harness, 4).failure;
    ASSERT_FALSE(failure.empty()) << "the bot should have given up";
    EXPECT_NE(failure.find("ShoppingView"), std::string::npos) << failure;
    EXPECT_NE(failure.find("list entry 2"), std::string::npos) << failure;
    EXPECT_NE(failure.find("s simulated"), std::string::npos) << failure;
}

}  // namespace
