#pragma once
// The level-8 bot: puts the baby to bed tool by tool, through the diaper popup, and
// goes on through the settings panel's next button.

#include "testkit/bots/BotContext.h"

namespace testkit {

// From the bedroom until the loading screen after it runs.
void playBabySleeping(BotContext& bot);

}  // namespace testkit
