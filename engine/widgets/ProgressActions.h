#pragma once
// Actions that drive a ProgressBar's percentage. On any other node they do nothing.

#include "engine/actions/Action.h"

namespace engine::actions {

// From one percentage to another over duration; ends exactly on `to` (clamped to 0..100).
ActionPtr progressFromTo(double duration, float from, float to);

}  // namespace engine::actions
