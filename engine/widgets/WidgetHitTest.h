#pragma once
// The checks every built-in widget listener makes before it takes a touch: is the
// node on screen at all, and does a world point fall on its content rectangle.

#include "engine/math/Geometry.h"

namespace engine {

class Node;

// The node and every ancestor are visible (a hidden panel hides its menu).
bool isShownWithAncestors(const Node& node);

// The point, taken into the node's own space, lies in (0, 0, width, height), edges
// included. An empty node (a missing image) or one scaled to 0 is never hit.
bool containsWorldPoint(const Node& node, Vec2 worldPoint);

}  // namespace engine
