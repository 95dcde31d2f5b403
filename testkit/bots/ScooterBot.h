#pragma once
// Level 10: the scooter's four rub tools, the wheel-air and bulb popups, the seat
// colour and the sticker.

#include "testkit/bots/BotContext.h"

namespace testkit {

void playScooter(BotContext& bot);

}  // namespace testkit
