/*
 * Checks a horizontal scroll view: its inner size and range, timed scrolls, dragging with bounce,
 * touch claims and clipping. The scroll offset is the x of the inner container, from 0 at the left
 * end to minus the range at the right. Timed scrolls advance with engine ticks but must not count
 * as actions, so the tests look at the busy flags along the way. The drag table sets a starting
 * offset, moves a finger, lifts it and ticks until any spring-back is over.
 */
#include <gtest/gtest.h>

#include "WidgetFixture.h"
#include "engine/render/DrawList.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/ScrollView.h"

using engine::ScrollView;
using engine::Size;
using engine::Vec2;

namespace {

class ScrollViewTest : public widgettest::WidgetFixture {
protected:
    // A 300 x 100 view at (50, 20), 900 wide inside: the right end is at x = -600.
    void SetUp() override {
        WidgetFixture::SetUp();
        view = ScrollView::create();
        view->setContentSize({300, 100});
        view->setInnerContainerSize({900, 100});
        view->setPosition(50, 20);
        view->setBounceEnabled(true);
        scene->addChild(view);
    }

    // Nothing in the tree may count as busy while a strip scrolls.
    void expectNothingBusy() {
        EXPECT_FALSE(view->isBusy());
        // The inner container is the node that moves, so a scroll run as an action on it would
        // show up here.
        EXPECT_FALSE(view->getInnerContainer()->isBusy());
        EXPECT_FALSE(scene->isBusy());
    }

