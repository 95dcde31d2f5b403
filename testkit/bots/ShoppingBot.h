#pragma once
// The level-4 bot: puts the five listed products in the cart, turning the page
// once, scans them at the till and goes on through the settings panel's next button.

#include "testkit/bots/BotContext.h"

namespace testkit {

// From the shop until the loading screen after it runs.
void playShopping(BotContext& bot);

}  // namespace testkit
