// The settings panel inside an activity: where it sits on different screens, the
// gear's fold and unfold with its one-second lock, the level end with the column
// open or folded, the sound switch and a new panel that inherits it, the home
// button's popup and 0.51 s lock, and the next button's single trip onward.
#include <algorithm>
#include <string>
#include <vector>

#include "ActivityTestSupport.h"
#include "core/StandInScene.h"
#include "menus/SettingPanel.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/services/Services.h"

namespace {

using engine::MenuItemImage;
using engine::Vec2;
using Kind = engine::RecordingAudio::CallKind;

// Drives the panel through real taps where it can, and calls its handler directly where a tap
// might not reach it. The helpers go through the current activity, so they follow whichever one
// the test started last.
class SettingPanelTest : public ActivityTest {
protected:
    // Looked up on each call and cast without a check, so the activity's panel must really be a
    // SettingPanel.
    SettingPanel& panel() const { return static_cast<SettingPanel&>(*activity->settingPanel()); }
    void press(MenuItemImage* button) { harness->tap(centreOf(button)); }
    std::vector<MenuItemImage*> fiveButtons() const {
        return {panel().gearButton(), panel().homeButton(), panel().soundButton(), panel().moreAppsButton(),
                panel().nextButton()};
    }
    // The order matters: tests walk this list with a counter k, expecting home one step down,
    // sound two and more apps three.
    std::vector<MenuItemImage*> column() const {
        return {panel().homeButton(), panel().soundButton(), panel().moreAppsButton()};
    }
    // Asks whether all five buttons share the given state, so allEnabled(false) means every one is
    // off, not merely that some are.
    bool allEnabled(bool enabled) const {
        for (MenuItemImage* button : fiveButtons())
            if (button->isEnabled() != enabled) return false;
        return true;
    }
    void openColumn() {
        press(panel().gearButton());
        // Waits just past the one-second lock, so the caller can press a button at once.
        harness->advance(1.05);
        ASSERT_TRUE(panel().isOpen());
    }
    // The last volume call wins. With none recorded since the calls were cleared the result is -1,
    // which tests use to mean that the volume was left alone.
    float lastMusicVolume() const {
        float volume = -1;
        for (const auto& call : harness->audio().calls())
            if (call.kind == Kind::SetMusicVolume) volume = call.volume;
        return volume;
    }
    // The running scene's name, whether it is the real screen or its stand-in.
    std::string runningSceneName() const {
        engine::Node* layer = harness->layer();
        if (!layer) return "(none)";
        if (auto* standIn = dynamic_cast<StandInScene*>(layer)) return standIn->sceneName();
        return layer->kindName();
    }
};

TEST_F(SettingPanelTest, SitsInTheTopCornersOfTheFinalDesignSize) {
    struct Screen {
        int width, height;
        float designWidth, designHeight, heightAdjust;
    };
    // The tall screen gives 2340 x 768 / 1080 = 1664 units of height, and its adjustment is (1664
    // - 1300) / 2 = 182. The second screen is 1300 units high and needs none.
    for (Screen s : {Screen{1080, 2340, 768, 1664, 182}, Screen{1536, 2048, 975, 1300, 0}}) {
        SCOPED_TRACE(std::to_string(s.width) + " x " + std::to_string(s.height));
        // The old harness goes first, then the globals are reset, and only then is the new one
        // built, so that nothing worked out for the previous screen carries over.
        harness.reset();
        resetGlobalsForNewRun();
        harness = std::make_unique<testkit::Harness>(gameOptions(s.width, s.height));
        washtest::addTestArt();
        start(InputStyle::BusyLock);
        ASSERT_FLOAT_EQ(HeightAdjust, s.heightAdjust);

        EXPECT_EQ(panel().getParent(), activity);
        EXPECT_EQ(panel().getLocalZOrder(), 1000);
        // On the tall screen this is -35 - 364 = -399; on the other, -35.
        EXPECT_EQ(panel().getPosition(), Vec2(0, -35 - 2 * s.heightAdjust));
        EXPECT_EQ(panel().menu()->getPosition(), Vec2(0, 0));
        const Vec2 left{70, s.designHeight - 120};
        for (MenuItemImage* button : {panel().gearButton(), panel().homeButton(), panel().soundButton(),
                                      panel().moreAppsButton()}) {
            EXPECT_EQ(button->getPosition(), left);
            // The three column buttons wait folded in the gear's own place, hidden, so only the
            // gear shows.
            EXPECT_EQ(button->isVisible(), button == panel().gearButton());
        }
        EXPECT_EQ(panel().nextButton()->getPosition(), Vec2(s.designWidth - 70, s.designHeight - 120));
        EXPECT_FALSE(panel().nextButton()->isVisible());
        EXPECT_TRUE(allEnabled(true));
        EXPECT_FALSE(panel().isOpen());

        // On screen both corners are 155 + HeightAdjust below the top and 70 in from the sides.
        const Vec2 gearOnScreen = panel().gearButton()->convertToWorldSpace({50, 50});
        const Vec2 nextOnScreen = panel().nextButton()->convertToWorldSpace({55, 55});
        // On the tall screen the gear is at 1664 - 120 - 399 = 1145 within the activity but at
        // 1664 - 155 - 182 = 1327 on screen; the difference of 182 is how far the activity itself
        // is raised.
        EXPECT_EQ(gearOnScreen, Vec2(70, s.designHeight - 155 - s.heightAdjust));
        EXPECT_EQ(nextOnScreen, Vec2(s.designWidth - 70, s.designHeight - 155 - s.heightAdjust));
    }
}

TEST_F(SettingPanelTest, OneMenuInOrderNextMoreAppsSoundHomeGearWithTheirTags) {
    start(InputStyle::BusyLock);
    const std::vector<MenuItemImage*> order = {panel().nextButton(), panel().moreAppsButton(), panel().soundButton(),
                                              panel().homeButton(), panel().gearButton()};
    const std::vector<int> tags = {1004, 1003, 1002, 1001, 1000};
    const std::vector<std::string> images = {"Setting_Next.png", "Setting_MoreApp.png", "Setting_SoundOn.png",
                                             "Setting_Menu.png", "Setting_Setting.png"};
    const auto& children = panel().menu()->getChildren();
    // The size is asserted first because the loop below indexes the children by the expected
    // order.
    ASSERT_EQ(children.size(), order.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        EXPECT_EQ(children[i].get(), order[i]) << i;
        EXPECT_EQ(order[i]->getTag(), tags[i]);
        EXPECT_EQ(order[i]->getNormalImageName(), images[i]);
    }
    EXPECT_EQ(panel().gearButton()->getSelectedImageName(), "Setting_Setting.png");
}

TEST_F(SettingPanelTest, TheGearUnfoldsTheColumnAndIgnoresPressesForASecond) {
    start(InputStyle::BusyLock);
    const Vec2 gear = panel().gearButton()->getPosition();
    // Read before the press, so the waits below are measured from it on the harness clock,
    // whatever time the presses themselves use up.
    const double pressedAt = harness->seconds();
    press(panel().gearButton());
    EXPECT_TRUE(panel().isOpen());
    EXPECT_EQ(played("TapSound.mp3"), 1u);
    EXPECT_TRUE(panel().gearButton()->isBusy()) << "the gear pulses once";
    EXPECT_TRUE(allEnabled(false));
    // The buttons turn visible through the running actions, so one frame has to pass before they
    // are checked.
    harness->tick();
    for (MenuItemImage* button : column()) EXPECT_TRUE(button->isVisible()) << "shown as they start to drop";

    for (double at : {0.3, 0.6, 0.95}) {
        SCOPED_TRACE(at);
        harness->advance(at - (harness->seconds() - pressedAt));
        press(panel().gearButton());
        EXPECT_TRUE(panel().isOpen()) << "a second press within the second is ignored";
    }
    // Goes from 0.95 s to about 1.05 s, just past the end of the lock.
    harness->advance(0.1);
    EXPECT_TRUE(allEnabled(true));
    // k runs 1, 2, 3, so the buttons rest 100, 200 and 300 below the gear.
    float k = 1;
    for (MenuItemImage* button : column()) {
        EXPECT_EQ(button->getPosition(), Vec2(gear.x, gear.y - 100 * k)) << button->getTag();
        EXPECT_TRUE(button->isVisible());
        k += 1;
    }

    // A press on the open column folds it: the buttons return to the gear's place and are hidden
    // again.
    press(panel().gearButton());
    EXPECT_FALSE(panel().isOpen());
    harness->advance(1.05);
    for (MenuItemImage* button : column()) {
        EXPECT_EQ(button->getPosition(), gear);
        EXPECT_FALSE(button->isVisible());
    }
    EXPECT_TRUE(allEnabled(true));
}

TEST_F(SettingPanelTest, TheLevelEndSpreadsTheColumnWiderAndShowsAPulsingNextButton) {
    struct Case {
        const char* name;
        bool openFirst;
    };
    for (Case c : {Case{"column open", true}, Case{"column folded", false}}) {
        SCOPED_TRACE(c.name);
        start(InputStyle::BusyLock);
        if (c.openFirst) openColumn();
        // Read before the level ends, because the new places are counted from where home stands at
        // that moment: 100 below the gear if open, level with it if folded.
        const Vec2 home = panel().homeButton()->getPosition();
        activity->completeLevel({});

        EXPECT_TRUE(panel().nextButton()->isVisible());
        EXPECT_TRUE(allEnabled(false));
        EXPECT_EQ(played("cheer.mp3"), 1u);
        EXPECT_NE(harness->find<engine::ParticleSystem>(), nullptr);
        harness->advance(1.05);
        EXPECT_TRUE(allEnabled(true));
        float k = 1;
        for (MenuItemImage* button : column()) {
            // The steps are 110, 220 and 330 below the old home position. With the column open,
            // home therefore ends 210 below the gear and more apps 430 below it.
            EXPECT_EQ(button->getPosition(), Vec2(home.x, home.y - (100 * k + 10 * k))) << button->getTag();
            EXPECT_EQ(button->isVisible(), c.openFirst) << "visibility is left as it was";
            k += 1;
        }
        EXPECT_TRUE(panel().nextButton()->isBusy()) << "the next button keeps pulsing";
        // Five more seconds tell a pulse that repeats from one that plays once and stops.
        harness->advance(5);
        EXPECT_TRUE(panel().nextButton()->isBusy());
        EXPECT_TRUE(panel().nextButton()->isVisible());
    }
}

TEST_F(SettingPanelTest, ALevelEndedOnceStaysEndedWhenItsLastTaskIsDoneAgain) {
    start(InputStyle::BusyLock);
    EXPECT_FALSE(activity->isLevelComplete());
    activity->completeLevelOnce({});
    activity->completeLevelOnce({});
    EXPECT_TRUE(activity->isLevelComplete());
    EXPECT_EQ(played("cheer.mp3"), 1u) << "one shower, one cheer";
    // Counts the particle systems in the scene, so a second shower would show up even if its cheer
    // did not.
    EXPECT_EQ(harness->findAll([](engine::Node* node) { return dynamic_cast<engine::ParticleSystem*>(node); }).size(),
              1u);
    EXPECT_TRUE(panel().nextButton()->isVisible());
}

TEST_F(SettingPanelTest, TheSoundButtonSwitchesOnlyTheMusic) {
    start(InputStyle::BusyLock);
    openColumn();
    // Opening the column already played a tap sound; clearing the calls lets the counts below
    // start from this press.
    harness->audio().clearCalls();
    press(panel().soundButton());
    EXPECT_FALSE(music);
    // Off is a tiny volume above zero here, while a panel created with the sound off sets exactly
    // 0, as the next test expects.
    EXPECT_FLOAT_EQ(lastMusicVolume(), 0.0000001f);
    EXPECT_EQ(panel().soundButton()->getNormalImageName(), "Setting_SoundOff.png");
    EXPECT_EQ(played("TapSound.mp3"), 1u) << "effects still play";

    harness->advance(0.5);
    press(panel().soundButton());
    EXPECT_TRUE(music);
    EXPECT_FLOAT_EQ(lastMusicVolume(), BgVolume);
    EXPECT_EQ(panel().soundButton()->getNormalImageName(), "Setting_SoundOn.png");
    EXPECT_EQ(played("TapSound.mp3"), 2u);
}

TEST_F(SettingPanelTest, ANewPanelStartsWithTheSoundSwitchAsItWasLeft) {
    struct Case {
        bool musicOn;
        const char* image;
        float volume;  // -1: the panel leaves the volume alone
    };
    for (Case c : {Case{false, "Setting_SoundOff.png", 0}, Case{true, "Setting_SoundOn.png", -1}}) {
        SCOPED_TRACE(c.image);
        start(InputStyle::BusyLock);
        openColumn();
        // Pressed only when the switch is not yet as the case wants it, since each press flips it.
        if (music != c.musicOn) press(panel().soundButton());
        ASSERT_EQ(music, c.musicOn);

        // Cleared after the switch is set, so a volume found below can only come from changing to
        // the new scene.
        harness->audio().clearCalls();
        engine::Director::instance().replaceScene(WashActivity::createScene(InputStyle::ListenerSwitch));
        EXPECT_FLOAT_EQ(lastMusicVolume(), c.volume);
        harness->tick();
        // The activity from before belongs to the replaced scene, so the new one is looked up
        // before panel() is used again.
        activity = harness->find<WashActivity>();
        ASSERT_NE(activity, nullptr);
        EXPECT_EQ(panel().soundButton()->getNormalImageName(), c.image);
    }
}

TEST_F(SettingPanelTest, HomeStopsTheEffectsOpensTheExitPopupAndLocksThePanelFor051Seconds) {
    struct Case {
        double gearAt;
        bool accepted;
    };
    for (Case c : {Case{0.25, false}, Case{0.49, false}, Case{0.53, true}}) {
        SCOPED_TRACE(c.gearAt);
        start(InputStyle::BusyLock);
        openColumn();
        // A looping effect is started first so that there is something to stop, and clearing the
        // calls then makes the home button's first call the front one.
        engine::audio().playEffect("shower.mp3", true);
        harness->audio().clearCalls();
        press(panel().homeButton());
        const double pressedAt = harness->seconds();

        const auto& calls = harness->audio().calls();
        ASSERT_FALSE(calls.empty());
        EXPECT_EQ(calls.front().kind, Kind::StopAllEffects) << "stopped before anything else";
        EXPECT_EQ(played("TapSound.mp3"), 1u);
        engine::Node* popup = panel().getChildByTag(SettingPanel::kExitPopupTag);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->getLocalZOrder(), 100);
        EXPECT_TRUE(panel().isBusy());

        // The popup may take every touch; ask the panel's handler directly.
        harness->advance(c.gearAt - (harness->seconds() - pressedAt));
        // The column was open, so an accepted gear press folds it. At 0.25 and 0.49 s the panel
        // stays open; at 0.53 s, past the 0.51 s lock, it closes.
        panel().ActionOnSettingPanel(panel().gearButton());
        EXPECT_EQ(panel().isOpen(), !c.accepted);
    }
}

