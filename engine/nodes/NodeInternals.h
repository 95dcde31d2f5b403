#pragma once
// Engine internals kept on each node (see NodeBookkeeping.h).

#include "engine/nodes/Node.h"
#include "engine/nodes/NodeBookkeeping.h"
