#pragma once
// Where the settings panel leads: the loading screen before the next level and the
// popup that asks before leaving one.

#include "engine/nodes/Node.h"
#include "engine/nodes/Scene.h"

// Loading_Screen: advances WhichLevel and routes to the next level.
engine::ScenePtr createLoadingScreen();
// ExitPopup: a layer the panel adds over the running activity.
engine::NodePtr createExitPopup();
