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
    return running == "SpaView" || running == "SpaView (stand-in)";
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
    const auto bot = testkit::levelBot(1);
    ASSERT_TRUE(bot.has_value());
    ASSERT_EQ(testkit::runningSceneName(), "Dressup");
    testkit::BotContext context(*harness);
    const double start = harness->seconds();
    try {
        (*bot)(context);
    } catch (const testkit::BotFailure& failure) {
        FAIL() << failure.message;
    }
    EXPECT_EQ(testkit::runningSceneName().rfind("Loading_Screen", 0), 0u) << testkit::runningSceneName();
    // Six strips settle in under 2 s each; the panel and the next button add 2 s.
    EXPECT_LT(harness->seconds() - start, 20.0);

    EXPECT_TRUE(harness->waitUntil(isFirstSceneOfLevelTwo, 30)) << testkit::runningSceneName();
    EXPECT_EQ(WhichLevel, 2);
}

TEST_F(DressupBotTest, FailsLoudlyWhenACategoryDoesNotOpen) {
    auto* scene = harness->find<Dressup>();
    ASSERT_NE(scene, nullptr);
    scene->categoryButton(3)->setTouchEnabled(false);
    testkit::BotContext context(*harness);
    try {
        (*testkit::levelBot(1))(context);
        FAIL() << "the bot should have given up";
    } catch (const testkit::BotFailure& failure) {
        EXPECT_NE(failure.message.find("Dressup"), std::string::npos) << failure.message;
        EXPECT_NE(failure.message.find("open category 4"), std::string::npos) << failure.message;
        EXPECT_NE(failure.message.find("s simulated"), std::string::npos) << failure.message;
    }
}

}  // namespace
