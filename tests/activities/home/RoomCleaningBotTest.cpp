// The level-6 bot: it tidies and cleans the room and sews the pillow from the level's
// first scene through the loading screen to level 7, never faster than the scenes'
// locks allow, and it says where it got stuck when a scene stops answering.
#include <string>

#include "RoomCleaningTestSupport.h"
#include "core/LevelRouter.h"
#include "testkit/SceneName.h"
#include "testkit/bots/LevelBots.h"

namespace {

// The waits a perfect player cannot avoid (14.2 s in the room, 10.7 s from the pillow
// tap) plus 600 hit moves at one per tick (10.0 s).
constexpr double kFastestLevelSix = 24.9 + 600.0 / 60;

class RoomCleaningBotTest : public RoomCleaningTest {
protected:
    void SetUp() override {
        RoomCleaningTest::SetUp();
        // As the level list starts a level.
        RedirectView(6);
        harness->tick();
        scene = room = harness->find<RoomCleaningView>();
    }
};

TEST_F(RoomCleaningBotTest, FinishesLevelSixFromItsFirstSceneAndTheGameGoesOnToLevelSeven) {
    ASSERT_EQ(testkit::runningSceneName(), "RoomCleaningView");
    const testkit::LevelBotRun run = testkit::playLevelBot(*harness, 6);
    ASSERT_TRUE(run.finished()) << run.failure;
    EXPECT_EQ(testkit::runningSceneName().rfind("Loading_Screen", 0), 0u) << testkit::runningSceneName();
    EXPECT_GE(run.seconds, kFastestLevelSix) << "a bot this fast skips a lock";
    EXPECT_LT(run.seconds, 2 * kFastestLevelSix);
    // One "Done" per tool stage.
    EXPECT_EQ(harness->log().count("Done"), 4u);

    EXPECT_TRUE(harness->waitUntil([] { return testkit::runningSceneName().rfind("DoctorCare", 0) == 0; }, 30))
        << testkit::runningSceneName();
    EXPECT_EQ(WhichLevel, 7);
}

TEST_F(RoomCleaningBotTest, FailsLoudlyWithSceneStepAndTimeWhenAToolNeverComes) {
    ASSERT_NE(room, nullptr);
    room->thumbnail(room_layout::Mop)->setVisible(false);
    room->thumbnail(room_layout::Mop)->setScale(0);
    const std::string failure = testkit::playLevelBot(*harness, 6).failure;
    ASSERT_FALSE(failure.empty()) << "the bot should have given up";
    EXPECT_NE(failure.find("RoomCleaningView"), std::string::npos) << failure;
    EXPECT_NE(failure.find("wait for the mop"), std::string::npos) << failure;
    EXPECT_NE(failure.find("s simulated"), std::string::npos) << failure;
}

}  // namespace
