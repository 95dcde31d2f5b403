// What the skeleton offers scenes beyond the plain pick: a tag that marks a tool in
// use, buttons among the tools, and the small tool steps (throttled sound, bounded
// opacity).
#include <memory>

#include "ActivityTestSupport.h"
#include "core/SpriteHelpers.h"
#include "core/activity/ToolSteps.h"

namespace {

using engine::Vec2;

// Two thumbnails: a drag tool and a button, in a scene that marks tools in use with tag 10.
class MarkingActivity : public ActivityLayer {
public:
    static ActivitySetup markingSetup() {
        ActivitySetup setup;
        setup.pickedTag = 10;
        return setup;
    }
    MarkingActivity() : ActivityLayer(markingSetup()) {}
    bool init() override {
        if (!ActivityLayer::init()) return false;
        addTool(createSprite(this, "Spa_Thumb_shower.png", {200, 300}), {});
        ToolLook button;
        button.button = true;
        addTool(createSprite(this, "Spa_Thumb_towel.png", {500, 300}), button);
        return true;
    }
    int taps = 0;

protected:
    void onToolTapped(int index) override { taps += index == 1 ? 1 : 100; }
};

class ToolMarksTest : public ActivityTest {
protected:
    MarkingActivity& startMarking() {
        engine::Director::instance().replaceScene(sceneWith<MarkingActivity>());
        harness->tick();
        marking = harness->find<MarkingActivity>();
        EXPECT_NE(marking, nullptr);
        return *marking;
    }
    engine::Sprite* tool(int index) const { return marking->tools().thumbnail(index); }
    MarkingActivity* marking = nullptr;
};

TEST_F(ToolMarksTest, APickMarksTheThumbnailAndAMarkedThumbnailIsNeverPicked) {
    startMarking();
    harness->touchDown(centreOf(tool(0)));
    ASSERT_TRUE(marking->isToolHeld());
    EXPECT_EQ(tool(0)->getTag(), 10);
    harness->touchUp(centreOf(tool(0)));
    EXPECT_EQ(tool(0)->getTag(), 0) << "a drop clears the mark";

    // Shown at full opacity but still marked, as after a finish that shows the thumbnail again.
    tool(0)->setTag(10);
    harness->touchDown(centreOf(tool(0)));
    EXPECT_FALSE(marking->isToolHeld());
    harness->touchUp(centreOf(tool(0)));
}

TEST_F(ToolMarksTest, AButtonIsTappedNotHeld) {
    startMarking();
    harness->touchDown(centreOf(tool(1)));
    EXPECT_EQ(marking->taps, 1);
    EXPECT_FALSE(marking->isToolHeld());
    EXPECT_TRUE(tool(1)->isVisible());
    EXPECT_NE(tool(1)->getTag(), 10);
    EXPECT_EQ(played("TapSound.mp3"), 1u);
    harness->touchUp(centreOf(tool(1)));
}

TEST_F(ToolMarksTest, AThrottledSoundPlaysOncePerPeriodAndOpacityStaysInRange) {
    startMarking();
    engine::Node* throttle = tool(0);
    int plays = 0;
    // 3 s of moves, one per tick, against a 1 s throttle.
    for (int tick = 0; tick < 180; ++tick) {
        if (playThrottled(throttle, "shampoo rub.mp3", 1.0) != 0) ++plays;
        harness->tick();
    }
    EXPECT_EQ(plays, 3);
    EXPECT_EQ(played("shampoo rub.mp3"), 3u);

    tool(1)->setOpacity(250);
    stepOpacity(*tool(1), +10);
    EXPECT_EQ(tool(1)->getOpacity(), 255);
    tool(1)->setOpacity(3);
    stepOpacity(*tool(1), -10);
    EXPECT_EQ(tool(1)->getOpacity(), 0);
}

}  // namespace