    std::shared_ptr<ScrollView> view;
};

TEST_F(ScrollViewTest, InnerContainerIsAtLeastTheViewSize) {
    struct Case {
        Size requested;
        Size expected;
        float expectedRange;
    };
    // Each axis takes the larger of the requested and the view's size, and the range is the
    // surplus width: 628 - 300 = 328. Extra height, as in 140, adds no range.
    const Case cases[] = {
        {{0, 100}, {300, 100}, 0},      // an empty strip
        {{628, 50}, {628, 100}, 328},   // a short height is raised to the view's
        {{300, 100}, {300, 100}, 0},
        {{1200, 140}, {1200, 140}, 900},
    };
    for (const Case& c : cases) {
        view->setInnerContainerSize(c.requested);
        EXPECT_EQ(view->getInnerContainerSize(), c.expected);
        EXPECT_EQ(view->getScrollRange(), c.expectedRange);
    }
    // Growing the view raises the inner container with it.
    view->setInnerContainerSize({0, 0});
    view->setContentSize({400, 120});
    EXPECT_EQ(view->getInnerContainerSize(), Size(400, 120));
}

TEST_F(ScrollViewTest, ScrollToEitherEndOverTheTimeWithoutActions) {
    view->scrollToRightEnd(1.0f, true);
    expectNothingBusy();
    tick(31);  // the first tick adds no time: half a second in
    float halfway = view->getScrollOffset();
    EXPECT_LT(halfway, -300) << "decelerating: more than half the way in the first half";
    EXPECT_GT(halfway, -600);
    expectNothingBusy();
    tick(30);
    EXPECT_EQ(view->getScrollOffset(), -600);
    EXPECT_FALSE(view->isAutoScrolling());

    // 0.2 s is 12 steps plus the first tick, which adds no time: 7 ticks are 6 steps, half of the
    // 600, and 6 more reach 0 exactly.
    view->scrollToLeftEnd(0.2f, false);
    tick(7);
    EXPECT_NEAR(view->getScrollOffset(), -300, 1) << "without deceleration the pace is even";
    tick(6);
    EXPECT_EQ(view->getScrollOffset(), 0);
    expectNothingBusy();
}

TEST_F(ScrollViewTest, StopAllActionsDoesNotStopAScroll) {
    view->scrollToRightEnd(0.1f, true);
    view->stopAllActions();
    // 0.1 s needs 7 ticks, so by the eighth the scroll must be over despite the stop.
    tick(8);
    EXPECT_EQ(view->getScrollOffset(), -600);
}

TEST_F(ScrollViewTest, ScrollStartedBeforeTheViewRunsWaitsForIt) {
    // Scenes build their strips and start the first peek before they run.
    auto strip = ScrollView::create();
    strip->setContentSize({300, 100});
    strip->setInnerContainerSize({900, 100});
    strip->scrollToRightEnd(0.2f, true);
    tick(30);
    EXPECT_EQ(strip->getScrollOffset(), 0);
    scene->addChild(strip);
    // The 30 ticks before the strip joined the scene must not count. These 13 are the 12 steps of
    // 0.2 s plus the first tick, just enough for the full scroll.
    tick(13);
    EXPECT_EQ(strip->getScrollOffset(), -600);
}

TEST_F(ScrollViewTest, EmptyStripDoesNotScroll) {
    view->setInnerContainerSize({0, 100});
    view->scrollToRightEnd(0.2f, true);
    tick(20);
    EXPECT_EQ(view->getScrollOffset(), 0);
    input.touchBegan(1, {200, 70});
    input.touchMoved(1, {100, 70});
    input.touchEnded(1, {100, 70});
    tick(30);
    EXPECT_EQ(view->getScrollOffset(), 0);
}

TEST_F(ScrollViewTest, DraggingPastAnEndSpringsBack) {
    struct Case {
        const char* name;
        bool bounce;
        float startOffset;
        float dragBy;
        float whileHeldAtLeast, whileHeldAtMost;
        float afterRelease;
    };
    // Inside the range the offset moves as far as the finger, -100 - 50 = -150, and stays there.
    // Past an end a pull of 80 must give way, but by less than 80: 1..79 on the left, -679..-601
    // on the right, where following fully would reach -680.
    const Case cases[] = {
        {"inside the range it follows the finger", true, -100, -50, -150, -150, -150},
        {"past the left end it pulls and springs back", true, 0, 80, 1, 79, 0},
        {"past the right end it pulls and springs back", true, -600, -80, -679, -601, -600},
        {"without bounce it stops at the end", false, 0, 80, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        view->setBounceEnabled(c.bounce);
        view->getInnerContainer()->setPositionX(c.startOffset);
        input.touchBegan(1, {200, 70});
        input.touchMoved(1, {200 + c.dragBy, 70});
        EXPECT_GE(view->getScrollOffset(), c.whileHeldAtLeast);
        EXPECT_LE(view->getScrollOffset(), c.whileHeldAtMost);
        input.touchEnded(1, {200 + c.dragBy, 70});
        tick(30);
        EXPECT_EQ(view->getScrollOffset(), c.afterRelease);
        expectNothingBusy();
        TearDown();
    }
}

TEST_F(ScrollViewTest, ClaimsTouchesInsideItsWindowOnlyWhileTouchEnabled) {
    listenBelow();
    tap({60, 30});  // inside the window at (50..350, 20..120)
    EXPECT_EQ(belowTouches, 0);
    // Ten units left of the window, so it falls through. The count isn't reset, which is why the
    // last tap makes it 2.
    tap({40, 30});
    EXPECT_EQ(belowTouches, 1);
    view->setTouchEnabled(false);
    tap({60, 30});
    EXPECT_EQ(belowTouches, 2);
}

TEST_F(ScrollViewTest, ChildrenLiveInTheInnerContainer) {
    auto button = engine::Button::create(image(80, 80));
    view->addChild(button, 0, 7);
    button->setPosition(100, 50);
    EXPECT_EQ(button->getParent(), view->getInnerContainer());
    EXPECT_EQ(view->getChildByTag(7), button.get());
    // The container's -40 shifts the button with it: its centre, (40, 40) in its own space, lands
    // at 50 + 100 - 40 = 110 and 20 + 50 = 70.
    view->getInnerContainer()->setPositionX(-40);
    EXPECT_EQ(button->convertToWorldSpace({40, 40}), Vec2(50 + 100 - 40, 20 + 50));
    view->removeChild(button.get());
    EXPECT_EQ(button->getParent(), nullptr);
}

TEST_F(ScrollViewTest, ClipsWhatItDrawsToItsWindow) {
    auto pixels = std::make_shared<engine::Image>(8, 8);
    engine::TextureCache::instance().add(std::make_shared<engine::Texture>("strip_item.png", Size{80, 80}, pixels));
    view->addChild(engine::Button::create("strip_item.png"));
    // The clip must follow the scale: 300 x 100 becomes 600 x 200, with the corner still at (50,
    // 20).
    view->setScale(2);

    engine::DrawList list;
    scene->visit(list, engine::AffineTransform::identity());
    const auto& commands = list.commands();
    ASSERT_EQ(commands.size(), 3u);
    EXPECT_EQ(commands[0].kind, engine::DrawCommand::Kind::PushScissor);
    EXPECT_EQ(commands[0].scissor, engine::Rect(50, 20, 600, 200));
    EXPECT_EQ(commands[1].kind, engine::DrawCommand::Kind::Image);
    EXPECT_EQ(commands[2].kind, engine::DrawCommand::Kind::PopScissor);

    list.clear();
    // A hidden view must not emit even the pair of scissor commands.
    view->setVisible(false);
    scene->visit(list, engine::AffineTransform::identity());
    EXPECT_TRUE(list.commands().empty());
}

}  // namespace
