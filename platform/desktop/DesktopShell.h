#pragma once
// The game in an SDL window with SDL2_mixer sound, run by a fixed 60-step clock.
// Without a display it says so and runs headless instead.

#include "platform/headless/LaunchOptions.h"

namespace shell {

// Returns the process exit status.
int runDesktop(const LaunchOptions& options);

}  // namespace shell
