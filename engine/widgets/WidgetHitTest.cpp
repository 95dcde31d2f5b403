#include "engine/widgets/WidgetHitTest.h"

#include "engine/nodes/Node.h"

namespace engine {

bool isShownWithAncestors(const Node& node) {
    for (const Node* current = &node; current; current = current->getParent())
        if (!current->isVisible()) return false;
    return true;
}

bool containsWorldPoint(const Node& node, Vec2 worldPoint) {
    Size size = node.getContentSize();
    // A 0 x 0 rectangle would still "contain" its own corner.
    if (size.width <= 0 || size.height <= 0) return false;
    AffineTransform world = node.nodeToWorldTransform();
    // A node scaled to nothing covers no point (its inverse would send all of them to its origin).
    if (world.a * world.d - world.b * world.c == 0) return false;
    Vec2 local = world.inverse().apply(worldPoint);
    return Rect(0, 0, size.width, size.height).containsPoint(local);
}

}  // namespace engine
