#pragma once
// The game with no window and no audio device: booted through the test kit, run as
// fast as the processor allows, drawn only when a picture is asked for.

#include "platform/headless/LaunchOptions.h"

namespace shell {

// Returns the process exit status.
int runHeadless(const LaunchOptions& options);

}  // namespace shell
