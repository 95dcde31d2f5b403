// The level-7 bot: it plays the doctor's room from the level's first scene through the
// loading screen to level 8, never faster than the scene's locks allow, on a phone and
// on a tablet, and it says where it got stuck when a tool stops answering.
#include <string>

#include "DoctorTestSupport.h"
#include "core/LevelRouter.h"
#include "testkit/SceneName.h"
#include "testkit/bots/LevelBots.h"

namespace {

// The waits a perfect player cannot avoid, from registration to the loading screen.
constexpr double kFastestLevelSeven = 47.3;

class DoctorBotTest : public DoctorTest {
protected:
    void SetUp() override {
        DoctorTest::SetUp();
        // As the level list starts a level.
        RedirectView(7);
        harness->tick();
        scene = doctor = harness->find<DoctorCare>();
    }
};

TEST_F(DoctorBotTest, FinishesLevelSevenAndTheGameGoesOnToLevelEight) {
    ASSERT_EQ(testkit::runningSceneName(), "DoctorCare");
    const testkit::LevelBotRun run = testkit::playLevelBot(*harness, 7);
    ASSERT_TRUE(run.finished()) << run.failure;
    EXPECT_EQ(testkit::runningSceneName().rfind("Loading_Screen", 0), 0u) << testkit::runningSceneName();
    EXPECT_GE(run.seconds, kFastestLevelSeven) << "a bot this fast skips a lock";
    EXPECT_LT(run.seconds, 2 * kFastestLevelSeven);
    EXPECT_TRUE(harness->waitUntil([] { return testkit::runningSceneName().rfind("BabySleeping", 0) == 0; }, 30))
        << testkit::runningSceneName();
    EXPECT_EQ(WhichLevel, 8);
}

// A missing picture leaves a point a child could never aim at; the bot must not hit it either.
class DoctorBotWithoutThornMarksTest : public DoctorBotTest {
protected:
    ImageSizes imageSizes() const override {
        return {{"DC_thorn_Dote.png", 0, 0}};
    }
};

TEST_F(DoctorBotWithoutThornMarksTest, FailsLoudlyWithSceneStepAndTime) {
    const std::string failure = testkit::playLevelBot(*harness, 7).failure;
    ASSERT_FALSE(failure.empty()) << "the bot should have given up";
    EXPECT_NE(failure.find("DoctorCare"), std::string::npos) << failure;
    EXPECT_NE(failure.find("wipe the thorn marks"), std::string::npos) << failure;
    EXPECT_NE(failure.find("no picture"), std::string::npos) << failure;
    EXPECT_NE(failure.find("s simulated"), std::string::npos) << failure;
}

class DoctorBotOnATabletTest : public DoctorBotTest {
protected:
    int screenWidth() const override { return 1536; }
    int screenHeight() const override { return 2048; }
};

TEST_F(DoctorBotOnATabletTest, FinishesLevelSevenToo) {
    ASSERT_EQ(HeightAdjust, 0);
    EXPECT_EQ(doctor->getPositionY(), 0);
    EXPECT_EQ(doctor->thumbnail(doctor_layout::Spray)->getBoundingBox().getMinY(), 170);
    const testkit::LevelBotRun run = testkit::playLevelBot(*harness, 7);
    ASSERT_TRUE(run.finished()) << run.failure;
}

}  // namespace
