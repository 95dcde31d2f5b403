// The bedroom from start to end: the bot's whole run and its time, the order the
// tools light in, the windows in which input is turned away, and the level's end.
#include <set>
#include <string>
#include <vector>

#include "BabySleepingTestSupport.h"
#include "core/LevelRouter.h"
#include "testkit/SceneName.h"
#include "testkit/bots/LevelBots.h"

namespace {

using namespace baby_layout;
using testkit::BedtimeStep;
using engine::Vec2;

// The waits a perfect player cannot avoid, the tissue's 118 moves and the next
// button's 1 s + 1 s included.
constexpr double kFastestLevelEight = 37.2;

TEST_F(BabySleepingTest, TheBotFinishesTheLevelNoFasterThanItsLocksAndTheGameGoesOnToLevelNine) {
    RedirectView(8);
    harness->tick();
    ASSERT_EQ(testkit::runningSceneName(), "BabySleeping");
    const testkit::LevelBotRun run = testkit::playLevelBot(*harness, 8);
    ASSERT_TRUE(run.finished()) << run.failure;
    EXPECT_EQ(testkit::runningSceneName().rfind("Loading_Screen", 0), 0u) << testkit::runningSceneName();
    EXPECT_GE(run.seconds, kFastestLevelEight) << "a bot this fast skips a lock";
    EXPECT_LT(run.seconds, 2 * kFastestLevelEight);
    EXPECT_TRUE(harness->waitUntil([] { return testkit::runningSceneName().rfind("PlayingToy", 0) == 0; }, 30))
        << testkit::runningSceneName();
    EXPECT_EQ(WhichLevel, 9);
}

TEST_F(BabySleepingTest, ToolsLightOneAtATimeInTheirOrder) {
    struct Row {
        BedtimeStep step;
        int lit;
    };
    // The diaper and its popup come between the milk and the spoon, lighting no thumbnail.
    const std::vector<Row> rows = {{BedtimeStep::Swatter, Swatter}, {BedtimeStep::Tissue, Tissue},
                                   {BedtimeStep::Milk, Milk},       {BedtimeStep::DirtyDiaper, -1},
                                   {BedtimeStep::Spoon, Spoon},     {BedtimeStep::Mobile, Mobile},
                                   {BedtimeStep::ToyBox, ToyBox},   {BedtimeStep::Radio, Radio},
                                   {BedtimeStep::Lamp, Lamp}};
    for (const Row& row : rows) {
        restart();
        playUntil(row.step);
        std::set<int> litNow;
        for (int tool = 0; tool < ToolCount; ++tool)
            if (lit(tool)) litNow.insert(tool);
        EXPECT_EQ(litNow, row.lit < 0 ? std::set<int>{} : std::set<int>{row.lit})
            << "before step " << static_cast<int>(row.step);
        if (row.step == BedtimeStep::DirtyDiaper) {
            EXPECT_EQ(scene->diaperDirt()->getTag(), kDirtDirty);
        }
    }
}

TEST_F(BabySleepingTest, TheLampDarkensTheRoomClosesTheEyesAndOpensTheNextButton) {
    playUntil(BedtimeStep::Lamp);
    harness->audio().clearCalls();
    harness->tap(centreOf(thumb(Lamp)));
    EXPECT_EQ(scene->nightOverlay()->getOpacity(), 255);
    EXPECT_EQ(scene->blanket()->getFileName(), "BS_Blanket2.png");
    harness->advance(3);
    EXPECT_EQ(scene->eyeBlink()->getOpacity(), 255);
    EXPECT_FALSE(scene->eyeBlink()->isBusy()) << "the eyes stay shut";
    EXPECT_EQ(played("cheer.mp3"), 1u);
    engine::MenuItemImage* next = scene->settingPanel()->nextButton();
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->isVisible());
    EXPECT_EQ(thumb(Lamp)->getOpacity(), 150);
}

// A touch at the named moment: turned away, then a little later taken.
TEST_F(BabySleepingTest, TouchesAreTurnedAwayWhileTheListenerIsOffOrTheRoomIsBusy) {
    // (a) The listener comes 2 s after the start.
    advanceTo(started + 1.9);
    harness->tap(centreOf(thumb(Swatter)));
    EXPECT_EQ(played("TapSound.mp3"), 0u);
    advanceTo(started + 2.1);
    press(centreOf(thumb(Swatter)));
    EXPECT_NE(scene->heldTool(), nullptr) << "the swatter picks at 2.1 s";
    lift();

    // (c) The milk: held 3 s, and the background busy until the dirt comes at 4 s.
    restart();
    playUntil(BedtimeStep::Milk);
    press(centreOf(thumb(Milk)));
    moveTo(centreOf(kMouth));
    const double drunk = harness->seconds();
    lift();
    advanceTo(drunk + 3.5);
    press(centreOf(scene->diaper()));
    EXPECT_EQ(scene->heldTool(), nullptr) << "the diaper at milk + 3.5 s";
    lift();
    advanceTo(drunk + 4.1);
    press(centreOf(scene->diaper()));
    ASSERT_NE(scene->heldTool(), nullptr) << "the diaper at milk + 4.1 s";
    EXPECT_EQ(scene->heldTool()->getFileName(), "BS_pampers_drt.png");

    // (d) The popup answers only once it is fully open.
    moveTo(centreOf(kBin));
    const double binned = harness->seconds();
    lift();
    engine::Sprite* flap = scene->diaperItem(2);
    advanceTo(binned + 3.1);
    EXPECT_LT(scene->diaperLayer()->getScaleX(), 1.0f);
    harness->tap(world(kDiaperItems[1]));
    EXPECT_FALSE(flap->isFlippedX()) << "flap 2 at bin + 3.1 s";
    advanceTo(binned + 3.3);
    harness->tap(world(kDiaperItems[1]));
    EXPECT_TRUE(flap->isFlippedX()) << "flap 2 at bin + 3.3 s";

    // (e) The radio holds input 3 s and lights the lamp at 4 s.
    restart();
    playUntil(BedtimeStep::Radio);
    harness->tap(centreOf(thumb(Radio)));
    const double radioAt = harness->seconds();
    advanceTo(radioAt + 3.5);
    harness->tap(centreOf(thumb(Lamp)));
    EXPECT_EQ(scene->nightOverlay()->getOpacity(), 0) << "the lamp at radio + 3.5 s";
    advanceTo(radioAt + 4.1);
    harness->tap(centreOf(thumb(Lamp)));
    EXPECT_EQ(scene->nightOverlay()->getOpacity(), 255) << "the lamp at radio + 4.1 s";
}

}  // namespace
