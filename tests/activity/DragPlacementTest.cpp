// What the coming scenes ask of the drag tool beyond the plain pick: a copy at an
// offset from the finger, on one axis only, from its own start and anchor; the
// thumbnail's mark apart from the copy's index tag; the tap hand only over tools of
// the phase; the busy lock chosen per handler; and the uncorrected box test.
#include <memory>
#include <optional>
#include <vector>

#include "ActivityTestSupport.h"
#include "core/SpriteHelpers.h"
#include "core/activity/HitTests.h"

namespace {

using engine::Vec2;

// Four thumbnails in a row; the test gives tool 1 its look.
class PlacementActivity : public ActivityLayer {
public:
    // Static, because the constructor calls it to build the base class, before any member of this
    // object exists. The picked tag of 10 lies outside the tool indices 0 to 3, so a tag read in a
    // test tells the mark from an index.
    static ActivitySetup placementSetup() {
        ActivitySetup setup;
        setup.pickedTag = 10;
        return setup;
    }
    explicit PlacementActivity(ToolLook look) : ActivityLayer(placementSetup()), look_(look) {}
    bool init() override {
        if (!ActivityLayer::init()) return false;
        for (int i = 0; i < 4; ++i) {
            // The thumbnails stand at x 120, 290, 460 and 630, all at y 200. The touches at (290,
            // 200) and (460, 200) below rely on this to land on tools 1 and 2.
            const Vec2 at{120.0f + 170.0f * static_cast<float>(i), 200};
            addTool(createSprite(this, "WashTest_Sponge.png", at), i == 1 ? look_ : ToolLook{});
        }
        return true;
    }

private:
    ToolLook look_;
};

class DragPlacementTest : public ActivityTest {
protected:
    // The new scene is looked up only after a tick has brought it in. The pointer kept here does
    // not own the activity, so it is good only until the next start replaces the scene.
    PlacementActivity& startPlacement(ToolLook look = {}) {
        engine::Director::instance().replaceScene(sceneWith<PlacementActivity>(look));
        harness->tick();
        placement = harness->find<PlacementActivity>();
        EXPECT_NE(placement, nullptr);
        return *placement;
    }
    engine::Sprite* tool(int index) const { return placement->tools().thumbnail(index); }
    // A point given in the layer's own space, as a finger touches it.
    Vec2 world(Vec2 layerPoint) const { return placement->convertToWorldSpace(layerPoint); }
    PlacementActivity* placement = nullptr;
};

TEST_F(DragPlacementTest, TheCopySitsWhereTheToolsLookPutsIt) {
    struct Case {
        const char* name;
        ToolLook look;
        Vec2 atPick;
        // After a move to (500, 700).
        Vec2 afterMove;
        Vec2 anchor;
    };
    const Vec2 touch{290, 200};
    ToolLook raised;
    // The offset is added to the finger at the pick and on each move: (290, 200) gives (290, 250),
    // and (500, 700) gives (500, 750).
    raised.dragOffset = {0, 50};
    ToolLook raisedOnMove = raised;
    // Same offset, but the pick leaves it out: the copy starts at (290, 200) and jumps to the
    // raised place with the first move.
    raisedOnMove.placedFromFirstMove = true;
    ToolLook pump;
    pump.dragOffset = {-200, 0};
    pump.copyAnchor = Vec2{0.01f, 0.14f};
    ToolLook shower;
    // The start is fixed wherever the finger lands, and the held y keeps it at 888, so the move to
    // (500, 700) changes x alone.
    shower.pickAt = Vec2{116, 888};
    shower.heldY = 888;
    shower.copyAnchor = Vec2{0.5f, 0};
    ToolLook column;
    // The held x counts from the pick on: the touch at x 290 already puts the copy at 300, while y
    // follows the finger from 200 to 700.
    column.heldX = 300;
    const std::vector<Case> cases = {
        {"under the finger", ToolLook{}, touch, {500, 700}, {0.5f, 0.5f}},
        {"50 above the finger", raised, touch + Vec2(0, 50), {500, 750}, {0.5f, 0.5f}},
        {"under the finger, 50 above it once moved", raisedOnMove, touch, {500, 750}, {0.5f, 0.5f}},
        {"200 left of the finger, own anchor", pump, touch - Vec2(200, 0), {300, 700}, {0.01f, 0.14f}},
        {"from its home, x only at y 888", shower, {116, 888}, {500, 888}, {0.5f, 0}},
        {"y only", column, {300, 200}, {300, 700}, {0.5f, 0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startPlacement(c.look);
        harness->touchDown(world(touch));
        ASSERT_EQ(placement->heldToolIndex(), 1);
        // The same pointer is read again after the move, so the drag has to move this copy and not
        // put a new one in its place.
        engine::Sprite* copy = placement->heldTool();
        EXPECT_EQ(copy->getPosition(), c.atPick);
        EXPECT_EQ(copy->getAnchorPoint(), c.anchor);
        harness->touchMove(world({500, 700}));
        EXPECT_EQ(copy->getPosition(), c.afterMove);
        harness->touchUp(world({500, 700}));
    }
}

TEST_F(DragPlacementTest, TheThumbnailCarriesTheMarkAndTheCopyTheIndex) {
    startPlacement();
    harness->touchDown(world({460, 200}));
    ASSERT_EQ(placement->heldToolIndex(), 2);
    EXPECT_EQ(tool(2)->getTag(), 10) << "picked";
    EXPECT_EQ(placement->heldTool()->getTag(), 2) << "the copy holds the tool index";
    harness->touchUp(world({460, 600}));
    EXPECT_EQ(tool(2)->getTag(), 0) << "returned";
}

TEST_F(DragPlacementTest, TheTapHandGoesToTheNextToolOfferedInThisPhase) {
    startPlacement();
    // Each of the first three tools is ruled out in a different way, by the used opacity, by
    // visibility and by scale, which leaves tool 3 as the next on offer.
    tool(0)->setOpacity(ActivityLayer::kUsedOpacity);
    tool(1)->setVisible(false);
    tool(2)->setScale(0);
    ASSERT_TRUE(placement->showTapHandAtNextTool());
    // The hand's position is in the hint layer's space and the thumbnail's in the activity's, so
    // the two can be compared only by way of world space.
    const Vec2 expected = placement->mainHint()->convertToNodeSpace(world(tool(3)->getPosition()));
    EXPECT_EQ(placement->mainHint()->tapHand()->getPosition(), expected);

    // One flat axis is enough to take a tool off offer, though its y scale, opacity and visibility
    // are untouched.
    tool(3)->setScaleX(0);
    EXPECT_FALSE(placement->showTapHandAtNextTool()) << "nothing left to offer";
}

TEST_F(DragPlacementTest, TheBusyLockCanHoldBackEachHandlerOnItsOwn) {
    struct Case {
        const char* name;
        // Empty leaves the choice to the input style, while false lets that handler run even
        // though the scene is busy.
        std::optional<bool> moved, ended;
        bool moveDrags;
        bool endDrops;
    };
    const std::vector<Case> cases = {
        {"style B default: both held back", {}, {}, false, false},
        {"moves pass, drops wait", false, {}, true, false},
        {"moves wait, drops pass", {}, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ActivitySetup setup;
        setup.style = InputStyle::BusyLock;
        setup.busyHolds.moved = c.moved;
        setup.busyHolds.ended = c.ended;
        engine::Director::instance().replaceScene(WashActivity::createScene(setup));
        harness->tick();
        activity = harness->find<WashActivity>();
        ASSERT_NE(activity, nullptr);
        pickUp(WashActivity::kSponge);
        ASSERT_TRUE(activity->isToolHeld());
        // The lock starts after the pick, so it can affect only the stroke and the release. Its 5
        // s outlast both.
        activity->Touch_Method(5);
        strokes(1);
        EXPECT_EQ(activity->strokes(WashActivity::kSponge), c.moveDrags ? 1 : 0);
        harness->touchUp({60, 1200});
        EXPECT_EQ(activity->isToolHeld(), !c.endDrops);
    }
}

TEST_F(DragPlacementTest, TheUncorrectedTestIgnoresTheTargetParentsOffset) {
    startPlacement();
    // A character layer at (100, 280) holding a target at (200, 300) in its own space.
    auto character = engine::Node::create();
    character->setPosition({100, 280});
    placement->addChild(character, 1);
    // In the layer's space the target stands at (100, 280) + (200, 300) = (300, 580), but its own
    // position reads (200, 300), the same numbers as the copy's. The later move to (300, 580)
    // therefore swaps both answers.
    engine::SpritePtr target = createSprite(character.get(), "WashTest_Dirt.png", {200, 300});
    engine::SpritePtr copy = createSprite(placement, "WashTest_Sponge.png", {200, 300});

    EXPECT_TRUE(boxesMeetUncorrected(*copy, *target)) << "the boxes as each parent reports them";
    EXPECT_FALSE(boxesMeet(*copy, *target)) << "on screen they are (100, 280) apart";
    copy->setPosition({300, 580});
    EXPECT_FALSE(boxesMeetUncorrected(*copy, *target));
    EXPECT_TRUE(boxesMeet(*copy, *target));
}

}  // namespace
