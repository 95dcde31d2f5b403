#include "menus/MenuLayer.h"

#include "core/Globals.h"
#include "engine/input/EventDispatcher.h"
#include "menus/MenuInput.h"

void MenuLayer::Touch_Method(float seconds) {
    if (busyNode_) lockInputFor(*busyNode_, seconds);
}

void MenuLayer::Enable_Keyback() {
    // One inert listener is enough; a second registration replaces the first.
    if (backKey_) engine::EventDispatcher::instance().removeListener(backKey_.get());
    backKey_ = listenInertBackKey(this);
}

bool MenuLayer::inputLocked() const { return busyNode_ && isInputLocked(*busyNode_); }

void MenuLayer::listenForInput(bool swallowTouches) {
    Enable_Keyback();
    listenForTouches(this,
                     {[this](engine::Touch& touch) { return onTouchBegan(touch); },
                      [this](engine::Touch& touch) { onTouchMoved(touch); },
                      [this](engine::Touch& touch) { onTouchEnded(touch); },
                      [this](engine::Touch& touch) { onTouchCancelled(touch); }},
                     swallowTouches);
}

void MenuLayer::raiseByHeightAdjust() { setPositionY(HeightAdjust); }

void MenuLayer::onTouchEnded(engine::Touch& touch) { logTouchPoint(trackTouch(touch)); }

void MenuLayer::onTouchCancelled(engine::Touch&) { logTouchCancelled(); }

engine::Vec2 MenuLayer::trackTouch(const engine::Touch& touch) {
    lastTouchPoint_ = touchInNode(*this, touch);
    return lastTouchPoint_;
}
