#pragma once
// The draw command a widget appends to show one image over its content rectangle,
// tinted and faded by the node's own colour and opacity.

#include <memory>

#include "engine/render/DrawList.h"

namespace engine {

class Node;

DrawCommand imageCommand(const Node& node, std::shared_ptr<const Image> image, const AffineTransform& world,
                         const DrawList& list);

}  // namespace engine
