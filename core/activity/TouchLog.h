#pragma once
// The debug lines style-B scenes and the menus write when a touch ends or is cancelled.

#include "engine/math/Geometry.h"

namespace engine {
class Node;
}

// "Vec2(%3.0f,%3.0f)" with the held tool's position, else "Vec2(%.0f,%.0f)" with the last touch point.
void logTouchEnd(const engine::Node* heldTool, engine::Vec2 lastTouchPoint);
// "touch cancelled".
void logTouchCancel();
