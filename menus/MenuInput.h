#pragma once
// Input pieces the menu screens and popups share: the inert back key, one touch
// listener per scene, touch points in a node's own space, box hits, the busy lock
// and the touch log lines.

#include <functional>
#include <memory>

#include "engine/input/Listeners.h"
#include "engine/math/Geometry.h"

namespace engine {
class Node;
}

// A keyboard listener on owner that ignores every key: the phone's back key does
// nothing inside the game.
std::shared_ptr<engine::KeyboardListener> listenInertBackKey(engine::Node* owner);

struct TouchHandlers {
    std::function<bool(engine::Touch&)> began;
    std::function<void(engine::Touch&)> moved;
    std::function<void(engine::Touch&)> ended;
    std::function<void(engine::Touch&)> cancelled;
};
// One one-by-one listener on owner, ranked by owner's place in the scene graph.
std::shared_ptr<engine::TouchListener> listenForTouches(engine::Node* owner, TouchHandlers handlers,
                                                        bool swallowTouches);

// The touch in node's own coordinates.
engine::Vec2 touchInNode(const engine::Node& node, const engine::Touch& touch);
// Whether the touch falls in node's bounding box (edges included), tested in the
// space of node's parent.
bool touchHits(const engine::Node& node, const engine::Touch& touch);

// Background busy lock: input waits while the busy node runs any action.
bool isInputLocked(const engine::Node& busyNode);
// Stops whatever the busy node runs and keeps it busy for seconds.
void lockInputFor(engine::Node& busyNode, float seconds);

// "Vec2(%.0f,%.0f)"
void logTouchPoint(engine::Vec2 point);
// "touch cancelled"
void logTouchCancelled();
