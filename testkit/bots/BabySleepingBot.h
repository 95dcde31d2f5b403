#pragma once
// The level-8 bot: puts the baby to bed tool by tool, through the diaper popup, and
// goes on through the settings panel's next button.

#include "testkit/bots/BotContext.h"

namespace testkit {

// From the bedroom until the loading screen after it runs.
void playBabySleeping(BotContext& bot);

// The steps in the order the scene lights them.
enum class BedtimeStep { Swatter, Tissue, Milk, DirtyDiaper, Flaps, Spoon, Mobile, ToyBox, Toy, Radio, Lamp, NextButton };
// Plays from the bedroom's start every step before next, and returns when next can be
// played: for tests that start in the middle of the level.
void playBabySleepingUntil(BotContext& bot, BedtimeStep next);

}  // namespace testkit
