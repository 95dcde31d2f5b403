/*
 * Pins down the geometry and the bookkeeping of the node tree: bounding boxes, rectangle tests,
 * child order, conversion between spaces, lookup, removal, sprites without an image, and opacity.
 * Nodes are joined to the fixture's running scene only where a test needs that; the other tests
 * work on loose nodes, whose own state is enough.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/nodes/Layer.h"

using engine::Rect;
using engine::Vec2;

namespace {

class NodeTree : public enginetest::EngineFixture {};

// The transform of one node and the box it must have in its parent's space, given as left, bottom,
// width and height.
struct BoxCase {
    const char* name;
    float width, height;
    Vec2 anchor;
    float scaleX, scaleY, rotation;
    Vec2 position;
    Rect expected;
};

TEST_F(NodeTree, BoundingBoxFollowsAnchorScaleAndRotation) {
    // First case: 100 x 50 at scale 2 is 200 x 100; the anchor at half the width puts the left
    // edge at 200 - 100 = 100, and the bottom stays at 300. In the quarter turn the half sizes 50
    // and 25 change places, so the corner is (-25, -50).
    const BoxCase cases[] = {
        {"anchor bottom centre, scale 2", 100, 50, {0.5f, 0}, 2, 2, 0, {200, 300}, {100, 300, 200, 100}},
        {"negative scale still positive size", 100, 50, {0.5f, 0.5f}, -1, 1, 0, {0, 0}, {-50, -25, 100, 50}},
        {"scale 0 is a point at the anchor", 100, 50, {0.5f, 0}, 0, 0, 0, {10, 20}, {10, 20, 0, 0}},
        {"quarter turn swaps the sides", 100, 50, {0.5f, 0.5f}, 1, 1, 90, {0, 0}, {-25, -50, 50, 100}},
        {"empty image is a point", 0, 0, {0.5f, 0.5f}, 1, 1, 0, {5, 5}, {5, 5, 0, 0}},
    };
    for (const auto& c : cases) {
        auto node = engine::Node::create();
        node->setContentSize({c.width, c.height});
        node->setAnchorPoint(c.anchor);
        node->setScale(c.scaleX, c.scaleY);
        node->setRotation(c.rotation);
        node->setPosition(c.position);
        Rect box = node->getBoundingBox();
        // A tolerance is needed because the sine and cosine of a turn are not exact in floating
        // point.
        EXPECT_NEAR(box.getMinX(), c.expected.getMinX(), 1e-3) << c.name;
        EXPECT_NEAR(box.getMinY(), c.expected.getMinY(), 1e-3) << c.name;
        EXPECT_NEAR(box.size.width, c.expected.size.width, 1e-3) << c.name;
        EXPECT_NEAR(box.size.height, c.expected.size.height, 1e-3) << c.name;
    }
}

TEST_F(NodeTree, RectanglesIncludeTheirEdges) {
    Rect box(0, 0, 10, 10);
    EXPECT_TRUE(box.containsPoint({10, 10}));
    EXPECT_TRUE(box.containsPoint({0, 5}));
    EXPECT_FALSE(box.containsPoint({10.01f, 5}));
    EXPECT_TRUE(box.intersectsRect(Rect(10, 10, 5, 5)));  // touching corners count
    EXPECT_FALSE(box.intersectsRect(Rect(10.5f, 0, 5, 5)));
    EXPECT_TRUE(box.intersectsCircle({13, 14}, 5));  // nearest point (10, 10) is exactly 5 away
    EXPECT_FALSE(box.intersectsCircle({13, 14}, 4.9f));
}

TEST_F(NodeTree, ChildrenSortByZThenArrivalAndRestampOnChange) {
    auto parent = engine::Node::create();
    auto a = engine::Node::create(), b = engine::Node::create(), c = engine::Node::create();
    parent->addChild(a, 1);
    parent->addChild(b, 0);
    parent->addChild(c, 1);
    // Spells the children in their stored order, telling them apart by pointer.
    auto order = [&] {
        std::string names;
        for (const auto& child : parent->getChildren()) names += child == a ? 'a' : child == b ? 'b' : 'c';
        return names;
    };
    // b has the lowest z; a and c are both at 1, so the earlier arrival stays in front in the
    // list.
    EXPECT_EQ(order(), "bac");
    a->setLocalZOrder(1);  // same value: no change
    EXPECT_EQ(order(), "bac");
    b->setLocalZOrder(1);  // now the latest arrival among the 1s
    EXPECT_EQ(order(), "acb");
}

TEST_F(NodeTree, LayersArePlacedByTheirCornerAndScaleAboutTheirCentre) {
    auto layer = engine::Layer::create();
    layer->setPosition(0, 182);
    scene->addChild(layer);
    // The position is the lower left corner, and a new layer is as large as the fixture's 768 x
    // 1300 view.
    EXPECT_EQ(layer->getBoundingBox(), Rect(0, 182, 768, 1300));
    auto child = engine::Node::create();
    child->setPosition(100, 200);
    layer->addChild(child);
    Vec2 world = child->convertToWorldSpace({0, 0});
    EXPECT_FLOAT_EQ(world.x, 100);
    // The child's 200 on top of the layer's 182.
    EXPECT_FLOAT_EQ(world.y, 382);

    layer->setScale(0.5f);  // a popup half open grows from the window centre
    // (384, 650) is the middle of the layer, the one point that scaling leaves in place: its
    // height in the world is 182 + 650 = 832 at any scale.
    Vec2 centre = layer->convertToWorldSpace({384, 650});
    EXPECT_FLOAT_EQ(centre.x, 384);
    EXPECT_FLOAT_EQ(centre.y, 832);
    // There and back while the parent is at half scale, so the inverse has to undo both the scale
    // and the offset.
    Vec2 back = child->convertToNodeSpace(child->convertToWorldSpace({7, 9}));
    EXPECT_NEAR(back.x, 7, 1e-3);
    EXPECT_NEAR(back.y, 9, 1e-3);
}

TEST_F(NodeTree, LookupAndRemovalAreSafe) {
    auto parent = engine::Node::create();
    scene->addChild(parent);
    auto child = engine::Node::create();
    parent->addChild(child, 0, 100);
    EXPECT_EQ(parent->getChildByTag(100), child.get());
    EXPECT_EQ(engine::Node::create()->getTag(), engine::kInvalidTag);
    // The local pointer keeps the child alive after its parent lets go, which makes the second
    // removal and the isRunning() check possible.
    child->removeFromParent();
    child->removeFromParent();  // removing a removed node does nothing
    EXPECT_EQ(parent->getChildByTag(100), nullptr);
    EXPECT_FALSE(child->isRunning());
}

TEST_F(NodeTree, MissingImageGivesAnEmptySpriteNeverNull) {
    auto missing = engine::Sprite::create("no_such_image.png");
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->getContentSize(), engine::Size(0, 0));
    auto known = sprite(40, 30);
    // Starts at 40 x 30, so the empty size afterwards shows that a missing image replaces the old
    // size instead of keeping it.
    known->setTexture("also_missing.png");
    EXPECT_EQ(known->getContentSize(), engine::Size(0, 0));
}

TEST_F(NodeTree, OpacityIsExactEightBitState) {
    auto node = engine::Node::create();
    for (int mark : {255, 254, 253, 150, 100, 0}) {
        node->setOpacity(static_cast<std::uint8_t>(mark));
        EXPECT_EQ(node->getOpacity(), mark);
    }
    // 258 does not fit in eight bits: 258 - 256 = 2.
    node->setOpacity(static_cast<std::uint8_t>(255 + 3));  // int arithmetic stored back wraps
    EXPECT_EQ(node->getOpacity(), 2);
}

}  // namespace
