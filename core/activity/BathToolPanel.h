#pragma once
// The two-part tool panel of the bath art ("BV_BathToolPanel.png"), which several
// scenes lay along the bottom edge: an upper half hanging below the edge, flipped,
// and a lower half standing on it.

#include "engine/nodes/Sprite.h"

namespace engine {
class Node;
}

struct BathToolPanel {
    engine::Sprite* upper = nullptr;
    engine::Sprite* lower = nullptr;
};

// Both halves at (384, 0 - HeightAdjust) and z, upper first.
BathToolPanel addBathToolPanel(engine::Node& parent, int z);
// The halves one at a time, for a scene whose lower half rides in a layer of its own
// (carried away with the thumbnails).
engine::Sprite* addUpperBathPanel(engine::Node& parent, int z);
engine::Sprite* addLowerBathPanel(engine::Node& parent, int z);