TEST_F(SettingPanelTest, NextLeadsOnceThroughOneSecondToTheLoadingScreen) {
    start(InputStyle::BusyLock);
    activity->completeLevel({});
    // The level end locks the buttons for a second, and the next button cannot be pressed before
    // that is over.
    harness->advance(1.05);
    harness->audio().clearCalls();
    press(panel().nextButton());
    EXPECT_TRUE(allEnabled(false));
    EXPECT_EQ(played("TapSound.mp3"), 1u);
    EXPECT_EQ(panel().getNumberOfRunningActions(), 1u);

    harness->advance(0.5);
    press(panel().nextButton());
    // The tap tries the disabled button, and this call goes round it to the handler, which must
    // refuse a second trip by itself.
    panel().ActionOnSettingPanel(panel().nextButton());
    EXPECT_EQ(played("TapSound.mp3"), 1u) << "the second press is ignored";
    EXPECT_EQ(panel().getNumberOfRunningActions(), 1u);
    EXPECT_TRUE(allEnabled(false)) << "they stay off";
    EXPECT_EQ(runningSceneName(), "WashActivity");

    // 0.5 + 0.45 s is still short of the one-second delay; the further 0.1 s crosses it.
    harness->advance(0.45);
    EXPECT_EQ(runningSceneName(), "WashActivity");
    harness->advance(0.1);
    EXPECT_EQ(runningSceneName(), "Loading_Screen");
}

