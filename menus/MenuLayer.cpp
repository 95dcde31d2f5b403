/*
 * Connects a menu layer to touch and key input and keeps the last touch point in the layer's own
 * space. A derived layer calls listenForInput and names its busy node during init; from then on
 * its handlers can ask inputLocked before acting.
 */
#include "menus/MenuLayer.h"

#include "core/activity/BusyLock.h"
#include "core/activity/TouchListening.h"
#include "core/activity/TouchLog.h"
#include "engine/input/EventDispatcher.h"

void MenuLayer::Touch_Method(Seconds seconds) { lockInputFor(busyNode_, seconds); }

void MenuLayer::Enable_Keyback() {
    // One inert listener is enough; a second registration replaces the first.
    if (backKey_) engine::EventDispatcher::instance().removeListener(backKey_.get());
    backKey_ = listenInertBackKey(this);
}

bool MenuLayer::inputLocked() const { return isInputLocked(busyNode_); }

void MenuLayer::listenForInput(bool swallowTouches) {
    Enable_Keyback();
    // The handlers are virtual, so binding the base members still reaches a derived layer's
    // overrides.
    listenForTouches(this,
                     handlersOf(this, &MenuLayer::onTouchBegan, &MenuLayer::onTouchMoved, &MenuLayer::onTouchEnded,
                                &MenuLayer::onTouchCancelled),
                     swallowTouches);
}

// The leading :: selects the free function; without it the name would find this method.
void MenuLayer::raiseByHeightAdjust() { ::raiseByHeightAdjust(*this); }

void MenuLayer::onTouchEnded(engine::Touch& touch) { logTouchEnd(nullptr, trackTouch(touch)); }

void MenuLayer::onTouchCancelled(engine::Touch&) { logTouchCancel(); }

engine::Vec2 MenuLayer::trackTouch(const engine::Touch& touch) {
    lastTouchPoint_ = touchInNode(*this, touch);
    return lastTouchPoint_;
}
