#pragma once
// The level-6 bot: puts the rubbish in the bin and the toys in the box, cleans the
// room with the four tools, sews the pillow and goes on through the settings panel's
// next button.

#include "testkit/bots/BotContext.h"

namespace testkit {

// From the room until the loading screen after the popup runs.
void playRoomCleaning(BotContext& bot);

// The two halves on their own, for tests that start between them.
void playRoomUpToThePillow(BotContext& bot);
void playPillowPopup(BotContext& bot);

}  // namespace testkit
