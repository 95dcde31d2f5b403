#include "core/activity/ListenerSwitch.h"

#include "engine/nodes/Node.h"

void ListenerSwitch::disable() {
    if (listener_) listener_->setEnabled(false);
}

void ListenerSwitch::enable() {
    if (listener_) listener_->setEnabled(true);
}

void ListenerSwitch::holdOff(Seconds seconds) {
    if (!listener_ || !owner_) return;
    listener_->setEnabled(false);
    owner_->unschedule(timerKey_);
    owner_->scheduleOnce(timerKey_, seconds, [this](float) { enable(); });
}
