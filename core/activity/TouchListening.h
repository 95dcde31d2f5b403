#pragma once
// Input pieces every scene shares, activity, popup and menu alike: the inert back
// key, one touch listener bound to four handlers, touch points in a node's own
// space, box hits and the raise by HeightAdjust.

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
// One one-by-one listener on owner, ranked by owner's place in the scene graph
// (children drawn above it ask first). It starts enabled.
std::shared_ptr<engine::TouchListener> listenForTouches(engine::Node* owner, TouchHandlers handlers,
                                                        bool swallowTouches);

// Binds the four handlers to member functions of owner, for listenForTouches.
template <typename Owner>
TouchHandlers handlersOf(Owner* owner, bool (Owner::*began)(engine::Touch&), void (Owner::*moved)(engine::Touch&),
                         void (Owner::*ended)(engine::Touch&), void (Owner::*cancelled)(engine::Touch&)) {
    return {[owner, began](engine::Touch& touch) { return (owner->*began)(touch); },
            [owner, moved](engine::Touch& touch) { (owner->*moved)(touch); },
            [owner, ended](engine::Touch& touch) { (owner->*ended)(touch); },
            [owner, cancelled](engine::Touch& touch) { (owner->*cancelled)(touch); }};
}

// The touch in node's own coordinates.
engine::Vec2 touchInNode(const engine::Node& node, const engine::Touch& touch);
// Whether the touch falls in node's bounding box (edges included), tested in the
// space of node's parent.
bool touchHits(const engine::Node& node, const engine::Touch& touch);

// Design y = 0 goes to the bottom edge of the centred 768 x 1300 block.
void raiseByHeightAdjust(engine::Node& layer);
