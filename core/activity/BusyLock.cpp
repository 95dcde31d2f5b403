/*
 * Treats a node's running actions as the input lock; without a node, input is never locked.
 */
#include "core/activity/BusyLock.h"

#include "engine/actions/Actions.h"
#include "engine/nodes/Node.h"
#include "engine/services/Log.h"

bool isInputLocked(const engine::Node* busyNode) { return busyNode && busyNode->isBusy(); }

void lockInputFor(engine::Node* busyNode, Seconds seconds) {
    if (!busyNode) {
        engine::logOnce("busy node", "input lock asked for, but the activity has no busy node");
        return;
    }
    // The newest lock replaces the old: 0.5 s asked with 2 s left ends after 0.5 s.
    busyNode->stopAllActions();
    busyNode->runAction(engine::actions::delay(seconds));
}
