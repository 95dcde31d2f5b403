// The level-10 bot plays the workshop with both popups from the level's first scene to
// the loading screen, never faster than the locks allow, and the game then starts again
// at level 1.
#include "ScooterTestSupport.h"
#include "core/LevelRouter.h"
#include "testkit/SceneName.h"
#include "testkit/bots/LevelBots.h"

namespace {

using namespace scooter_layout;

// The waits a perfect player cannot avoid, to the loading screen.
constexpr double kFastestLevelTen = 35.3;

class ScooterBotTest : public ScooterTest {
protected:
    void SetUp() override {
        ScooterTest::SetUp();
        RedirectView(10);
        harness->tick();
        scooter = harness->find<ScooterRepair>();
        ASSERT_NE(scooter, nullptr);
    }
};

TEST_F(ScooterBotTest, FinishesLevelTenAndTheGameStartsAgainAtLevelOne) {
    ASSERT_EQ(testkit::runningSceneName(), "ScooterRepair");
    // Kept past the loading screen, to read what the play left behind.
    const auto kept = scooter->shared();
    const testkit::LevelBotRun run = testkit::playLevelBot(*harness, 10);
    ASSERT_TRUE(run.finished()) << run.failure;
    for (int tool = Towel; tool <= AirPump; ++tool) EXPECT_EQ(scooter->thumbnail(tool)->getScaleX(), 0);
    for (int tool = Bulb; tool <= Sticker; ++tool) EXPECT_EQ(scooter->thumbnail(tool)->getScaleX(), 1);
    EXPECT_FALSE(scooter->airPumpPicture()->isVisible());
    EXPECT_FALSE(scooter->light()->isVisible());
    // The bot takes the first button of each strip: number 1 in the placeholder pack.
    EXPECT_EQ(scooter->seatColour()->getFileName(), "SR_SeatColor1_1.png");
    EXPECT_TRUE(scooter->seatColour()->isVisible());
    EXPECT_EQ(scooter->sticker()->getFileName(), "SR_StickeUse1.png");
    EXPECT_TRUE(scooter->sticker()->isVisible());
    EXPECT_EQ(harness->audio().timesPlayed("cheer.mp3"), 1u);
    EXPECT_EQ(testkit::runningSceneName().rfind("Loading_Screen", 0), 0u) << testkit::runningSceneName();
    EXPECT_GE(run.seconds, kFastestLevelTen) << "a bot this fast skips a lock";
    EXPECT_LT(run.seconds, 2 * kFastestLevelTen);
    EXPECT_TRUE(harness->waitUntil([] { return testkit::runningSceneName().rfind("Dressup", 0) == 0; }, 30))
        << testkit::runningSceneName();
    EXPECT_EQ(WhichLevel, 1);
}

}  // namespace
