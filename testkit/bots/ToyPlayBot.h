#pragma once
// The level-9 bot: taps the five toys as each lights up, rides to space, taps the
// balloon home and goes on through the settings panel's next button.

#include "testkit/bots/BotContext.h"

namespace testkit {

// From the toy room until the loading screen after it runs.
void playToys(BotContext& bot);

}  // namespace testkit
