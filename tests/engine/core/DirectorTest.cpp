/*
 * Checks how the director changes scenes, pauses and stops, and how a view maps the screen to the
 * design. Scene changes and pause requests are only noted when called and take effect in the next
 * tick, so the calling code finishes in the state it began in. The tests make the request, look at
 * the unchanged state, tick, and look again. Movement of 60 units in one second serves as a clock:
 * one unit is one tick.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/actions/Actions.h"
#include "engine/input/EventDispatcher.h"

namespace actions = engine::actions;
using engine::Director;

namespace {

class DirectorRules : public enginetest::EngineFixture {};

// Only one replacement is kept waiting. The second call overwrites the first, so the first scene
// is dropped without having run at all.
TEST_F(DirectorRules, ReplaceTakesEffectAtTheNextTickAndTheLastReplaceWins) {
    auto first = engine::Scene::create();
    auto second = engine::Scene::create();
    Director::instance().replaceScene(first);
    Director::instance().replaceScene(second);
    EXPECT_EQ(Director::instance().getRunningScene(), scene.get()) << "the caller finishes first";
    tick();
    EXPECT_EQ(Director::instance().getRunningScene(), second.get());
    EXPECT_FALSE(scene->isRunning());
    EXPECT_FALSE(first->isRunning());
}

// The test keeps its own pointer to the node, so the timer, the action and the listener must go
// quiet because the scene ended, not because the node was destroyed.
TEST_F(DirectorRules, OldSceneEndsWithItsTimersActionsAndListeners) {
    auto node = engine::Node::create();
    scene->addChild(node);
    int fired = 0;
    node->schedule("t", 0, [&](float) { ++fired; });
    node->runAction(actions::repeatForever(actions::delay(1)));
    auto listener = engine::TouchListener::create();
    // The timer and the listener raise the same counter, so one comparison at the end covers both.
    listener->onTouchBegan = [&](engine::Touch&) { return ++fired > 0; };
    engine::EventDispatcher::instance().addListener(listener, node.get());
    Director::instance().replaceScene(engine::Scene::create());
    tick();
    int before = fired;
    tick(5);
    engine::EventDispatcher::instance().touchBegan(1, {1, 1});
    EXPECT_EQ(fired, before);
    EXPECT_FALSE(node->isBusy());
}

// A fade of 1 s ends on about the 61st tick. After 1 + 40 ticks it is still going on, but the new
// node's 0.5 s delay is over and the old scene's timer has passed 30. Another 25 ticks bring the
// total to 66, past the end, and only then is the old scene required to have stopped and input to
// be back on.
TEST_F(DirectorRules, FadeStartsTheNewSceneAtOnceAndTurnsInputOffUntilItEnds) {
    auto oldNode = engine::Node::create();
    scene->addChild(oldNode);
    int oldTicks = 0;
    oldNode->schedule("old", 0, [&](float) { ++oldTicks; });
    auto incoming = engine::Scene::create();
    auto newNode = engine::Node::create();
    incoming->addChild(newNode);
    newNode->runAction(actions::delay(0.5));
    Director::instance().replaceSceneWithFade(1.0, incoming);
    tick();
    EXPECT_EQ(Director::instance().getRunningScene(), incoming.get());
    EXPECT_TRUE(Director::instance().isInTransition());
    EXPECT_FALSE(engine::EventDispatcher::instance().isEnabled());
    tick(40);
    EXPECT_FALSE(newNode->isBusy()) << "the new scene's clock runs from the fade's start";
    EXPECT_GT(oldTicks, 30) << "the old scene keeps ticking during the fade";
    tick(25);
    EXPECT_FALSE(Director::instance().isInTransition());
    EXPECT_TRUE(engine::EventDispatcher::instance().isEnabled());
    EXPECT_FALSE(scene->isRunning());
}

TEST_F(DirectorRules, PauseRequestsApplyAtTheNextFrameAndTheQueueDrainsWhilePaused) {
    auto node = engine::Node::create();
    scene->addChild(node);
    node->runAction(actions::moveBy(1, {60, 0}));
    tick(2);
    float before = node->getPositionX();
    Director::instance().requestPause();
    Director::instance().requestPause();  // a second pause changes nothing
    EXPECT_FALSE(Director::instance().isPaused());
    int ran = 0;
    Director::instance().mainThreadQueue().post([&] { ++ran; });
    // The position must equal the one before the request, so the pause has to be applied ahead of
    // the actions in the first of these ticks. The posted task still runs, and runs once.
    tick(10);
    EXPECT_TRUE(Director::instance().isPaused());
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(node->getPositionX(), before);
    // One resume undoes both pause requests: they are not counted.
    Director::instance().requestResume();
    tick();
    EXPECT_GT(node->getPositionX(), before);
}

TEST_F(DirectorRules, AStoppedFrameLoopRunsNothing) {
    auto node = engine::Node::create();
    scene->addChild(node);
    node->runAction(actions::moveBy(1, {60, 0}));
    tick(2);
    float before = node->getPositionX();
    Director::instance().stopAnimation();
    tick(30);
    EXPECT_EQ(node->getPositionX(), before);
    Director::instance().startAnimation();
    tick();
    // The 30 ticks spent stopped would be worth 30 units; only the single tick after the restart
    // may count.
    EXPECT_NEAR(node->getPositionX(), before + 1, 1e-3) << "no time jump on restart";
}

struct ScreenCase {
    float frameWidth, frameHeight, designWidth, designHeight;
    float visibleWidth;
};

// Fixed height takes its scale from the heights alone: 2340 / 1664 = 1.40625 pixels per unit, and
// 1080 / 1.40625 = 768 units are visible across. The view is built directly, so no director or
// scene is needed.
TEST(DesignResolution, FixedHeightKeepsOneScaleAndWidensTheVisibleWidth) {
    const ScreenCase cases[] = {
        {1080, 2340, 768, 1664, 768},
        {1536, 2048, 975, 1300, 975},
        {1000, 1000, 1300, 1300, 1300},
    };
    for (const auto& c : cases) {
        engine::View view("t", {c.frameWidth, c.frameHeight});
        view.setDesignResolutionSize(c.designWidth, c.designHeight, engine::ResolutionPolicy::FixedHeight);
        EXPECT_NEAR(view.getVisibleSize().width, c.visibleWidth, 1.0f);
        EXPECT_FLOAT_EQ(view.getVisibleSize().height, c.designHeight);
        // Screen points count down from the top and design points up from the bottom, so the
        // frame's lower edge must become 0 and its upper edge the full design height.
        engine::Vec2 bottomLeft = view.convertToGL({0, c.frameHeight});
        engine::Vec2 top = view.convertToGL({0, 0});
        EXPECT_NEAR(bottomLeft.y, 0, 1e-3);
        EXPECT_NEAR(top.y, c.designHeight, 1e-2);
    }
}

}  // namespace
