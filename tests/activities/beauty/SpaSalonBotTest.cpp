// The level-2 bot: it plays the face spa and the hair salon from the level's first
// scene through the loading screen to level 3, never faster than the scenes' locks
// allow, and it says where it got stuck when a scene stops answering.
#include <string>

#include "SpaSalonTestSupport.h"
#include "core/LevelRouter.h"
#include "testkit/SceneName.h"
#include "testkit/bots/LevelBots.h"

namespace {

using namespace spa_layout;

// The waits a perfect player cannot avoid (43.1 s of locks and motions) plus 2,702
// hit moves at one per tick (45.0 s).
constexpr double kFastestLevelTwo = 43.1 + 2702.0 / 60;

class SpaSalonBotTest : public BeautySceneTest<SpaView> {
protected:
    void SetUp() override {
        BeautySceneTest::SetUp();
        // As the level list starts a level.
        RedirectView(2);
        harness->tick();
        scene = harness->find<SpaView>();
    }
};

TEST_F(SpaSalonBotTest, FinishesLevelTwoFromItsFirstSceneAndTheGameGoesOnToLevelThree) {
    ASSERT_EQ(testkit::runningSceneName(), "SpaView");
    const testkit::LevelBotRun run = testkit::playLevelBot(*harness, 2);
    ASSERT_TRUE(run.finished()) << run.failure;
    EXPECT_EQ(testkit::runningSceneName().rfind("Loading_Screen", 0), 0u) << testkit::runningSceneName();
    const double took = run.seconds;
    EXPECT_GE(took, kFastestLevelTwo) << "a bot this fast skips a lock";
    EXPECT_LT(took, 2 * kFastestLevelTwo);

    EXPECT_TRUE(harness->waitUntil([] { return testkit::runningSceneName().rfind("NailSpa", 0) == 0; }, 30))
        << testkit::runningSceneName();
    EXPECT_EQ(WhichLevel, 3);
}

TEST_F(SpaSalonBotTest, FailsLoudlyWithSceneStepAndTimeWhenAToolNeverComesBack) {
    ASSERT_NE(scene, nullptr);
    scene->thumbnail(Towel)->setVisible(false);
    const std::string failure = testkit::playLevelBot(*harness, 2).failure;
    ASSERT_FALSE(failure.empty()) << "the bot should have given up";
    EXPECT_NE(failure.find("SpaView"), std::string::npos) << failure;
    EXPECT_NE(failure.find("towel after the green mask"), std::string::npos) << failure;
    EXPECT_NE(failure.find("s simulated"), std::string::npos) << failure;
}

}  // namespace
