// Character choice and the level list: choosing, going home, the intro scroll,
// the 40-unit tap rule, the scroll clamps, the kept position, and locked levels
// opened by a reward that may come late.

#include <cmath>
#include <string>

#include "MenuTestSupport.h"
#include "bridge/NativeCallbacks.h"
#include "core/Globals.h"
#include "core/LevelTable.h"
#include "core/SettingsKeys.h"
#include "menus/LevelScreen.h"
#include "menus/MainLevelScreen.h"
#include "menus/WatchAdPopup.h"

namespace {

// The tests here act through touches on named nodes and read the outcome from the running scene's
// name, from globals such as WhichCharacter and WhichLevel, and from the calls the recording host
// kept. This fixture starts on the character screen. LevelListTest below starts from a booted game
// too, but leaves showing the list to the test, because flags and globals must be set before the
// list is built. WhichLevel and LevelScreenCurrentPosi outlive a scene, which is how a choice or a
// scroll position reaches the next one.
class CharacterChoiceTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        show(MainLevelScreen::createScene());
    }
};

TEST_F(CharacterChoiceTest, TheTappedCharacterIsKeptAndTheListFollows) {
    // This fixture does not clear the host's record after show(), so the list may include banner
    // calls made before the character screen came up.
    EXPECT_EQ(bannerCalls(), (std::vector<std::string>{"rectangleBannerHide", "bannerAdTop", "rectangleBannerHide"}));
    tapNamed("character3");
    // Input is locked meanwhile: another character changes nothing.
    tapNamed("character5");
    EXPECT_EQ(WhichCharacter, 3);
    harness->advance(0.2);
    settle();
    EXPECT_EQ(sceneName(), "LevelScreen");
}

TEST_F(CharacterChoiceTest, HomeGoesBackToTheHomeScreen) {
    tapNamed("home");
    EXPECT_EQ(tapSounds(), 1u);
    settle();
    EXPECT_EQ(sceneName(), "MainScreen");
    EXPECT_EQ(WhichCharacter, 1) << "going home chooses nobody";
}

class LevelListTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        isMainScreen = true;  // no intro scroll unless a test asks for it
        // The kept position is a global that outlives the scene, so it is set to the top here and
        // a later showList() opens at scroll 0 unless the test says otherwise.
        LevelScreenCurrentPosi = {0, 0};
    }
    void showList() {
        show(LevelScreen::createScene());
        // The calls made while the list was being built are dropped, so the counts in a test start
        // with the list already on screen.
        host->clearCalls();
    }
    // The thumbnails share one parent and scrolling moves that parent, so its y is the scroll. The
    // lookup is not checked for null: call this only while the list is on screen.
    engine::Node* list() const { return harness->findByName("level1")->getParent(); }
    float scroll() const { return list()->getPositionY(); }
    // A false flag means locked. The tests write it before showList(), so the list is built with
    // the lock in place.
    void lockLevel(int level) { harness->settings().setBool(settings_keys::levelFlag(level), false); }
    // The lock is the thumbnail's first child. A missing thumbnail also gives false, so the answer
    // means something only while the list is on screen.
    bool lockShown(int level) const {
        const engine::Node* thumbnail = harness->findByName("level" + std::to_string(level));
        return thumbnail && thumbnail->getChildren().front()->isVisible();
    }
    bool popupOpen() const { return harness->find<WatchAdPopup>() != nullptr; }
    // Runs until the list has been replaced; true when level's first scene runs.
    bool leftForLevel(int level) {
        // The result of the wait can be ignored: if two seconds pass and the list is still there,
        // the name comparison below gives false.
        harness->waitUntil([] { return testkit::runningSceneName() != "LevelScreen"; }, 2);
        const std::string first = levelEntry(level)->sceneName;
        const std::string running = sceneName();
        return testkit::isSceneOrStandIn(running, first);
    }
};

