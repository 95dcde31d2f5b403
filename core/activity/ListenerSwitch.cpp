/*
 * Turns one input listener off and on. A timed hold runs as an action on a named child of the
 * owner, and that child's busy state is also the sign that a hold is pending.
 */
#include "core/activity/ListenerSwitch.h"

#include "engine/actions/Actions.h"
#include "engine/nodes/Node.h"

namespace act = engine::actions;

// A pending hold is not cancelled: when it ends, the listener comes on again.
void ListenerSwitch::disable() {
    if (listener_) listener_->setEnabled(false);
}

void ListenerSwitch::enable() {
    if (listener_) listener_->setEnabled(true);
}

void ListenerSwitch::holdOff(Seconds seconds) {
    if (!listener_ || !owner_) return;
    listener_->setEnabled(false);
    engine::Node& clock = switchBackClock();
    // Otherwise an earlier hold's callback would cut this one short.
    clock.stopAllActions();
    clock.runAction(act::sequence({act::delay(seconds), act::callFunc([this] { enable(); })}));
}

bool ListenerSwitch::isHeldOff() const {
    const engine::Node* clock = owner_ ? owner_->getChildByName(clockName_) : nullptr;
    return clock && clock->isBusy();
}

engine::Node& ListenerSwitch::switchBackClock() {
    if (engine::Node* clock = owner_->getChildByName(clockName_)) return *clock;
    engine::NodePtr clock = engine::Node::create();
    owner_->addChild(clock, 0, clockName_);
    return *clock;
}
