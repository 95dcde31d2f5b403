/*
 * Creates key and touch listeners, registers them with the shared dispatcher under an owner node,
 * and brings touch points into the space a box test needs.
 */
#include "core/activity/TouchListening.h"

#include "core/Globals.h"
#include "engine/input/EventDispatcher.h"
#include "engine/nodes/Node.h"

std::shared_ptr<engine::KeyboardListener> listenInertBackKey(engine::Node* owner) {
    auto listener = engine::KeyboardListener::create();
    listener->onKeyReleased = [](engine::KeyCode) {};
    engine::EventDispatcher::instance().addListener(listener, owner);
    return listener;
}

std::shared_ptr<engine::TouchListener> listenForTouches(engine::Node* owner, TouchHandlers handlers,
                                                        bool swallowTouches) {
    auto listener = engine::TouchListener::create();
    listener->setSwallowTouches(swallowTouches);
    // All four callbacks are in place before the listener is registered below.
    listener->onTouchBegan = std::move(handlers.began);
    listener->onTouchMoved = std::move(handlers.moved);
    listener->onTouchEnded = std::move(handlers.ended);
    listener->onTouchCancelled = std::move(handlers.cancelled);
    engine::EventDispatcher::instance().addListener(listener, owner);
    return listener;
}

engine::Vec2 touchInNode(const engine::Node& node, const engine::Touch& touch) {
    return node.convertToNodeSpace(touch.getLocation());
}

bool touchHits(const engine::Node& node, const engine::Touch& touch) {
    const engine::Node* parent = node.getParent();
    // A bounding box is given in the parent's space, so the point must be taken there too; in the
    // node's own space its position and scale would be left out.
    const engine::Vec2 point = parent ? parent->convertToNodeSpace(touch.getLocation()) : touch.getLocation();
    return node.getBoundingBox().containsPoint(point);
}

// Sets y outright, so a second call does not raise the layer twice.
void raiseByHeightAdjust(engine::Node& layer) { layer.setPositionY(HeightAdjust); }
