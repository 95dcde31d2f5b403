// The level-1 bot: it plays dress-up from its first scene through the loading
// screen to level 2, and it says where it got stuck when the scene stops answering.
#include <string>

#include "DressupTestSupport.h"
#include "core/LevelRouter.h"
#include "testkit/SceneName.h"
#include "testkit/bots/LevelBots.h"

namespace {

bool isFirstSceneOfLevelTwo() {
    const std::string running = testkit::runningSceneName();
    return testkit::isSceneOrStandIn(running, "SpaView");
}

class DressupBotTest : public DressupTest {
protected:
    void SetUp() override {
        DressupTest::SetUp();
        // As the level list starts a level.
        RedirectView(1);
        harness->tick();
    }
};

TEST_F(DressupBotTest, FinishesLevelOneAndTheGameGoesOnToLevelTwo) {
    ASSERT_EQ(testkit::runningSceneName(), "Dressup");
    const testkit::LevelBotRun run = testkit::playLevelBot(*harness, 1);
    ASSERT_TRUE(run.finished()) << run.failure;
    EXPECT_EQ(testkit::runningSceneName().rfind("Loading_Screen", 0), 0u) << testkit::runningSceneName();
    // Six strips settle in under 2 s each; the panel and the next button add 2 s.
    EXPECT_LT(run.seconds, 20.0);

    EXPECT_TRUE(harness->waitUntil(isFirstSceneOfLevelTwo, 30)) << testkit::runningSceneName();
    EXPECT_EQ(WhichLevel, 2);
}

TEST_F(DressupBotTest, FailsLoudlyWhenACategoryDoesNotOpen) {
    auto* scene = harness->find<Dressup>();
    ASSERT_NE(scene, nullptr);
    scene->categoryButton(3)->setTouchEnabled(false);
    const std::string failure = testkit::playLevelBot(*harness, 1).failure;
    ASSERT_FALSE(failure.empty()) << "the bot should have given up";
    EXPECT_NE(failure.find("Dressup"), std::string::npos) << failure;
    EXPECT_NE(failure.find("open category 4"), std::string::npos) << failure;
    EXPECT_NE(failure.find("s simulated"), std::string::npos) << failure;
}

}  // namespace
