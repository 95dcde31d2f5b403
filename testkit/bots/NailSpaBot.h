#pragma once
// The level-3 bot: treats both hands in the nail spa, pushes back the nail bases
// in the manicure scene, paints the nails in the popup and goes on through the
// settings panel's next button.

#include "testkit/bots/BotContext.h"

namespace testkit {

// From the nail spa until the loading screen after the nail painting runs.
void playNailSpaLevel(BotContext& bot);

// The three scenes on their own, for tests that start in one of them.
void playNailSpa(BotContext& bot);
void playManicure(BotContext& bot);
void playNailPainting(BotContext& bot);

}  // namespace testkit
