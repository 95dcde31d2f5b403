// Each rule the monkey checks, shown firing on a small scene that breaks it, and
// staying quiet on the same scene done right.

#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/activity/ActivityLayer.h"
#include "core/activity/SceneWrapper.h"
#include "engine/actions/Actions.h"
#include "engine/app/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Listeners.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/services/RecordingAudio.h"
#include "engine/services/SettingsStore.h"
#include "testkit/Harness.h"
#include "testkit/monkey/MonkeyChecks.h"

namespace {

using namespace engine;
using testkit::MonkeyBreach;
using testkit::MonkeyChecks;

// An activity whose background never stops moving: its input stays locked.
class StuckActivity : public ActivityLayer {
public:
    explicit StuckActivity(bool stuck) : stuck_(stuck) {}
    bool init() override {
        if (!ActivityLayer::init()) return false;
        auto background = Sprite::create();
        addChild(background);
        // The activity's input is locked while this node has a running action, so the action
        // chosen next decides how long the lock lasts.
        setBusyNode(background.get());
        // The repeated delay never ends, which gives the stuck case. The single delay ends after
        // five seconds and input opens again.
        background->runAction(stuck_ ? actions::repeatForever(actions::delay(1)) : actions::delay(5));
        return true;
    }
    const char* kindName() const override { return "StuckActivity"; }

private:
    bool stuck_;
};

// The checks report by throwing MonkeyBreach. event() and rest() turn that into a string, so a
// test can compare a quiet run with "" and search a breach for its words. Each test makes its own
// MonkeyChecks on the fixture's harness, and the moment it is made matters, since some tests
// change the game before it and some after.
class MonkeyChecksTest : public ::testing::Test {
protected:
    void SetUp() override {
        game = std::make_unique<testkit::Harness>();
        Director::instance().runWithScene(Scene::create());
        game->tick();
    }
    // One event's worth: a tick, then the checks; the breach's message, or "" when none.
    std::string event(MonkeyChecks& checks, int ticks = 1) {
        try {
            // The time is read before the ticks, so that afterEvent() can tell whether the clock
            // moved during the event.
            const double before = game->seconds();
            game->tick(ticks);
            checks.afterEvent(before);
        } catch (const MonkeyBreach& breach) {
            return breach.message;
        }
        return "";
    }
    // For the rules that apply once the fingers are up, such as a loop that a touch left playing.
    std::string rest(MonkeyChecks& checks) {
        try {
            checks.atRest();
        } catch (const MonkeyBreach& breach) {
            return breach.message;
        }
        return "";
    }
    std::unique_ptr<testkit::Harness> game;
};

TEST_F(MonkeyChecksTest, aReplacedSceneStillHeldIsReported) {
    for (bool held : {false, true}) {
        SCOPED_TRACE(held ? "held" : "freed");
        MonkeyChecks checks(*game);
        EXPECT_EQ(event(checks), "");
        auto next = Scene::create();
        auto child = Node::create();
        next->addChild(child);
        if (held) {
            ScenePtr old = Director::instance().getRunningSceneShared();
            // The lambda holds the old scene and sits in an action that repeats for ever on the
            // new scene's child, so the old scene lives as long as the new one runs.
            child->runAction(actions::repeatForever(actions::sequence({actions::delay(1), actions::callFunc([old] {})})));
        }
        Director::instance().replaceScene(next);
        EXPECT_EQ(event(checks), "");
        // The event that swaps the scenes passes in both cases. The old scene has to be gone by
        // the one after it, and that is where a held scene is reported.
        const std::string found = event(checks);
        if (held) EXPECT_NE(found.find("is still alive"), std::string::npos) << found;
        else EXPECT_EQ(found, "");
    }
}

TEST_F(MonkeyChecksTest, aListenerLeftOnANodeOutsideTheSceneIsReported) {
    MonkeyChecks checks(*game);
    EXPECT_EQ(event(checks), "");
    auto stray = Node::create();  // kept by the test, never added to a scene
    // The listener is tied to a node that no scene contains, so replacing the scene does not take
    // it away.
    EventDispatcher::instance().addListener(TouchListener::create(), stray.get());
    Director::instance().replaceScene(Scene::create());
    const std::string found = event(checks);
    EXPECT_NE(found.find("1 listeners are still registered on nodes outside"), std::string::npos) << found;
}

TEST_F(MonkeyChecksTest, aLevelFlagThatTurnsFalseIsReportedAndOneThatTurnsTrueIsNot) {
    // Level 4 is open before the checks are made and level 9 opens after, so the first event shows
    // that neither a standing true nor a change to true is reported.
    game->settings().setBool("WatchAdLevel4", true);
    MonkeyChecks checks(*game);
    game->settings().setBool("WatchAdLevel9", true);
    EXPECT_EQ(event(checks), "");
    game->settings().setBool("WatchAdLevel4", false);
    EXPECT_EQ(event(checks), "the flag of level 4 went from true to false");
}

TEST_F(MonkeyChecksTest, aSettingsFileThatDoesNotParseIsReported) {
    MonkeyChecks checks(*game);
    game->settings().setBool("WatchAdLevel2", true);
    // The file is first written properly and passes, so the breach below comes from the damaged
    // text alone.
    ASSERT_TRUE(game->settings().flush());
    EXPECT_EQ(event(checks), "");
    // The text stops in the middle of a value, like a write cut short. The stream is a temporary
    // and closes at the end of this statement, so the text is on disk before the next event.
    std::ofstream(game->settings().filePath(), std::ios::trunc) << "tumbleford-settings 1\nb \"WatchAdLevel2\" tr";
    const std::string found = event(checks);
    EXPECT_NE(found.find("the settings file does not parse after a flush"), std::string::npos) << found;
}

TEST_F(MonkeyChecksTest, aClockThatStopsIsReported) {
    MonkeyChecks checks(*game);
    // A paused director still takes ticks, but simulated time does not advance.
    Director::instance().pause();
    const std::string found = event(checks);
    // The director is shared by the whole process, so it is resumed before the test ends and the
    // next test does not start paused.
    Director::instance().resume();
    EXPECT_NE(found.find("simulated time stopped"), std::string::npos) << found;
    EXPECT_NE(found.find("paused: yes"), std::string::npos) << found;
}

TEST_F(MonkeyChecksTest, aLoopStartedByATouchAndStillPlayingAtRestIsReported) {
    MonkeyChecks checks(*game);
    // The scene's own loop (started with no finger down) is on purpose.
    game->audio().playEffect("PARTICLE.mp3", true);
    // A loop started between this call with true and the end of the event is put down to the
    // touch.
    checks.beforeEvent(true);
    const SoundId scrub = game->audio().playEffect("panel_come.mp3", true);
    // The loop may play while the touch goes on, so the event itself passes. The same loop is a
    // breach once rest() is asked.
    EXPECT_EQ(event(checks), "");
    ASSERT_TRUE(game->audio().isEffectPlaying(scrub));
    const std::string found = rest(checks);
    EXPECT_NE(found.find("\"panel_come.mp3\" started by a touch still plays"), std::string::npos) << found;
    // Stopped here so that the second half starts without it. Left playing, it would be reported
    // again at the last check.
    game->audio().stopEffect(scrub);

    checks.beforeEvent(true);
    const SoundId again = game->audio().playEffect("panel_come.mp3", true);
    EXPECT_EQ(event(checks), "");
    game->audio().stopEffect(again);
    EXPECT_EQ(rest(checks), "") << "a loop stopped at the drop";
}

TEST_F(MonkeyChecksTest, inputLockedForOverAMinuteIsReportedAndAFiveSecondLockIsNot) {
    for (bool stuck : {false, true}) {
        SCOPED_TRACE(stuck ? "stuck" : "five seconds");
        Director::instance().replaceScene(sceneWith<StuckActivity>(stuck));
        MonkeyChecks checks(*game);
        std::string found;
        // A pass is 60 ticks, counted as one second, so 70 passes go beyond the minute a lock may
        // last. The loop ends at the first breach.
        for (int second = 0; second < 70 && found.empty(); ++second) found = event(checks, 60);
        if (stuck) EXPECT_NE(found.find("has been locked for"), std::string::npos) << found;
        else EXPECT_EQ(found, "");
    }
}

}  // namespace
