#pragma once
// The background busy lock: while the busy node runs any action, input is locked.
// Running any action on it locks input; Touch_Method is the plain form.

#include "core/Seconds.h"

namespace engine {
class Node;
}

bool isInputLocked(const engine::Node* busyNode);
// Stops whatever the busy node runs and keeps it busy for seconds.
void lockInputFor(engine::Node* busyNode, Seconds seconds);