TEST_F(SettingPanelTest, NextAfterTheLastLevelStartsLevelOne) {
    // Set before the activity starts, so the whole run, from the level end to the next button,
    // takes place on level 10.
    WhichLevel = 10;
    start(InputStyle::ListenerSwitch);
    activity->completeLevel({});
    harness->advance(1.05);
    press(panel().nextButton());
    harness->advance(1.05);
    ASSERT_EQ(runningSceneName(), "Loading_Screen");
    // The loading screen moves on in its own time, so the test polls for the next scene for up to
    // 10 s instead of waiting a fixed time.
    ASSERT_TRUE(harness->waitUntil([&] { return runningSceneName() == "Dressup"; }, 10));
    EXPECT_EQ(WhichLevel, 1);
}

TEST_F(SettingPanelTest, MoreAppsAsksForTheSdksPage) {
    start(InputStyle::BusyLock);
    openColumn();
    host->clearCalls();
    press(panel().moreAppsButton());
    const std::vector<std::string> names = host->methodNames();
    // Only the presence of the call is checked, so other calls to the host may come with it.
    EXPECT_NE(std::find(names.begin(), names.end(), "moreApps"), names.end());
}

TEST_F(SettingPanelTest, AHiddenPanelTakesNoPresses) {
    start(InputStyle::BusyLock);
    panel().HideSettingPanel();
    EXPECT_FALSE(panel().menu()->isVisible());
    press(panel().gearButton());
    EXPECT_FALSE(panel().isOpen());
    panel().ShowSettingPanel();
    // The same press that did nothing while hidden now opens the column, which shows that the
    // first one was aimed at the right spot.
    press(panel().gearButton());
    EXPECT_TRUE(panel().isOpen());
}

}  // namespace
