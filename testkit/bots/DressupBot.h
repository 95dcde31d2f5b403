#pragma once
// The level-1 bot: dresses the character one category after another and goes on
// through the settings panel's next button.

#include "testkit/bots/BotContext.h"

namespace testkit {

// From the dress-up scene until the loading screen after it runs.
void playDressup(BotContext& bot);

}  // namespace testkit
