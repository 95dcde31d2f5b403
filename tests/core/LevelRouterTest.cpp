// The level router: each level's first scene, the fall-backs to the level list,
// the wrap after the last level, and the ad calls it makes on every routing.
#include <string>
#include <vector>

#include "CoreTestSupport.h"
#include "core/LevelRouter.h"
#include "testkit/SceneName.h"
#include "engine/services/RecordingLogSink.h"
#include "engine/services/SettingsStore.h"

namespace {

class LevelRouterTest : public BootedGameTest {
protected:
    // The scene swap happens at the start of the next tick.
    std::string routeAndShow(int level) {
        RedirectView(level);
        harness->tick();
        return runningSceneName();
    }
    std::string runningSceneName() const {
        // Built scenes and stand-ins alike go by the scene they are.
        return testkit::withoutStandInMark(testkit::runningSceneName());
    }

};

TEST_F(LevelRouterTest, EachUnlockedLevelStartsItsFirstScene) {
    const std::vector<std::string> firstScenes = {"LevelScreen", "Dressup",          "SpaView",    "NailSpa",
                                                  "ShoppingView", "BathViewPart1",   "RoomCleaningView",
                                                  "DoctorCare",   "BabySleeping",    "PlayingToy", "ScooterRepair"};
    harness->settings().setBool("WatchAdLevel0", true);  // even then 0 is the level list
    for (int level = 0; level <= 10; ++level) {
        WhichLevel = level;
        EXPECT_EQ(routeAndShow(level), firstScenes[level]) << "level " << level;
        // The callers log the level they route to; a second line here would double it.
        EXPECT_FALSE(harness->log().contains("WhichLevel==")) << "level " << level;
    }
}

TEST_F(LevelRouterTest, ShowsTheTopBannerAndHidesTheRectangleOnEveryRouting) {
    const std::vector<std::string> adCalls = {"rectangleBannerHide", "bannerAdTop", "rectangleBannerHide"};
    for (int level : {0, 4, 42}) {
        host->clearCalls();
        WhichLevel = level;
        RedirectView(level);
        std::vector<std::string> names = host->methodNames();
        // The level list asks for the same placement again as it is built.
        if (level == 0 && names.size() > adCalls.size()) names.resize(adCalls.size());
        EXPECT_EQ(names, adCalls) << "level " << level;
    }
}

TEST_F(LevelRouterTest, LockedOrNeverWrittenLevelsFallBackToTheLevelList) {
    harness->settings().setBool("WatchAdLevel4", false);
    WhichLevel = 4;
    EXPECT_EQ(routeAndShow(4), "LevelScreen");

    WhichLevel = 0;
    EXPECT_EQ(routeAndShow(0), "LevelScreen");
}

TEST_F(LevelRouterTest, PastTheLastLevelTheGlobalWrapsToLevelOne) {
    struct Case {
        int whichLevel, argument;
    };
    // The test is on the global: the argument does not matter once it is 11 or more.
    for (Case c : std::vector<Case>{{11, 11}, {11, 5}, {12, 0}}) {
        SCOPED_TRACE("WhichLevel " + std::to_string(c.whichLevel) + ", argument " + std::to_string(c.argument));
        routeAndShow(0);
        WhichLevel = c.whichLevel;
        EXPECT_EQ(routeAndShow(c.argument), "Dressup");
        EXPECT_EQ(WhichLevel, 1);
    }
}

TEST_F(LevelRouterTest, ANumberOutsideTheTableLeavesTheSceneInPlace) {
    for (int level : {-1, 11, 99}) {
        for (bool flagSet : {false, true}) {
            SCOPED_TRACE("level " + std::to_string(level) + (flagSet ? ", flag set" : ", no flag"));
            WhichLevel = 5;
            if (flagSet) harness->settings().setBool("WatchAdLevel" + std::to_string(level), true);
            EXPECT_EQ(routeAndShow(level), "First_Screen");
            EXPECT_EQ(WhichLevel, 5);
        }
    }
}

}  // namespace
