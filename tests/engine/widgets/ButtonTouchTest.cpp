/*
 * Drives a button inside a horizontally scrolling strip with simulated touches and checks which of
 * the two gets them. The fixture's listener appends a word per touch event to one string, so a
 * test compares the whole sequence at once. The strip's scroll offset and the count of touches
 * that reached the listener below show who else took part. Further tests cover a platform cancel,
 * a hidden ancestor, reloaded images and a handler that removes its own button.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WidgetFixture.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/ScrollView.h"

using engine::Button;
using engine::ScrollView;
using engine::Vec2;

namespace {

// A value outside the four enumerators falls out of the switch and gives "?", which then shows up
// in the compared string.
const char* typeName(Button::TouchEventType type) {
    switch (type) {
        case Button::TouchEventType::Began: return "began";
        case Button::TouchEventType::Moved: return "moved";
        case Button::TouchEventType::Ended: return "ended";
        case Button::TouchEventType::Cancelled: return "cancelled";
    }
    return "?";
}

class ButtonTouch : public widgettest::WidgetFixture {
protected:
    // A 300 x 100 strip at the origin, 900 wide inside, over a listener below; an
    // 80 x 80 button centred on (100, 50) in the strip (so 60..140 x 10..90).
    void SetUp() override {
        WidgetFixture::SetUp();
        // The table test calls SetUp again on the same fixture object, so words from the row
        // before must go.
        events.clear();
        listenBelow();
        strip = ScrollView::create();
        strip->setContentSize({300, 100});
        strip->setInnerContainerSize({900, 100});
        strip->setBounceEnabled(true);
        scene->addChild(strip, 1);
        button = Button::create(image(80, 80));
        button->setPosition(100, 50);
        button->addTouchEventListener([this](engine::Node* sender, Button::TouchEventType type) {
            EXPECT_EQ(sender, button.get());
            if (!events.empty()) events += " ";
            events += typeName(type);
        });
        strip->addChild(button);
    }

    // Presses at the first point, moves through the rest and lifts at the last.
    void drag(const std::vector<Vec2>& path) {
        input.touchBegan(1, path.front());
        // A point sends a move even when it equals the one before: {A, A} gives one "moved" with
        // no distance covered.
        for (std::size_t i = 1; i < path.size(); ++i) input.touchMoved(1, path[i]);
        input.touchEnded(1, path.back());
    }

    std::shared_ptr<ScrollView> strip;
    std::shared_ptr<Button> button;
    std::string events;
};

TEST_F(ButtonTouch, EventsFollowTheTouchRules) {
    enum class Setup { Plain, StripTouchDisabled, EmptyStrip, ButtonDisabled, ButtonTouchDisabled, StripHidden,
                       ButtonScrolledOutOfView };
    struct Case {
        const char* name;
        Setup setup;
        std::vector<Vec2> path;
        const char* expectedEvents;
        int expectedBelow;
        float expectedScroll;
    };
    // In the sideways drag the step from 100 to 70 makes the strip take over, so the button hears
    // "cancelled" instead of "moved". The offset of -38 is 62 - 100, counted from the press and
    // not from the takeover. When the strip can't scroll, the same path ends at x 62, still on the
    // button's 60..140, hence "ended".
    const Case cases[] = {
        {"release inside ends", Setup::Plain, {{100, 50}, {100, 50}}, "began moved ended", 0, 0},
        {"small wobble still ends", Setup::Plain, {{100, 50}, {108, 52}, {104, 50}}, "began moved moved ended", 0, 0},
        {"moved out and released outside is cancelled", Setup::Plain, {{100, 50}, {100, 200}},
         "began moved cancelled", 0, 0},
        {"moved out and back in ends", Setup::Plain, {{100, 50}, {100, 200}, {100, 60}},
         "began moved moved ended", 0, 0},
        {"sideways drag is taken over by the strip", Setup::Plain, {{100, 50}, {70, 50}, {62, 50}},
         "began cancelled", 0, -38},
        {"touch-disabled strip leaves the drag to the button", Setup::StripTouchDisabled,
         {{100, 50}, {70, 50}, {62, 50}}, "began moved moved ended", 0, 0},
        {"a strip with nothing to scroll never takes over", Setup::EmptyStrip, {{100, 50}, {70, 50}, {62, 50}},
         "began moved moved ended", 0, 0},
        {"disabled button: the strip swallows the touch", Setup::ButtonDisabled, {{100, 50}, {100, 50}}, "", 0, 0},
        {"touch-disabled button: the strip swallows the touch", Setup::ButtonTouchDisabled,
         {{100, 50}, {100, 50}}, "", 0, 0},
        {"hidden strip: the touch falls through", Setup::StripHidden, {{100, 50}, {100, 50}}, "", 1, 0},
        {"content outside the window is not touchable", Setup::ButtonScrolledOutOfView, {{320, 50}, {320, 50}},
         "", 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework has already run SetUp once before the body. Each row builds a new scene
        // and tears it down, so no offset or touch state carries over.
        SetUp();
        switch (c.setup) {
            case Setup::Plain: break;
            case Setup::StripTouchDisabled: strip->setTouchEnabled(false); break;
            // The width 0 is raised to the view's 300, which leaves a scroll range of 0.
            case Setup::EmptyStrip: strip->setInnerContainerSize({0, 100}); break;
            case Setup::ButtonDisabled: button->setEnabled(false); break;
            case Setup::ButtonTouchDisabled: button->setTouchEnabled(false); break;
            case Setup::StripHidden: strip->setVisible(false); break;
            // Centred on x 320, just right of the 300-wide window.
            case Setup::ButtonScrolledOutOfView: button->setPositionX(320); break;
        }
        // With the button centred on 320 its box is 280..360, so the touch at 320 lies on the
        // button but outside the strip's 0..300.
        drag(c.path);
        EXPECT_EQ(events, c.expectedEvents);
        EXPECT_EQ(belowTouches, c.expectedBelow);
        EXPECT_EQ(strip->getScrollOffset(), c.expectedScroll);
        EXPECT_FALSE(button->isHighlighted());
        TearDown();
    }
}

TEST_F(ButtonTouch, CancelledByThePlatform) {
    input.touchBegan(1, {100, 50});
    EXPECT_TRUE(button->isHighlighted());
    input.touchCancelled(1, {100, 50});
    EXPECT_EQ(events, "began cancelled");
    EXPECT_FALSE(button->isHighlighted());
}

TEST_F(ButtonTouch, HiddenAncestorOfTheStripMakesTheButtonDeaf) {
    auto panel = engine::Node::create();
    scene->addChild(panel, 2);
    // The fixture's pointer keeps the strip alive while it has no parent.
    strip->removeFromParentAndCleanup(false);
    panel->addChild(strip);
    panel->setVisible(false);
    // Hidden, a strip still ranks in the dispatcher; it must refuse the touch itself.
    input.touchBegan(1, {100, 50});
    input.touchEnded(1, {100, 50});
    EXPECT_EQ(events, "");
    EXPECT_EQ(belowTouches, 1);
}

TEST_F(ButtonTouch, SizeFollowsTheNormalImageAndReloadsKeepTheRest) {
    button->setColor({255, 255, 0});
    button->setTag(3);
    button->loadTextures(image(120, 90), image(120, 90), image(120, 90));
    EXPECT_EQ(button->getContentSize(), engine::Size(120, 90));
    EXPECT_EQ(button->getColor(), (engine::Color3B{255, 255, 0}));
    EXPECT_EQ(button->getTag(), 3);
    EXPECT_EQ(button->getPosition(), Vec2(100, 50));
    auto missing = Button::create("no_such_button.png");
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->getContentSize(), engine::Size(0, 0));
}

TEST_F(ButtonTouch, HandlerMayRemoveItsButton) {
    // Replaces the listener from SetUp: the expected words come out once and without spaces.
    button->addTouchEventListener([this](engine::Node* sender, Button::TouchEventType type) {
        // The append after this runs when the button has already left the tree, so the handler
        // must stay alive until it returns. It reaches the string through the fixture, not through
        // the sender.
        if (type == Button::TouchEventType::Ended) sender->removeFromParent();
        events += typeName(type);
    });
    button.reset();  // the strip holds the only reference now
    drag({{100, 50}, {100, 50}});
    EXPECT_EQ(events, "beganmovedended");
    EXPECT_EQ(strip->getInnerContainer()->getChildrenCount(), 0u);
}

}  // namespace
