#pragma once
// A sprite of a scene's layout: its image, where it stands and its z-order. %d in
// the image name takes WhichCharacter where the scene says so.

#include "engine/math/Geometry.h"
#include "engine/nodes/Sprite.h"

namespace engine {
class Node;
}

struct Placement {
    const char* image;
    engine::Vec2 position;
    int z = 0;
};

// The sprite, added to parent at its place and z-order.
engine::SpritePtr addPlaced(engine::Node& parent, const Placement& placement);
