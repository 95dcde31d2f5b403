// The level-3 bot: it plays the nail spa, the manicure and the nail painting from
// the level's first scene through the loading screen to level 4, never faster
// than the scenes' locks allow, and it says where it got stuck when a scene stops
// answering.
#include <string>

#include "SpaSalonTestSupport.h"
#include "activities/beauty/NailSpa.h"
#include "core/LevelRouter.h"
#include "testkit/SceneName.h"
#include "testkit/bots/LevelBots.h"

namespace {

// The waits a perfect player cannot avoid (13.2 + 13.7 + 5.0 s of locks and
// motions) plus at least 366 hit moves at one per tick.
constexpr double kFastestLevelThree = 31.9 + 366.0 / 60;

class NailSpaBotTest : public BeautySceneTest<NailSpa> {
protected:
    int level() const override { return 3; }
    void SetUp() override {
        BeautySceneTest::SetUp();
        // As the level list starts a level.
        RedirectView(3);
        harness->tick();
        scene = harness->find<NailSpa>();
    }
};

TEST_F(NailSpaBotTest, FinishesLevelThreeFromItsFirstSceneAndTheGameGoesOnToLevelFour) {
    ASSERT_EQ(testkit::runningSceneName(), "NailSpa");
    const testkit::LevelBotRun run = testkit::playLevelBot(*harness, 3);
    ASSERT_TRUE(run.finished()) << run.failure;
    EXPECT_EQ(testkit::runningSceneName().rfind("Loading_Screen", 0), 0u) << testkit::runningSceneName();
    EXPECT_GE(run.seconds, kFastestLevelThree) << "a bot this fast skips a lock";
    EXPECT_LT(run.seconds, 2 * kFastestLevelThree);

    EXPECT_TRUE(harness->waitUntil([] { return testkit::runningSceneName().rfind("ShoppingView", 0) == 0; }, 30))
        << testkit::runningSceneName();
    EXPECT_EQ(WhichLevel, 4);
}

TEST_F(NailSpaBotTest, FailsLoudlyWithSceneStepAndTimeWhenAToolNeverComesBack) {
    ASSERT_NE(scene, nullptr);
    scene->thumbnail(nail_spa_layout::Towel)->setVisible(false);
    const std::string failure = testkit::playLevelBot(*harness, 3).failure;
    ASSERT_FALSE(failure.empty()) << "the bot should have given up";
    EXPECT_NE(failure.find("NailSpa"), std::string::npos) << failure;
    EXPECT_NE(failure.find("towel"), std::string::npos) << failure;
    EXPECT_NE(failure.find("s simulated"), std::string::npos) << failure;
}

}  // namespace
