/*
 * Tests two nodes' bounding boxes for overlap, either lifted to world space first or exactly as
 * each node reports its own.
 */
#include "core/activity/HitTests.h"

#include "engine/nodes/Node.h"

engine::Rect boxInWorld(const engine::Node& node) {
    const engine::Node* parent = node.getParent();
    const engine::Rect box = node.getBoundingBox();
    // Without a parent the box is already in world coordinates.
    return parent ? parent->nodeToWorldTransform().applyToRect(box) : box;
}

bool boxesMeet(const engine::Node& a, const engine::Node& b) {
    return boxInWorld(a).intersectsRect(boxInWorld(b));
}

bool boxesMeetUncorrected(const engine::Node& copy, const engine::Node& target) {
    return copy.getBoundingBox().intersectsRect(target.getBoundingBox());
}
