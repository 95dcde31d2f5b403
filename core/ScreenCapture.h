#pragma once
// The screenshot the share button hands to the host: the running scene drawn into
// a 768 x 1300 picture, whatever the screen.

#include <optional>

#include "engine/render/Image.h"

// Empty when no scene is running.
std::optional<engine::Image> captureRunningScene();