TEST_F(LevelListTest, FirstVisitScrollsInFromTheLastRowsAndLaterVisitsKeepThePlace) {
    isMainScreen = false;
    // The 300 shows that a first visit logs the kept position but does not use it: the list still
    // opens at kLowestScroll.
    LevelScreenCurrentPosi = {0, 300};
    showList();
    EXPECT_TRUE(harness->log().contains("LevelScreenCurrentPosi.y===300.000000"));
    EXPECT_FLOAT_EQ(scroll(), LevelScreen::kLowestScroll);
    // Locked while it scrolls: a tap now is not even claimed.
    tapNamed("level9");
    EXPECT_EQ(host->countOf("interstitialAd"), 0u);
    harness->advance(2.7);
    EXPECT_FLOAT_EQ(scroll(), 0);
    EXPECT_TRUE(isMainScreen);

    // The finger rises 200 units from scroll 0, well past the tap limit, so the list moves to 200
    // and no level is chosen. The list built next reads that 200 back, because isMainScreen is now
    // true.
    harness->drag({{384, 600}, {384, 700}, {384, 800}});
    EXPECT_FLOAT_EQ(LevelScreenCurrentPosi.y, 200);
    showList();
    EXPECT_FLOAT_EQ(scroll(), 200);
}

TEST_F(LevelListTest, ALiftWithinFortyUnitsOfThePressIsATapAndFartherIsAScroll) {
    struct Case {
        float dx, dy;
        bool starts;
    };
    // The diagonal pairs show that the distance is a straight line and not taken per axis: 28 and
    // 28 make about 39.6, a tap, while 30 and 30 make about 42.4, a scroll.
    const Case cases[] = {{0, 39, true}, {0, 41, false}, {39, 0, true}, {-41, 0, false},
                          {28, 28, true}, {30, 30, false}, {0, -39, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("moved " + std::to_string(c.dx) + ", " + std::to_string(c.dy));
        // A case that starts a level leaves the list, so each case gets a newly booted game.
        // Calling TearDown first keeps the pairs balanced with the SetUp and TearDown that gtest
        // runs around the test.
        TearDown();
        SetUp();
        showList();
        const testkit::Vec2 start = centreOf("level3");
        harness->drag({start, {start.x + c.dx / 2, start.y + c.dy / 2}, {start.x + c.dx, start.y + c.dy}});
        harness->advance(0.2);
        EXPECT_EQ(host->countOf("interstitialAd"), c.starts ? 1u : 0u);
        if (c.starts) {
            EXPECT_EQ(WhichLevel, 3);
            EXPECT_TRUE(leftForLevel(3)) << sceneName();
        }
    }
}

TEST_F(LevelListTest, ScrollingStopsAtBothEnds) {
    showList();
    // The finger travels 1800 units up here and 2400 down in the next drag, more than the list can
    // move, so the clamps decide where it stops.
    harness->drag({{384, 300}, {384, 900}, {384, 1500}, {384, 2100}});
    EXPECT_FLOAT_EQ(scroll(), LevelScreen::kLowestScroll);
    harness->drag({{384, 1500}, {384, 700}, {384, -100}, {384, -900}});
    EXPECT_FLOAT_EQ(scroll(), 0);
    EXPECT_FLOAT_EQ(LevelScreenCurrentPosi.y, 0);
}

TEST_F(LevelListTest, AnUnlockedLevelShowsAnInterstitialThenStartsOnce) {
    showList();
    for (int level = 1; level <= LevelScreen::kLevelCount; ++level) EXPECT_FALSE(lockShown(level));
    tapNamed("level2");
    // This tap falls in the lock that the first one set: one sound, one interstitial, and level 2
    // is the one that starts.
    tapNamed("level4");
    EXPECT_EQ(tapSounds(), 1u);
    EXPECT_EQ(host->countOf("interstitialAd"), 1u);
    EXPECT_TRUE(leftForLevel(2)) << sceneName();
    EXPECT_TRUE(harness->log().contains("WhichLevel==2"));
}

TEST_F(LevelListTest, HomeGoesBackToTheCharacterChoice) {
    showList();
    tapNamed("home");
    settle();
    EXPECT_EQ(sceneName(), "MainLevelScreen");
}

TEST_F(LevelListTest, ALockedLevelOffersTheVideoAndAGrantedRewardStartsIt) {
    lockLevel(4);
    showList();
    EXPECT_TRUE(lockShown(4));
    tapNamed("level4");
    ASSERT_TRUE(popupOpen());
    // The popup must also be reachable by its tag, and the tag must lead to this same node.
    EXPECT_EQ(harness->findByTag(LevelScreen::kPopupTag), harness->find<WatchAdPopup>());
    harness->advance(0.6);
    tapNamed("level4");  // under the popup: swallowed
    EXPECT_EQ(host->countOf("interstitialAd"), 0u);

    tapNamed("watch");
    EXPECT_EQ(host->countOf("RewardVideoAD"), 1u);
    bridge::RewardPurchased(settings_keys::WatchAdShowSuccessFully);
    harness->tick();
    EXPECT_FALSE(popupOpen());
    EXPECT_FALSE(lockShown(4));
    EXPECT_TRUE(harness->settings().getBool(settings_keys::levelFlag(4)));
    // The reward's own key is false again once used, while the level's flag stays true, so one
    // reward does not count twice.
    EXPECT_FALSE(harness->settings().getBool(settings_keys::WatchAdShowSuccessFully));
    EXPECT_TRUE(leftForLevel(4)) << sceneName();
}

TEST_F(LevelListTest, WatchAsksForOneVideoPerHalfSecondAndThePopupStays) {
    lockLevel(8);
    showList();
    tapNamed("level8");
    harness->advance(0.6);
    tapNamed("watch");
    harness->advance(0.3);
    // At 0.3 s after the first request this tap is too early and asks for nothing. The next one,
    // at 0.6 s, is past the half second and asks again.
    tapNamed("watch");
    EXPECT_EQ(host->countOf("RewardVideoAD"), 1u);
    harness->advance(0.3);
    tapNamed("watch");
    EXPECT_EQ(host->countOf("RewardVideoAD"), 2u);
    EXPECT_EQ(tapSounds(), 2u);
    harness->advance(5);
    EXPECT_TRUE(popupOpen()) << "without a reward the popup waits to be closed";
    EXPECT_TRUE(lockShown(8));
}

TEST_F(LevelListTest, ARewardAfterThePopupClosedStillStartsTheLevelChosenLast) {
    lockLevel(6);
    showList();
    tapNamed("level6");
    harness->advance(0.6);
    tapNamed("close");
    EXPECT_EQ(harness->audio().playedEffects().back(), "popup out.mp3");
    harness->advance(0.6);
    ASSERT_FALSE(popupOpen());

    harness->advance(5);
    EXPECT_EQ(sceneName(), "LevelScreen");
    // No popup is left to receive the reward, so the list itself has to notice it and still know
    // that level 6 was the last choice.
    bridge::RewardPurchased(settings_keys::WatchAdShowSuccessFully);
    EXPECT_TRUE(leftForLevel(6)) << sceneName();
    EXPECT_EQ(WhichLevel, 6);
}

// A reward that lands while a finger rests on another level: the level of the
// reward starts, and lifting the finger starts nothing more.
TEST_F(LevelListTest, ALiftDuringTheLockAfterALateRewardSelectsNothing) {
    lockLevel(6);
    showList();
    tapNamed("level6");
    harness->advance(0.6);
    tapNamed("close");
    harness->advance(1.1);

    const testkit::Vec2 level5 = centreOf("level5");
    // The press comes before the reward, while the list still takes touches. The lift is at the
    // same point and would count as a tap on level 5 if the lock did not stop it.
    harness->touchDown(level5);
    bridge::RewardPurchased(settings_keys::WatchAdShowSuccessFully);
    harness->tick();
    harness->touchUp(level5);
    harness->advance(0.5);
    EXPECT_EQ(host->countOf("interstitialAd"), 0u);
    EXPECT_EQ(WhichLevel, 6);
    EXPECT_TRUE(leftForLevel(6)) << sceneName();
    EXPECT_EQ(host->countOf("bannerAdTop"), 1u) << "one routing only";
}

TEST_F(LevelListTest, ThePopupsLockSwallowsTouchesMeantForTheList) {
    lockLevel(3);
    showList();
    tapNamed("level3");
    harness->advance(0.6);
    const testkit::Vec2 level1 = centreOf("level1");
    tapNamed("close");
    harness->advance(0.2);
    ASSERT_TRUE(popupOpen()) << "still shrinking";
    // Level 1 is open, so a touch that got through the closing popup would show up as an
    // interstitial and a change of scene.
    harness->tap(level1);
    harness->advance(1.0);
    EXPECT_EQ(host->countOf("interstitialAd"), 0u);
    EXPECT_EQ(sceneName(), "LevelScreen");
}

}  // namespace
