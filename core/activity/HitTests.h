#pragma once
// Box tests the scenes' hit tests are made of. Most compare boxes in one space; a few
// compare a drag copy's box in the scene layer's coordinates with a target's box as
// the target's own parent reports it, with no correction for that parent's offset.

#include "engine/math/Geometry.h"

namespace engine {
class Node;
}

// The node's bounding box in world coordinates.
engine::Rect boxInWorld(const engine::Node& node);
// Both boxes in one space: what the player sees overlap, whatever their parents.
bool boxesMeet(const engine::Node& a, const engine::Node& b);
// Each box as its own parent reports it, compared as they stand: the copy's in the
// scene layer's coordinates, the target's in its parent's, with no correction
// between the two. Only where a scene's rules compare them so.
bool boxesMeetUncorrected(const engine::Node& copy, const engine::Node& target);
