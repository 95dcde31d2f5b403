#pragma once
// The level-2 bot: gives the character the whole facial, then does the hair in the
// salon, and goes on through the settings panel's next button.

#include "testkit/bots/BotContext.h"

namespace testkit {

// From the face spa until the loading screen after the salon runs.
void playSpaAndSalon(BotContext& bot);

// The two halves on their own, for tests that start in one scene.
void playSpa(BotContext& bot);
void playSalon(BotContext& bot);

}  // namespace testkit
